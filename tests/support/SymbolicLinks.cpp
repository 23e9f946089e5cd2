#include "tests/support/SymbolicLinks.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace testsupport {
namespace {

using PFN_UNIX_NAME = char*(CDECL*)(LPCWSTR);
using PFN_DOS_NAME = WCHAR*(CDECL*)(LPCSTR);

template <typename PFN>
PFN WineFunction(const char* name)
{
    return reinterpret_cast<PFN>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

bool UnderWine() { return WineFunction<PFN_UNIX_NAME>("wine_get_unix_file_name") != nullptr; }

std::wstring Widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// The Linux name of a Windows path; empty when there is none.
std::string UnixName(const std::wstring& path)
{
    char* name = WineFunction<PFN_UNIX_NAME>("wine_get_unix_file_name")(path.c_str());
    if (!name)
        return std::string();
    std::string out(name);
    HeapFree(GetProcessHeap(), 0, name);
    return out;
}

bool IsFullPath(const std::wstring& path) { return path.size() > 2 && (path[1] == L':' || path[0] == L'\\'); }

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Starts a program of the Linux side and waits until 'done' holds. Wine cannot wait for such a
// process (its handle is no Windows process), so the file system is watched instead; a link
// appears or goes in one step.
template <typename Done>
bool RunUnix(const std::string& program, const std::vector<std::string>& arguments, Done done)
{
    WCHAR* dosProgram = WineFunction<PFN_DOS_NAME>("wine_get_dos_file_name")(program.c_str());
    if (!dosProgram)
        return false;
    const std::wstring application(dosProgram);
    HeapFree(GetProcessHeap(), 0, dosProgram);
    std::wstring commandLine = L"\"" + Widen(program) + L"\"";
    for (const std::string& argument : arguments)
        commandLine += L" \"" + Widen(argument) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int waited = 0; waited < 30000; waited += 5) {
        if (done())
            return true;
        Sleep(5);
    }
    return done();
}

}  // namespace

ScopedSymbolicLinks::~ScopedSymbolicLinks()
{
    while (!m_links.empty()) {
        const std::wstring link = m_links.back();  // Remove takes it out of the list
        Remove(link);
    }
}

namespace {

bool MakeLink(const std::wstring& link, const std::wstring& target, bool folder)
{
    const size_t slash = link.find_last_of(L'\\');
    const std::wstring resolved = IsFullPath(target) ? target : link.substr(0, slash + 1) + target;
    if (!Exists(resolved))
        return false;
    bool made = false;
    if (!UnderWine()) {
        made = CreateSymbolicLinkW(link.c_str(), target.c_str(),
                                   (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) |
                                       SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
               (GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) &&
               Exists(link);
    } else {
        std::string unixTarget;
        if (IsFullPath(target)) {
            unixTarget = UnixName(target);
        } else {
            for (wchar_t c : target)
                unixTarget += c == L'\\' ? '/' : static_cast<char>(c);
        }
        const std::string unixLink = UnixName(link);
        made = !unixTarget.empty() && !unixLink.empty() && !Exists(link) &&
               RunUnix("/bin/ln", {"-s", "--", unixTarget, unixLink}, [&] { return Exists(link); });
    }
    return made;
}


}  // namespace

bool ScopedSymbolicLinks::Make(const std::wstring& link, const std::wstring& target, bool folder)
{
    if (!MakeLink(link, target, folder))
        return false;
    m_links.push_back(link);
    return true;
}

bool ScopedSymbolicLinks::Remove(const std::wstring& link)
{
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
    if (!UnderWine()) {
        const DWORD attributes = GetFileAttributesW(link.c_str());
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(link.c_str()) : DeleteFileW(link.c_str());
    }
    const std::string unixLink = UnixName(link);
    // A link whose target has gone cannot be seen from here: it is removed all the same.
    return !unixLink.empty() && RunUnix("/bin/rm", {"-f", "--", unixLink}, [&] { return !Exists(link); });
}

}  // namespace testsupport
