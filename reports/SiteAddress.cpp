/*
 * Joins the fixed site address and a page name with one slash.
 */
#include "reports/SiteAddress.h"

CString GetSiteAddress() { return L"https://www.ombrix.com"; }

CString GetSitePageUrl(const CString& page) { return GetSiteAddress() + L"/" + page; }
