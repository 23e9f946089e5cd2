#pragma once
// CException: the base of the class library's exceptions. They are thrown as pointers to
// heap objects (throw new CFileException(...)) and the handler ends them with Delete().
#include "classlib/AfxObject.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    // autoDelete: the object lives on the heap and Delete() frees it.
    explicit CException(BOOL autoDelete = TRUE) : m_bAutoDelete(autoDelete) {}
    ~CException() override = default;

    // Frees the exception when it was made on the heap; does nothing for others.
    void Delete();

    // The text that describes the error, cut to maxError characters with its NUL; false
    // when there is no text (the buffer then holds the empty string).
    virtual BOOL GetErrorMessage(LPWSTR error, UINT maxError, PUINT helpContext = nullptr) const;

    // Shows the error text in a message box (through AfxMessageBox); without a text the
    // string messageId, or a general text. Returns the button pressed.
    virtual int ReportError(UINT type = MB_OK, UINT messageId = 0) const;

    BOOL m_bAutoDelete;
};
