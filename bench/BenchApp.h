#pragma once
// The application object of the benchmark's programs: the resource library beside the program
// loaded, as the program's start-up loads it (failures and the run log are texts of it).
#include <windows.h>

#include <string>

#include "common/VastrelAppBase.h"

class CBenchApp : public CVastrelAppBase {
public:
    CBenchApp()
    {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring dll(path);
        dll.erase(dll.find_last_of(L'\\') + 1);
        m_hResDll = LoadLibraryExW((dll + L"resEn.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    ~CBenchApp() override
    {
        if (m_hResDll)
            FreeLibrary(m_hResDll);
        m_hResDll = nullptr;
    }
};
