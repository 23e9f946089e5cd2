#pragma once
// Holds the child dialogs of one frame of a dialog and shows one of them at a time.
#include <memory>
#include <vector>

#include "classlib/AfxDialog.h"

class CChildDlgHost
{
public:
    CChildDlgHost() = default;
    CChildDlgHost(const CChildDlgHost&) = delete;
    CChildDlgHost& operator=(const CChildDlgHost&) = delete;
    virtual ~CChildDlgHost();

    // Takes over child (made with new), creates its window from nIDTemplate as a child of
    // pParent and puts it into the frame. FALSE for a null child.
    BOOL AddChild(CDialog* child, UINT nIDTemplate, CWnd* pParent);
    // Shows the child at index (-1: the current one, else the first) and hides the one shown
    // before. FALSE for an index past the last child or a child without a window.
    BOOL ShowChild(int index);

    int GetCount() const { return static_cast<int>(m_children.size()); }
    CDialog* GetChild(int index) const { return m_children[static_cast<size_t>(index)].get(); }

    std::vector<std::unique_ptr<CDialog>> m_children;
    int m_nCurrent = -1;
    RECT m_rcFrame = {};
    bool m_bCentre = false;
};
