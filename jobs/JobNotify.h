#pragma once
// The job notice that running instances exchange through the shared mailbox: byte for byte
// the record other instances (of this major version) read, so its layout never changes.
#include <windows.h>

#include <cstddef>
#include <cstdint>

struct JOB_NOTIFY {
    int32_t nCode;          // 'D' deleted, 'I' inserted, 'U' updated, 'X' no notice
    wchar_t szName[260];    // the job's name (its new name after a rename)
    wchar_t szName2[260];   // the job's former name after an edit in the wizard, else empty

    // Each name is copied with its terminating zero; a longer one is cut to 259 characters.
    JOB_NOTIFY(wchar_t code, LPCWSTR name, LPCWSTR name2);
};

static_assert(sizeof(JOB_NOTIFY) == 1044, "the mailbox record is 1044 bytes");
static_assert(offsetof(JOB_NOTIFY, szName) == 4 && offsetof(JOB_NOTIFY, szName2) == 524);
