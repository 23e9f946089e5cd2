#include <windows.h>

#include <string>

#include "classlib/AfxApp.h"

namespace {

// The program's application object until the real one takes its place: it finds its
// resource library beside itself and ends.
class CStartApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring dll(path);
        dll.erase(dll.find_last_of(L'\\') + 1);
        dll += L"resEn.dll";
        m_hResDll = LoadLibraryExW(dll.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        m_nExitCode = m_hResDll ? 0 : 1;
        return FALSE;
    }

    int ExitInstance() override
    {
        if (m_hResDll)
            FreeLibrary(m_hResDll);
        m_hResDll = nullptr;
        CWinApp::ExitInstance();
        return m_nExitCode;
    }

private:
    HMODULE m_hResDll = nullptr;
    int m_nExitCode = 0;
};

CStartApp theApp;

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand)
{
    return AfxWinMain(instance, previous, commandLine, showCommand);
}
