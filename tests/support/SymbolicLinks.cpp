#include "tests/support/SymbolicLinks.h"

#include "tests/support/HostSide.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace testsupport {
namespace {

bool IsFullPath(const std::wstring& path) { return path.size() > 2 && (path[1] == L':' || path[0] == L'\\'); }

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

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
            unixTarget = HostPath(target);
        } else {
            for (wchar_t c : target)
                unixTarget += c == L'\\' ? '/' : static_cast<char>(c);
        }
        const std::string unixLink = HostPath(link);
        made = !unixTarget.empty() && !unixLink.empty() && !Exists(link) &&
               RunOnHost("/bin/ln", {"-s", "--", unixTarget, unixLink}, [&] { return Exists(link); });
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
    const std::string unixLink = HostPath(link);
    // A link whose target has gone cannot be seen from here: it is removed all the same.
    return !unixLink.empty() && RunOnHost("/bin/rm", {"-f", "--", unixLink}, [&] { return !Exists(link); });
}

}  // namespace testsupport
