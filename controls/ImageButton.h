#pragma once
// An owner-drawn push button showing a bitmap with one colour made transparent, beside its
// caption or centred without one, in a raised 3-D frame. It keeps the dialog's default-button
// handling although it is owner-drawn.
#include "classlib/AfxControls.h"

class CImageButton : public CButton
{
public:
    CImageButton();
    ~CImageButton() override;

    // Loads the images from the current resource module: 0 on success (also when an id is not
    // there: no image), 1 when the image's size cannot be read, 2 when its mask cannot be made.
    // An id of 0 for the second image means none.
    int SetImages(UINT idImage, COLORREF crKey, UINT idSecondImage = 0, COLORREF crSecondKey = 0);
    // The same from bitmap handles, which the button then owns.
    int SetImageHandles(HBITMAP hImage, COLORREF crKey, HBITMAP hSecondImage = nullptr, COLORREF crSecondKey = 0);
    int SetFlatLook(BOOL bFlat, BOOL bRepaint);

    HBITMAP GetImage() const { return m_hImage; }
    BOOL IsDefaultButton() const { return m_bDefaultButton; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // A monochrome mask, 1 where the image has the key colour; those pixels of the image are
    // turned black. Null when it cannot be made.
    static HBITMAP CreateImageMask(HBITMAP hImage, int cx, int cy, COLORREF crKey);

protected:
    void PreSubclassWindow() override;

    virtual void PaintFace(CDC* pDC, CRect& rcFace);
    virtual void PaintBorder(CDC* pDC, const CRect& rcFace);
    virtual void PaintImage(CDC* pDC, const CRect& rcItem, CRect& rcCaption);
    virtual void PaintCaption(CDC* pDC, CRect rcCaption, const CString& strCaption);
    CRect PlaceImage(const CRect& rcItem, CRect& rcCaption, BOOL bHasCaption) const;
    void DeleteImages();

    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnClicked();
    afx_msg void OnSysColorChange();

    POINT m_ptImageOffset{3, 3};
    POINT m_ptPressShift{1, 1};
    BOOL m_bFlatLook = TRUE;
    BOOL m_bPressed = FALSE;
    BOOL m_bHasFocus = FALSE;
    BOOL m_bGrayed = FALSE;
    BOOL m_bDefaultButton = FALSE;
    COLORREF m_crFace;
    COLORREF m_crText;
    HBITMAP m_hImage = nullptr;
    int m_cxImage = 0;
    int m_cyImage = 0;
    HBITMAP m_hImageMask = nullptr;
    COLORREF m_crKey = 0;
    // Accepted for the interface and owned; the button draws only the first image.
    HBITMAP m_hSecondImage = nullptr;
    COLORREF m_crSecondKey = 0;

    DECLARE_MESSAGE_MAP()
};
