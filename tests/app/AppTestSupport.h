#pragma once
// What the application tests share: the program's application object with its resource
// library, a mailbox and notice message of this test process alone (so that no other running
// instance sees its notices, and it sees none of theirs), and a recorder of message boxes.
#include <windows.h>

#include <vector>

#include "app/VastrelApp.h"
#include "classlib/AfxMessageBox.h"
#include "classlib/AfxString.h"
#include "classlib/AfxSync.h"

namespace apptest {

// The names the test process gave theApp's mailbox and mapping, mutex and message.
CString TestMappingName();
CString TestMutexName();
CString TestNoticeMessageName();

struct ShownBox {
    HWND owner;
    CString text;
    CString caption;
    UINT type;
};

// Records every message box shown while it lives and answers it with 'answer'.
class BoxRecorder {
public:
    explicit BoxRecorder(int answer = IDOK);
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;
    std::vector<ShownBox> Boxes() const;

private:
    AfxMessageBoxHook m_previous;
    mutable CCriticalSection m_cs;
    std::vector<ShownBox> m_boxes;
};

}  // namespace apptest
