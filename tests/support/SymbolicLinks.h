#pragma once
// Real symbolic links for tests. On Windows CreateSymbolicLinkW makes them; Wine's makes nothing
// and reports success, so there the links are made by the Linux side's ln, which the test
// program starts. Each link is removed, itself and never its target, when the object goes: a
// deletion through Windows calls would reach the target under Wine.
#include <string>
#include <vector>

namespace testsupport {

class ScopedSymbolicLinks {
public:
    ScopedSymbolicLinks() = default;
    ~ScopedSymbolicLinks();
    ScopedSymbolicLinks(const ScopedSymbolicLinks&) = delete;
    ScopedSymbolicLinks& operator=(const ScopedSymbolicLinks&) = delete;

    // Makes 'link' (a full path) point at 'target': a path relative to the link's folder
    // ("..\Outside\a.txt") or a full one, which must exist. False when no link could be made.
    bool Make(const std::wstring& link, const std::wstring& target, bool folder);
    // Removes a link made here (not its target); false when it is still there.
    bool Remove(const std::wstring& link);

private:
    std::vector<std::wstring> m_links;
};

}  // namespace testsupport
