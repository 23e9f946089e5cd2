// The error record, the system's error texts and the two message boxes built on them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/ErrorInfo.h"
#include "res/resource.h"
#include "tests/common/MessageBoxRecorder.h"

namespace {

const UINT kMissingId = 64011;  // no string of the resource library

TEST(ErrorInfo, NewRecordHoldsIdAndCodeWithEmptyTexts)
{
    CErrorInfo info(2003, 5);
    EXPECT_EQ(info.m_nMessageId, 2003);
    EXPECT_EQ(info.m_dwError, 5u);
    EXPECT_STREQ(info.m_szMessage, L"");
    EXPECT_STREQ(info.m_szSystemText, L"");
    // A record built without arguments counts as success.
    EXPECT_TRUE(CErrorInfo().Succeeded());
}

TEST(ErrorInfo, SetPutsTheArgumentIntoTheMessageAndBringsTheSystemText)
{
    CErrorInfo info;
    // The argument replaces the %s of the resource string, and code 2 makes Set fetch the system's
    // text for it.
    info.Set(IDS_ERR_CREATE_FOLDER, L"D:\\data\\x", 2);
    EXPECT_EQ(info.m_nMessageId, IDS_ERR_CREATE_FOLDER);
    EXPECT_STREQ(info.m_szMessage, L"The folder \"D:\\data\\x\" could not be created.");
    EXPECT_EQ(info.m_dwError, 2u);
    std::wstring system = info.m_szSystemText;
    EXPECT_FALSE(system.empty());
    // Compared with the function's own result, not with a literal, because the system's wording
    // depends on its language.
    EXPECT_EQ(system, GetSystemErrorText(2));
    EXPECT_EQ(system.find_first_of(L"\r\n"), std::wstring::npos);
}

TEST(ErrorInfo, SetWithoutArgumentShowsTheTextUnformatted)
{
    CErrorInfo info;
    // An empty argument means no formatting at all, so the %s stays visible in the message.
    info.Set(IDS_ERR_CREATE_FOLDER, L"", 0);
    EXPECT_STREQ(info.m_szMessage, L"The folder \"%s\" could not be created.");
}

TEST(ErrorInfo, SetWithoutCodeKeepsTheSystemTextItHeld)
{
    CErrorInfo info;
    info.SetSystemText(L"earlier text");
    // Code 0 is stored as the error, but no new system text is fetched and the earlier one stays.
    // A reused record can therefore hold a text that does not belong to its code.
    info.Set(IDS_ERR_CREATE_FOLDER, L"x", 0);
    EXPECT_EQ(info.m_dwError, 0u);
    EXPECT_STREQ(info.m_szSystemText, L"earlier text");
}

TEST(ErrorInfo, MissingStringGivesAnEmptyMessage)
{
    CErrorInfo info;
    info.Set(kMissingId, L"argument", 0);
    // The id is recorded even though no string was found for it, so the record still tells which
    // message was asked for.
    EXPECT_EQ(info.m_nMessageId, static_cast<int>(kMissingId));
    EXPECT_STREQ(info.m_szMessage, L"");
}

TEST(ErrorInfo, AssignmentCopiesEveryFieldAndSelfAssignmentChangesNothing)
{
    CErrorInfo source;
    source.Set(IDS_ERR_CREATE_FOLDER, L"C:\\a", 5);
    // Starts with an id and a code that differ from the source's, so a field that was not copied
    // would show.
    CErrorInfo copy(7, 7);
    copy = source;
    EXPECT_EQ(copy.m_nMessageId, source.m_nMessageId);
    EXPECT_EQ(copy.m_dwError, source.m_dwError);
    EXPECT_STREQ(copy.m_szMessage, source.m_szMessage);
    EXPECT_STREQ(copy.m_szSystemText, source.m_szSystemText);
    // A second name for the same object, so the assignment below has one record on both sides and
    // must not damage its own texts.
    CErrorInfo& self = copy;
    copy = self;
    EXPECT_STREQ(copy.m_szMessage, source.m_szMessage);
    EXPECT_EQ(copy.m_dwError, 5u);
}

class ErrorInfoTextLength : public testing::TestWithParam<size_t> {};

TEST_P(ErrorInfoTextLength, TextsAreCutToTheirFirst1023Characters)
{
    std::wstring text;
    // The letters run from a to z and start again, so the comparison shows that the beginning was
    // kept and not some other part.
    for (size_t i = 0; i < GetParam(); ++i)
        text.push_back(static_cast<wchar_t>(L'a' + i % 26));
    // Lengths 1022 and 1023 are kept whole; 1024 and 1500 are cut to 1023.
    size_t kept = GetParam() < 1023 ? GetParam() : 1023;
    CErrorInfo info;
    info.SetMessage(text);
    info.SetSystemText(text);
    EXPECT_EQ(std::wstring(info.m_szMessage), text.substr(0, kept));
    EXPECT_EQ(std::wstring(info.m_szSystemText), text.substr(0, kept));
}

INSTANTIATE_TEST_SUITE_P(Lengths, ErrorInfoTextLength, testing::Values(0, 1, 1022, 1023, 1024, 1500));

TEST(ErrorInfo, ArgumentThatMakesTheMessageTooLongIsCut)
{
    CErrorInfo info;
    // The cut applies to the finished message: 12 characters of leading text and 1011 of the 1500
    // letters make 1023, and the end of the sentence is lost.
    info.Set(IDS_ERR_CREATE_FOLDER, std::wstring(1500, L'p'), 0);
    std::wstring message = info.m_szMessage;
    EXPECT_EQ(message.size(), 1023u);
    EXPECT_EQ(message.substr(0, 12), L"The folder \"");
}

TEST(SystemErrorText, IsTheFirstLineOfTheSystemsText)
{
    std::wstring text = GetSystemErrorText(ERROR_ACCESS_DENIED);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of(L"\r\n"), std::wstring::npos);
}

