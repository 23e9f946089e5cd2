#pragma once
// What the labels share: the label's font with its stock fallback; for the two link labels their
// first attaching steps, their pair of fonts (plain and underlined), their text colour and the
// sizing of the control to its text.
#include "classlib/AfxControls.h"

// The label's font, or the stock GUI font when it has none (the stock variable-width font when
// even that is missing).
HFONT GetLabelFont(CWnd* pLabel);

// Rebuilds plain and underlined from the label's font.
void MakeLabelFonts(CWnd* pLabel, CFont& plain, CFont& underlined);

// The first steps of attaching a link label: it reports clicks, takes its text as the target
// when it has none, shows the target when it has no text, and gets its pair of fonts. True when
// the target was put in as the text.
bool PrepareLinkLabel(CWnd* pLabel, CString& strTarget, CFont& plain, CFont& underlined);

// The text colour of a link: hover over visited over the plain link colour.
inline COLORREF LinkTextColour(BOOL bHover, BOOL bVisited, COLORREF crLink, COLORREF crVisited, COLORREF crHover)
{
    return bHover ? crHover : (bVisited ? crVisited : crLink);
}

// Resizes the label to its text measured in the underlined font, keeping the edge its
// alignment names (left, right, or the centre for SS_CENTER; the vertical centre for
// SS_CENTERIMAGE, else the top).
void SizeLabelToText(CWnd* pLabel, CFont& underlined);

// A copy of the hand cursor of winhlp32.exe in the Windows folder (cursor 106), which the
// caller destroys; null when the file or the cursor is missing.
HCURSOR CopyWinHelpHandCursor();
