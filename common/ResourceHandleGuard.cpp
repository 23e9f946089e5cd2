/*
 * Switches the class library's resource module on construction and puts the earlier one back once,
 * through Restore or the destructor, whichever comes first.
 */
#include "common/ResourceHandleGuard.h"

#include "classlib/AfxResource.h"

CResourceHandleGuard::CResourceHandleGuard(HMODULE module)
{
    if (module != nullptr) {
        // Has to be read before AfxSetResourceHandle replaces it.
        m_hPrevious = AfxGetResourceHandle();
        m_bRemembered = true;
        AfxSetResourceHandle(module);
    }
}

CResourceHandleGuard::~CResourceHandleGuard() { Restore(); }

void CResourceHandleGuard::Restore()
{
    if (m_bRemembered) {
        AfxSetResourceHandle(m_hPrevious);
        m_hPrevious = nullptr;
        m_bRemembered = false;
    }
}
