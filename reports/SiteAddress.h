#pragma once
// The maker's web site: one address (scheme and host) for the run log, the Help menu's
// web-page commands and the About box.
#include "classlib/AfxString.h"

// The scheme and host of the maker's web site, without a trailing "/".
CString GetSiteAddress();

// The address of a page of the site ("pc_sync_support.htm"); an empty page gives the site's
// root, as the home-page command opens it.
CString GetSitePageUrl(const CString& page);