TEST(SystemErrorText, CodeWithoutSystemTextOrStringIsEmpty)
{
    EXPECT_EQ(GetSystemErrorText(kMissingId), L"");
    // The second code carries the missing id in its low word under other high bits, so neither the
    // system nor the string table has a text for it.
    EXPECT_EQ(GetSystemErrorText(0xA0DE0000u | kMissingId), L"");
}

TEST(SystemErrorText, CodeWithoutSystemTextFallsBackToTheLibrarysStringOfThatNumber)
{
    wchar_t* buffer = nullptr;
    // Asks the system first, since the fallback is reached only when it has no text for this
    // number. With ALLOCATE_BUFFER the function stores a pointer to its own memory in buffer,
    // which LocalFree must release.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
                                  IDS_PRODUCT_NAME, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (buffer != nullptr)
        LocalFree(buffer);
    // Skipping ends the test here, because the system's own text would be returned in place of the
    // library's string.
    if (length != 0)
        GTEST_SKIP() << "the system has a text for this code";
    EXPECT_EQ(GetSystemErrorText(IDS_PRODUCT_NAME), L"Quoril");
}

struct ShowCase {
    const wchar_t* message;
    DWORD code;
    const wchar_t* systemText;
    const wchar_t* shown;
};

class ShowErrorInfoText : public testing::TestWithParam<ShowCase> {};

TEST_P(ShowErrorInfoText, ShowsMessageCodeAndSystemText)
{
    CErrorInfo info(2003, GetParam().code);
    info.SetMessage(GetParam().message);
    info.SetSystemText(GetParam().systemText);
    // Must exist before ShowErrorInfo is called: its hook catches the box and answers IDOK, and
    // its destructor puts the previous hook back.
    MessageBoxRecorder boxes;
    EXPECT_EQ(ShowErrorInfo(info), IDOK);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STREQ(boxes.Boxes()[0].text, GetParam().shown);
    // The low four bits hold the kind of buttons; the icon and other flags above them are not
    // checked.
    EXPECT_EQ(boxes.Boxes()[0].type & 0xF, static_cast<UINT>(MB_OK));
}

// The code appears in hexadecimal without prefix or leading zeros, so 0x1f gives "1f: ". With code
// 0 the system text is left out even if the record holds one, and the line break follows only a
// message that is not empty.
INSTANTIATE_TEST_SUITE_P(
    Records, ShowErrorInfoText,
    testing::Values(ShowCase{L"The job was not saved.", 0, L"", L"The job was not saved.\n"},
                    ShowCase{L"The job was not saved.", 5, L"Access denied.", L"The job was not saved.\n5: Access denied."},
                    ShowCase{L"Task failed.", 0x80070005, L"Denied", L"Task failed.\n80070005: Denied"},
                    ShowCase{L"", 0x1f, L"General failure", L"1f: General failure"},
                    ShowCase{L"", 0, L"left over", L""}));

TEST(MessageBoxById, ShowsTheStringFormattedWithTheArguments)
{
    MessageBoxRecorder boxes;
    CString path = L"C:\\jobs\\one";
    // The three calls pass a CString, a literal and a std::wstring, which must all be formatted
    // alike.
    MessageBoxById(IDS_ERR_CREATE_FOLDER, path);
    MessageBoxById(IDS_ERR_CREATE_FOLDER, L"D:\\two");
    MessageBoxById(IDS_ERR_CREATE_FOLDER, std::wstring(L"E:\\three"));
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_STREQ(boxes.Boxes()[0].text, L"The folder \"C:\\jobs\\one\" could not be created.");
    EXPECT_STREQ(boxes.Boxes()[1].text, L"The folder \"D:\\two\" could not be created.");
    EXPECT_STREQ(boxes.Boxes()[2].text, L"The folder \"E:\\three\" could not be created.");
    EXPECT_EQ(boxes.Boxes()[0].type & 0xF, static_cast<UINT>(MB_OK));
}

TEST(MessageBoxById, LongTextIsCutAt1023Characters)
{
    MessageBoxRecorder boxes;
    std::wstring longPath(2000, L'q');
    MessageBoxById(IDS_ERR_CREATE_FOLDER, longPath);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The 2000 letters alone exceed the limit, so the box text ends within the path.
    EXPECT_EQ(boxes.Boxes()[0].text.GetLength(), 1023);
}

TEST(MessageBoxById, MissingStringGivesAnEmptyBox)
{
    MessageBoxRecorder boxes;
    MessageBoxById(kMissingId, L"x");
    // A missing string does not suppress the box: one still appears, with an empty text.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STREQ(boxes.Boxes()[0].text, L"");
}

}  // namespace
