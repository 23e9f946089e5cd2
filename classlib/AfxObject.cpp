/*
 * Keeps the run-time class records. AFX_CLASSINIT links a record into one global list, FromName
 * searches that list under a lock, and IsDerivedFrom follows the base pointers up to CObject,
 * whose record has no base.
 */
#include "classlib/AfxObject.h"

#include <cstring>
#include <mutex>
#include <string>

namespace {

// A local static is built on first use, so static initialisers in other source files can register
// classes before this file's own have run.
std::mutex& ListLock()
{
    static std::mutex lock;
    return lock;
}

CRuntimeClass* g_firstClass = nullptr;

}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr, nullptr};
static AFX_CLASSINIT _init_CObject(&CObject::classCObject);

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* record)
{
    std::lock_guard<std::mutex> guard(ListLock());
    // New records go in front, so of two with the same name FromName finds the one registered
    // last.
    record->m_pNextClass = g_firstClass;
    g_firstClass = record;
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Starts with this class itself, so a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == base)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR className)
{
    if (!className)
        return nullptr;
    std::lock_guard<std::mutex> guard(ListLock());
    for (CRuntimeClass* c = g_firstClass; c; c = c->m_pNextClass) {
        if (std::strcmp(c->m_lpszClassName, className) == 0)
            return c;
    }
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR className)
{
    if (!className)
        return nullptr;
    // Class names are plain ASCII identifiers.
    std::string narrow;
    for (const wchar_t* p = className; *p; ++p) {
        if (*p > 0x7F)
            return nullptr;
        narrow.push_back(static_cast<char>(*p));
    }
    return FromName(narrow.c_str());
}

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

void CObject::Serialize(CArchive&) {}
