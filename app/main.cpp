#include <windows.h>

#include <string>

// The program's entry until the application object takes over: it finds its resource
// library beside itself and ends.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dll(path);
    dll.erase(dll.find_last_of(L'\\') + 1);
    dll += L"resEn.dll";
    HMODULE res = LoadLibraryExW(dll.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!res)
        return 1;
    FreeLibrary(res);
    return 0;
}
