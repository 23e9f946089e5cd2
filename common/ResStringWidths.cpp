// The pixel widths of texts of the resource library, measured on a device context's attribute
// context.
#include "common/ResStrings.h"

#include "classlib/AfxDC.h"
#include "classlib/AfxDateTime.h"

namespace {

int TextWidth(CDC* pDC, const CString& text)
{
    SIZE size{};
    if (pDC == nullptr || !GetTextExtentPoint32W(pDC->m_hAttribDC, text.GetString(), text.GetLength(), &size))
        return 0;
    return size.cx;
}

}  // namespace

int GetMaxResStringWidth(CDC* pDC, UINT firstId, UINT lastId)
{
    int widest = 0;
    for (UINT id = firstId; id <= lastId; ++id) {
        int width = TextWidth(pDC, LoadResString(id));
        if (width > widest)
            widest = width;
        if (id == lastId)
            break;
    }
    return widest;
}

int GetDateTextWidth(CDC* pDC, const COleDateTime& date)
{
    return TextWidth(pDC, date.Format(0, LANG_USER_DEFAULT));
}
