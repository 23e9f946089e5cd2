#pragma once
// What the two link labels share: their pair of fonts (plain and underlined) made from the
// control's font, and the sizing of the control to its text.
#include "classlib/AfxControls.h"

// Rebuilds plain and underlined from the label's font (the stock GUI font when it has none).
void MakeLabelFonts(CWnd* pLabel, CFont& plain, CFont& underlined);

// Resizes the label to its text measured in the underlined font, keeping the edge its
// alignment names (left, right, or the centre for SS_CENTER; the vertical centre for
// SS_CENTERIMAGE, else the top).
void SizeLabelToText(CWnd* pLabel, CFont& underlined);

// A copy of the hand cursor of winhlp32.exe in the Windows folder (cursor 106), which the
// caller destroys; null when the file or the cursor is missing.
HCURSOR CopyWinHelpHandCursor();
