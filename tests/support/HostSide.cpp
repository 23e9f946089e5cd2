#include "tests/support/HostSide.h"

#include <windows.h>

#include "tests/support/ProgramRun.h"

namespace testsupport {
namespace {

using PFN_UNIX_NAME = char*(CDECL*)(LPCWSTR);
using PFN_DOS_NAME = WCHAR*(CDECL*)(LPCSTR);

template <typename PFN>
PFN WineFunction(const char* name)
{
    return reinterpret_cast<PFN>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

std::wstring Widen(const std::string& utf8)
{
    std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    wide.resize(wide.empty() ? 0 : wide.size() - 1);
    return wide;
}

}  // namespace

bool UnderWine() { return WineFunction<PFN_UNIX_NAME>("wine_get_unix_file_name") != nullptr; }

std::string HostPath(const std::wstring& path)
{
    const auto unixName = WineFunction<PFN_UNIX_NAME>("wine_get_unix_file_name");
    char* name = unixName != nullptr ? unixName(path.c_str()) : nullptr;
    if (name == nullptr)
        return std::string();
    std::string out(name);
    HeapFree(GetProcessHeap(), 0, name);
    return out;
}

bool RunOnHost(const std::string& program, const std::vector<std::string>& arguments,
               const std::function<bool()>& done)
{
    const auto dosName = WineFunction<PFN_DOS_NAME>("wine_get_dos_file_name");
    WCHAR* dosProgram = dosName != nullptr ? dosName(program.c_str()) : nullptr;
    if (dosProgram == nullptr)
        return false;
    const std::wstring application(dosProgram);
    HeapFree(GetProcessHeap(), 0, dosProgram);
    std::wstring commandLine = L"\"" + Widen(program) + L"\"";
    for (const std::string& argument : arguments)
        commandLine += L" \"" + Widen(argument) + L"\"";
    PROCESS_INFORMATION process{};
    if (!StartTestProcess(application.c_str(), commandLine, 0, nullptr, nullptr, process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Only a failure waits the whole minute.
    for (int waited = 0; waited < 60000; waited += 5) {
        if (done())
            return true;
        Sleep(5);
    }
    return done();
}

}  // namespace testsupport
