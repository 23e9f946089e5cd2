#pragma once
// AfxMessageBox: every message box of the system goes through here, so a test can record the
// text and the type of each box and give the answer instead of a person.
#include <windows.h>

#include <functional>

#include "classlib/AfxString.h"

// Shows a message box with the application's name as its caption, owned by the main window
// when there is one; returns the button pressed (IDOK, IDYES, ...). helpId is accepted for
// the interface and not used.
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text is the string 'textId' of the current resource module.
int AfxMessageBox(UINT textId, UINT type = MB_OK, UINT helpId = (UINT)-1);

// The one message-box seam: when a hook is set, it is called in place of the system's box
// with the owner, text and type (caption and owner as above) and its result is returned.
// Any code that shows a message box with its own caption uses AfxShowMessageBox.
using AfxMessageBoxHook = std::function<int(HWND owner, const CString& text, const CString& caption, UINT type)>;
// Sets the hook (an empty function restores the real box) and returns the previous one.
AfxMessageBoxHook AfxSetMessageBoxHook(AfxMessageBoxHook hook);
// A message box with a given owner and caption through the same seam.
int AfxShowMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// The window that owns the class library's message boxes (the main window); the window
// classes set a provider, until then boxes have no owner.
using AfxOwnerProvider = HWND (*)();
void AfxSetMessageBoxOwnerProvider(AfxOwnerProvider provider);
HWND AfxGetMessageBoxOwner();
