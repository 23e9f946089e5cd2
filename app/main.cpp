#include <windows.h>

#include "app/VastrelApp.h"
#include "classlib/AfxApp.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand)
{
    // The one application object lives in the application library; it must be the one that runs.
    if (AfxGetApp() != &theApp)
        return -1;
    return AfxWinMain(instance, previous, commandLine, showCommand);
}
