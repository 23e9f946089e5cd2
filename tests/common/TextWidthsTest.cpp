// The pixel widths of texts of the resource library.
#include <gtest/gtest.h>
#include <windows.h>

#include "classlib/AfxDC.h"
#include "classlib/AfxDateTime.h"
#include "common/ResStrings.h"
#include "res/resource.h"

namespace {

// Compares the widths the library functions report with widths measured here by GDI. Both sides
// use the same memory context and so the same font, which is why the results can be required to be
// equal.
int MeasuredWidth(CDC& dc, const CString& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc.m_hAttribDC, text.GetString(), text.GetLength(), &size);
    return size.cx;
}

TEST(TextWidths, WidestTextOfTheRange)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    int product = MeasuredWidth(dc, LoadResString(IDS_PRODUCT_NAME));
    int prefix = MeasuredWidth(dc, LoadResString(IDS_TASK_NAME_PREFIX));
    // A failed measurement would give 0 on both sides and still agree.
    ASSERT_GT(product, 0);
    EXPECT_EQ(GetMaxResStringWidth(&dc, IDS_PRODUCT_NAME, IDS_TASK_NAME_PREFIX), product > prefix ? product : prefix);
    EXPECT_EQ(GetMaxResStringWidth(&dc, IDS_PRODUCT_NAME, IDS_PRODUCT_NAME), product);
    // A reversed range and a range of missing ids both give 0.
    EXPECT_EQ(GetMaxResStringWidth(&dc, 5, 4), 0);
    EXPECT_EQ(GetMaxResStringWidth(&dc, 64050, 64052), 0);
}

TEST(TextWidths, DateInTheUsersFormat)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    COleDateTime date(2024, 3, 5, 14, 7, 9);
    int width = GetDateTextWidth(&dc, date);
    EXPECT_GT(width, 0);
    // The expected text follows the user's locale too, so no fixed width is assumed.
    EXPECT_EQ(width, MeasuredWidth(dc, date.Format(0, LANG_USER_DEFAULT)));
}

}  // namespace
