#pragma once
// The modules the class library finds things in: the program's own instance and the
// process-wide current resource module (strings, dialogs, menus), which starts as the
// program's instance and which the application may point at a resource library.
#include <windows.h>

HINSTANCE AfxGetInstanceHandle();
void AfxSetInstanceHandle(HINSTANCE instance);
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);
