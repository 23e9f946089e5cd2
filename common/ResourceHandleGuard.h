#pragma once
// CResourceHandleGuard: makes a module (the resource library) the class library's current
// resource module for a scope, so that dialog templates and bitmaps load from it, and puts the
// previous one back at the end. Process-wide state: user-interface thread only.
#include <windows.h>

class CResourceHandleGuard {
public:
    // A null module changes nothing and restores nothing.
    explicit CResourceHandleGuard(HMODULE module);
    ~CResourceHandleGuard();
    CResourceHandleGuard(const CResourceHandleGuard&) = delete;
    CResourceHandleGuard& operator=(const CResourceHandleGuard&) = delete;

    // Puts the previous module back now; later calls and the destructor then do nothing.
    void Restore();

private:
    HMODULE m_hPrevious = nullptr;
    bool m_bRemembered = false;  // also when the previous module was null
};
