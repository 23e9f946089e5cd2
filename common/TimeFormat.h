#pragma once
// The user's time format without its seconds, for time pickers.
#include "classlib/AfxString.h"

// The user's time format (HH:mm:ss gives HH:mm, h:mm:ss tt gives h:mm tt).
CString GetTimeFormatNoSeconds();

// The format without the first separator + "ss", or else the first separator + "s".
CString RemoveSecondsFromTimeFormat(const CString& format, const CString& separator);
