// The pixel widths of texts of the resource library.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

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

struct RangeCase {
    const char* name;
    UINT firstId;
    UINT lastId;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class WidestText : public testing::TestWithParam<RangeCase> {};

// Ranges whose widest text stands at different places, so that a measure of the first or of
// the last text alone, or one that stops early or misses the last id, gives another width.
TEST_P(WidestText, IsTheWidthOfTheWidestTextOfTheRangeWhereverItStands)
{
    const RangeCase& c = GetParam();
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    std::vector<int> widths;
    for (UINT id = c.firstId; id <= c.lastId; ++id)
        widths.push_back(MeasuredWidth(dc, LoadResString(id)));
    const auto widest = std::max_element(widths.begin(), widths.end());
    ASSERT_GT(*widest, 0);
    ASSERT_EQ(std::count(widths.begin(), widths.end(), *widest), 1) << "the case needs one widest text";
    EXPECT_EQ(GetMaxResStringWidth(&dc, c.firstId, c.lastId), *widest);
}

INSTANTIATE_TEST_SUITE_P(Ranges, WidestText,
                         testing::Values(RangeCase{"WidestInTheMiddle", IDS_FILTER_MODE_LESS, IDS_FILTER_MODE_BETWEEN},
                                         RangeCase{"WidestFirst", IDS_SIZE_UNIT_BYTES, IDS_SIZE_UNIT_GB},
                                         RangeCase{"WidestLast", IDS_PRODUCT_NAME, IDS_TASK_NAME_PREFIX}),
                         [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(TextWidths, OneTextAnEmptyRangeAndMissingTexts)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(GetMaxResStringWidth(&dc, IDS_PRODUCT_NAME, IDS_PRODUCT_NAME), MeasuredWidth(dc, LoadResString(IDS_PRODUCT_NAME)));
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
