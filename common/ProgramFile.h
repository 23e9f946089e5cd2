#pragma once
// The program's own file: its full path and the product version of its version resource.
#include <windows.h>

#include "classlib/AfxString.h"

// The full path of the program file, in double quotes when 'quoted'.
CString GetModulePath(bool quoted);

// The product version of the program file formatted with a pattern of one, two or three "%d"
// (major; major, minor; major, minor, build): "%d.%d.%d" gives 2.0.4266. Empty when the file
// has no readable version resource or the pattern holds no "%" or more than three.
CString FormatFileVersion(LPCWSTR pattern);
