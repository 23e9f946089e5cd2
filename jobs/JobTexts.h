#pragma once
// Display texts of a job. The texts themselves are members of CSettings (status ids, method,
// options, power action, log level, size units, dates and the two filter descriptions); this
// header adds the one date rule they all share.
#include "classlib/AfxDateTime.h"
#include "classlib/AfxString.h"

// A date as the user's locale writes it: short date and long time, the time left out at
// midnight and the date on the zero day; a null date is empty, an invalid one
// "Invalid DateTime".
CString GetDateText(const COleDateTime& date);
