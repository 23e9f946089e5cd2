#pragma once
// The module that holds the templates and texts of the job-editing dialogs: the application's
// resource library (null before it is loaded, which leaves the current module in place).
#include <windows.h>

HMODULE JobEditResourceLibrary();
