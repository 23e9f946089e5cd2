#pragma once
// What the trigger panels of the new-task dialog share besides their white base: the reading
// of a number edit, the guard that keeps a number edit inside its range and the time picker
// that shows hours and minutes only.
#include <windows.h>

#include "classlib/AfxString.h"
#include "classlib/AfxWnd.h"

// The leading decimal number of a text (optional blanks and sign, then digits; none gives 0),
// cut to 16 bits as the trigger's fields hold it.
WORD ReadLeadingNumber(const CString& text);
// The edit's text as a number, as ReadLeadingNumber reads it.
WORD ReadNumberEdit(const CWnd& edit);
// Puts a number into a number edit as "%d" (its guard sees the change and accepts it).
void SetNumberEdit(CWnd& edit, int value);

// Keeps a number edit inside nMin..nMax while the user types: an empty text passes unchanged,
// a number out of range brings the last accepted text back, any other text is accepted.
void GuardNumberEdit(CWnd& edit, int nMin, int nMax, CString& lastAccepted);

// Shows hours and minutes only, in the user's time format.
void SetStartTimeFormat(CWnd& picker);
// The picker's date and time with the second cleared.
SYSTEMTIME ReadStartTime(const CWnd& picker);
