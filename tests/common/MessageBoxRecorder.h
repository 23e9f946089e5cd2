#pragma once
// Records the message boxes a test causes instead of showing them, and answers each with IDOK.
#include <vector>

#include "classlib/AfxMessageBox.h"

struct ShownBox {
    CString text;
    UINT type;
};

class MessageBoxRecorder {
public:
    MessageBoxRecorder()
    {
        m_previous = AfxSetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT type) {
            m_boxes.push_back({text, type});
            return IDOK;
        });
    }
    ~MessageBoxRecorder() { AfxSetMessageBoxHook(m_previous); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<ShownBox>& Boxes() const { return m_boxes; }

private:
    AfxMessageBoxHook m_previous;
    std::vector<ShownBox> m_boxes;
};
