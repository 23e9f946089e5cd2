// The windows and their tests measure text: the prefix the tests run in must give the same fonts
// on every machine, whatever else the machine has installed.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

struct FontCase {
    const char* name;
    LOGFONTW (*font)();
    const wchar_t* family;
};

void PrintTo(const FontCase& c, std::ostream* os)
{
    *os << c.name;
}

LOGFONTW Face(const wchar_t* face)
{
    LOGFONTW lf{};
    lf.lfHeight = -11;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    return lf;
}

NONCLIENTMETRICSW Metrics()
{
    NONCLIENTMETRICSW m{};
    m.cbSize = sizeof(m);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0);
    return m;
}

// The family of the font that a request really gets, as the font file names it.
std::wstring FamilyOf(const LOGFONTW& lf)
{
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    std::wstring family;
    UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
    if (size != 0) {
        std::vector<char> buffer(size);
        auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
        if (GetOutlineTextMetricsW(dc, size, otm) != 0)
            family = reinterpret_cast<const wchar_t*>(buffer.data() + reinterpret_cast<size_t>(otm->otmpFamilyName));
    }
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return family;
}

class PrefixFonts : public testing::TestWithParam<FontCase> {};

TEST_P(PrefixFonts, ResolveToThePrefixsOwnFonts)
{
    EXPECT_EQ(FamilyOf(GetParam().font()), GetParam().family);
}

const FontCase kCases[] = {
    {"DialogTemplates", [] { return Face(L"MS Shell Dlg"); }, L"Liberation Sans"},
    {"NewDialogTemplates", [] { return Face(L"MS Shell Dlg 2"); }, L"Liberation Sans"},
    {"OldDialogTemplates", [] { return Face(L"MS Sans Serif"); }, L"Liberation Sans"},
    {"JobSummary", [] { return Face(L"Times New Roman"); }, L"Liberation Serif"},
    {"Menus", [] { return Metrics().lfMenuFont; }, L"Liberation Sans"},
    {"StatusBar", [] { return Metrics().lfStatusFont; }, L"Liberation Sans"},
    {"MessageBoxes", [] { return Metrics().lfMessageFont; }, L"Liberation Sans"},
    {"Captions", [] { return Metrics().lfCaptionFont; }, L"Liberation Sans"},
    {"Toolbars",
     [] {
         LOGFONTW lf{};
         SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
         return lf;
     },
     L"Liberation Sans"},
    {"StockGuiFont",
     [] {
         LOGFONTW lf{};
         GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
         return lf;
     },
     L"Liberation Sans"},
    {"FrameGlyphs", [] { return Face(L"Marlett"); }, L"Marlett"},
    // A font that many machines have must not take the place of the prefix's own.
    {"FontOfTheMachine", [] { return Face(L"DejaVu Sans"); }, L"Liberation Sans"},
};

INSTANTIATE_TEST_SUITE_P(Uses, PrefixFonts, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

}  // namespace
