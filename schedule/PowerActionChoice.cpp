/*
 * Maps an action number to a check box and four radios and back; the number is the radio's index
 * plus one.
 */
#include "schedule/PowerActionChoice.h"

void CPowerActionChoice::Show(int nAction)
{
    if (nAction < 0 || nAction > 4)
        return;
    perform.SetCheck(nAction != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Action 3 sets radios[2]; action 0 falls back to radios[0].
    radios[nAction == 0 ? 0 : nAction - 1]->SetCheck(BST_CHECKED);
}

void CPowerActionChoice::EnableRadios()
{
    const BOOL bEnable = perform.GetCheck() == BST_CHECKED;
    for (CButton* radio : radios)
        radio->EnableWindow(bEnable);
}

int CPowerActionChoice::Read(int nAction) const
{
    if (perform.GetCheck() != BST_CHECKED)
        return 0;
    for (int i = 0; i < 4; ++i)
        if (radios[i]->GetCheck() != BST_UNCHECKED)
            return i + 1;
    return nAction;
}
