#pragma once
// Texts of the resource library. They are loaded by the library's module handle, which the
// application object keeps, and never through the class library's current resource module,
// so every function here is safe on any thread.
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/AfxString.h"

class CDC;
class COleDateTime;

// String 'id' of the resource library; empty when the library has no such string.
// The resource library's module handle, kept by the application object; null before it is
// loaded or without an application object.
HMODULE GetResourceLibrary();

CString LoadResString(UINT id);
std::wstring LoadResStringW(UINT id);

// Appends the texts of firstId to lastId, both included, in that order (empty for a missing
// string).
void LoadResStringsToVector(UINT firstId, UINT lastId, std::vector<std::wstring>& texts);

// The product's name, or with taskPrefix the stem of the names of the program's scheduled tasks.
CString LoadProductString(bool taskPrefix);

// The widest of the texts of firstId to lastId in pixels, measured on the attribute context
// of pDC; 0 when lastId is below firstId.
int GetMaxResStringWidth(CDC* pDC, UINT firstId, UINT lastId);

// The width in pixels of a date in the user's default date and time format.
int GetDateTextWidth(CDC* pDC, const COleDateTime& date);
