#pragma once
// The choice of a power action as a dialog shows it: a check box "perform an action" and four
// radios in the order shut down, stand by, hibernate, log off, which stand for the actions 1 to
// 4 (0 is none). The advanced options of a new task show it so, and so do the job's power
// options; both keep their radios unchecked in the template, since only one is ever set here.
#include "classlib/AfxControls.h"

struct CPowerActionChoice
{
    CButton& perform;
    CButton* const radios[4];

    // Puts nAction into the controls: 0 clears the box and sets shut down, the radio the box
    // would bring; 1 to 4 check the box and that action's radio; any other value leaves the
    // template's states. No other radio is touched.
    void Show(int nAction);
    // The radios can be chosen exactly while the box is checked; they keep their check marks.
    void EnableRadios();
    // 0 while the box is cleared, else the action of the first checked radio; nAction when no
    // radio is checked.
    int Read(int nAction) const;
};
