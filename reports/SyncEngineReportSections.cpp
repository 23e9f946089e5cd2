// The sections of the run log: the folders the scan could not list, then one section per kind
// of operation, each row an operation with its time, its path or paths and its outcome.
#include "common/ErrorInfo.h"
#include "common/VastrelAppBase.h"
#include "engine/SyncEngine.h"
#include "reports/HtmlReportFile.h"
#include "reports/ReportFormats.h"
#include "res/resource.h"

namespace {

// Both section writers append this after the contents and just before Flush, so that line breaks
// part the section from whatever is written next.
const wchar_t kSectionEnd[] = L"\n<br><br>\n";

// Row formats by template and by the row's parity (even rows "Data", odd rows "AltData").
const wchar_t* const kPathRowFormats[2] = {
    L"<TR><TD class=\"Data\" nowrap>%s</TD><TD class=\"Data\" width=\"45%%\">%s</TD>"
    L"<TD class=\"Data\" width=\"45%%\">%s</TD></TR>\n",
    L"<TR><TD class=\"AltData\" nowrap>%s</TD><TD class=\"AltData\" width=\"45%%\">%s</TD>"
    L"<TD class=\"AltData\" width=\"45%%\">%s</TD></TR>\n",
};
// Each row takes four strings in the order time, source, target, outcome, against three for the
// path rows. The doubled percent signs come out of AppendFormat as one, giving a width of 30%; a
// single one would be read as the start of a conversion.
const wchar_t* const kFileRowFormats[2] = {
    L"<TR><TD class=\"Data\" nowrap>%s</TD><TD class=\"Data\" width=\"30%%\">%s</TD>"
    L"<TD class=\"Data\" width=\"30%%\">%s</TD><TD class=\"Data\" width=\"30%%\">%s</TD></TR>\n",
    L"<TR><TD class=\"AltData\" nowrap>%s</TD><TD class=\"AltData\" width=\"30%%\">%s</TD>"
    L"<TD class=\"AltData\" width=\"30%%\">%s</TD><TD class=\"AltData\" width=\"30%%\">%s</TD></TR>\n",
};
// Takes the place of the rows in both templates, so its one cell spans the four columns of a file
// row.
const wchar_t kEmptySectionRow[] = L"<TR><TD class=\"AltData\" colspan=\"4\">%s</TD></TR>\n";
// The skipped-folder rows open with their first cell: the browser starts the row itself.
// The first row (n = 1) takes "AltData".
const wchar_t* const kSkippedRowFormats[2] = {
    L"<TD class=\"AltData\" width=\"50%%\">%s</TD><TD class=\"AltData\" width=\"50%%\">%s</TD></TR>\n",
    L"<TD class=\"Data\" width=\"50%%\">%s</TD><TD class=\"Data\" width=\"50%%\">%s</TD></TR>\n",
};

// One kind of operation and how its section shows it.
struct KindSection {
    // FindKindSection compares this for equality while CollectRowsByKind uses the same value as a
    // bit mask, so a kind has to be a single flag.
    int kind;
    // This also selects the row format: IDR_HTML_FILE_SECTION gets the four-cell rows, and any
    // other value falls through to the three-cell path rows.
    UINT templateId;  // 129: source and target, 130: one path
    const wchar_t* displayName;
    UINT titleId;
    bool leftSide;      // the entry shown is the left side's
    // Differs from leftSide where the item comes from the other side: a copy to the left shows the
    // left entry but the right path. For deleted files and removed folders the two flags are
    // equal, because the item was on the entry's own side.
    bool pathFromLeft;  // the relative path is the left side's
};

// For the two-path kinds the source is the other side's root, the target the entry's side.
const KindSection kKindSections[] = {
    {LOG_COPIED_TO_LEFT, IDR_HTML_FILE_SECTION, L"Copied Left Files Report Template", IDS_LB_J_I_COPIED_TO_LEFT, true, false},
    {LOG_COPIED_TO_RIGHT, IDR_HTML_FILE_SECTION, L"Copied Right Files Report Template", IDS_LB_J_I_COPIED_TO_RIGHT, false, true},
    {LOG_MOVED_TO_LEFT, IDR_HTML_FILE_SECTION, L"Moved Files To Left Report Template", IDS_LB_J_I_MOVED_FILES_TO_LEFT, true, false},
    {LOG_MOVED_TO_RIGHT, IDR_HTML_FILE_SECTION, L"Moved Right  To Left Report Template", IDS_LB_J_I_MOVED_FILES_TO_RIGHT, false, true},
    {LOG_OVERWRITTEN_LEFT, IDR_HTML_FILE_SECTION, L"Overritten Files To Left Report Template", IDS_LB_J_I_FILE_OVERWRITTEN_TO_LEFT, true, false},
    {LOG_OVERWRITTEN_RIGHT, IDR_HTML_FILE_SECTION, L"Overritten Files To Right Report Template", IDS_LB_J_I_FILE_OVERWRITTEN_TO_RIGHT, false, true},
    {LOG_LEFT_FILE_DELETED, IDR_HTML_PATH_SECTION, L"Deleted Left Files Report Template", IDS_LB_J_I_DELETED_LEFT_FILES, true, true},
    {LOG_RIGHT_FILE_DELETED, IDR_HTML_PATH_SECTION, L"Deleted Right Files Report Template", IDS_LB_J_I_DELETED_RIGHT_FILES, false, false},
    {LOG_FOLDER_CREATED_LEFT, IDR_HTML_PATH_SECTION, L"Created Left Folders Report Template", IDS_LB_J_I_CREATED_FOLDER_ON_LEFT, true, false},
    {LOG_FOLDER_CREATED_RIGHT, IDR_HTML_PATH_SECTION, L"Created Right Folders Report Template", IDS_LB_J_I_CREATED_FOLDER_ON_RIGHT, false, true},
    {LOG_LEFT_FOLDER_REMOVED, IDR_HTML_PATH_SECTION, L"Deleted Left Folders Report Template", IDS_LB_J_I_DELETED_LEFT_FOLDER, true, true},
    {LOG_RIGHT_FOLDER_REMOVED, IDR_HTML_PATH_SECTION, L"Deleted Right Folders Report Template", IDS_LB_J_I_DELETED_RIGHT_FOLDER, false, false},
};

// The pointer leads into the static table and is not to be freed. Null means the kind is not
// listed, which includes two flags combined, since the match is exact.
const KindSection* FindKindSection(int kind)
{
    for (const KindSection& section : kKindSections)
        if (section.kind == kind)
            return &section;
    return nullptr;
}

// The format must hold exactly two %s, as the compiler does not match the arguments to a format
// passed in as a variable.
CString Formatted(const wchar_t* format, const CString& a, const CString& b)
{
    CString text;
    text.Format(format, a, b);
    return text;
}

// A root and a relative path ("\a.txt") with one separator between them, as the operations
// joined them: a root stored with a trailing backslash would otherwise show it doubled.
CString JoinedPath(const CString& root, const CString& relative)
{
    // Only trailing backslashes are cut, so the leading pair of a network path stays. "D:\" has
    // length 3 and is cut to 2, and "D:" + "\a.txt" gives "D:\a.txt". No separator is added, so
    // the relative path must bring its own.
    int length = root.GetLength();
    while (length > 0 && root[length - 1] == L'\\')
        --length;
    return root.Left(length) + relative;
}

// The counter of successful operations of a kind, which the section's title shows.
int KindCounter(const CSyncEngine& e, int kind)
{
    // A new kind needs a case here as well as a row in kKindSections; without it the default puts
    // a count of 0 in the title, whatever rows follow.
    switch (kind) {
    case LOG_COPIED_TO_LEFT: return e.m_nCopiedToLeft;
    case LOG_COPIED_TO_RIGHT: return e.m_nCopiedToRight;
    case LOG_MOVED_TO_LEFT: return e.m_nMovedToLeft;
    case LOG_MOVED_TO_RIGHT: return e.m_nMovedToRight;
    case LOG_OVERWRITTEN_LEFT: return e.m_nOverwrittenLeft;
    case LOG_OVERWRITTEN_RIGHT: return e.m_nOverwrittenRight;
    case LOG_LEFT_FILE_DELETED: return e.m_nDeletedLeftFiles;
    case LOG_RIGHT_FILE_DELETED: return e.m_nDeletedRightFiles;
    case LOG_FOLDER_CREATED_LEFT: return e.m_nCreatedFoldersLeft;
    case LOG_FOLDER_CREATED_RIGHT: return e.m_nCreatedFoldersRight;
    case LOG_LEFT_FOLDER_REMOVED: return e.m_nRemovedFoldersLeft;
    case LOG_RIGHT_FOLDER_REMOVED: return e.m_nRemovedFoldersRight;
    default: return 0;
    }
}

}  // namespace

// Appends to the vector without clearing it, in the order of m_arrRows. The pointers are borrowed:
// m_arrRows keeps ownership, so they hold only while its rows exist.
void CSyncEngine::CollectRowsByKind(std::vector<CCompareRow*>& rows, int kind)
{
    for (const auto& row : m_arrRows) {
        // The two sides are tested independently, so a row whose left and right entries both match
        // is added twice.
        if (row->m_left.m_pLog != nullptr && (row->m_left.m_pLog->m_nKind & kind) != 0)
            rows.push_back(row.get());
        if (row->m_right.m_pLog != nullptr && (row->m_right.m_pLog->m_nKind & kind) != 0)
            rows.push_back(row.get());
    }
}

CErrorInfo CSyncEngine::WriteActionSection(CHtmlReportFile& file, int kind)
{
    CVastrelAppBase& app = *GetVastrelApp();
    const CString countFormat = app.GetResString(IDS_REPORT_SECTION_COUNT);
    const CString nothing = app.GetResString(IDS_REPORT_SECTION_EMPTY);
    const CString failed = app.GetResString(IDS_REPORT_OPERATION_FAILED);
    const CString done = app.GetResString(IDS_REPORT_OPERATION_DONE);

    std::vector<CCompareRow*> rows;
    CollectRowsByKind(rows, kind);
    if (rows.empty() && m_job.m_nLogLevel == llErrorsOnly)
        return CErrorInfo();

    const KindSection* section = FindKindSection(kind);
    if (section == nullptr)
        return CErrorInfo();
    CString count;
    count.Format(countFormat.GetString(), KindCounter(*this, kind));

    CErrorInfo result = file.LoadTemplate(section->templateId, section->displayName, true);
    if (!result.Succeeded())
        return result;
    file.ReplaceAll(L"|TITLE|", app.GetResString(section->titleId) + count);

    // A first copy of a large tree has as many rows as files: they go to the file as they are
    // made rather than being held whole.
    auto appendRows = [&] {
        CString text;
        if (rows.empty()) {
            text.Format(kEmptySectionRow, nothing);
            file.Append(text);
            return;
        }
        const CString& left = m_job.m_strLeftFolder;
        const CString& right = m_job.m_strRightFolder;
        for (size_t i = 0; i < rows.size(); ++i) {
            const CCompareRow& row = *rows[i];
            const CSyncLogEntry* entry = section->leftSide ? row.m_left.m_pLog.get() : row.m_right.m_pLog.get();
            if (entry == nullptr)
                continue;
            CString outcome = done;
            if (entry->m_bFailed) {
                outcome = RedText(failed);
                if (entry->m_pszMessage != nullptr)
                    outcome += HtmlText(entry->m_pszMessage);
            }
            const CString time = HtmlText(entry->m_dtTime.Format(0, LANG_USER_DEFAULT));
            const CString relative(section->pathFromLeft ? row.m_left.m_strPath : row.m_right.m_strPath);
            const size_t parity = i % 2;
            text.Empty();
            if (section->templateId == IDR_HTML_FILE_SECTION) {
                const CString& sourceRoot = section->leftSide ? right : left;
                const CString& targetRoot = section->leftSide ? left : right;
                text.AppendFormat(kFileRowFormats[parity], time, HtmlText(JoinedPath(sourceRoot, relative)),
                                  HtmlText(JoinedPath(targetRoot, relative)), outcome);
            } else {
                const CString& root = section->leftSide ? left : right;
                text.AppendFormat(kPathRowFormats[parity], time, HtmlText(JoinedPath(root, relative)), outcome);
            }
            file.Append(text);
        }
    };
    result = file.ReplaceAllWritingOut(L"|CONTENTS|", appendRows);
    if (!result.Succeeded())
        return result;
    file.Append(kSectionEnd);
    return file.Flush();
}

CErrorInfo CSyncEngine::WriteSkippedFoldersSection(CHtmlReportFile& file)
{
    if (m_errLeftRoot.m_nMessageId == 0 && m_errRightRoot.m_nMessageId == 0 && m_arrSkipped.empty())
        return CErrorInfo();

    CErrorInfo result = file.LoadTemplate(IDR_HTML_SKIPPED_FOLDERS, L"Skipped Folders Report Template", true);
    if (!result.Succeeded())
        return result;
    file.ReplaceAll(L"|TITLE|", GetVastrelApp()->GetResString(IDS_REPORT_SKIPPED_FOLDERS));

    auto appendRows = [&] {
        size_t n = 1;
        auto addRow = [&](const CString& folder, const CString& reason) {
            file.Append(Formatted(kSkippedRowFormats[(n + 1) % 2], HtmlText(folder), RedText(HtmlText(reason))));
            ++n;
        };
        // A root refused without a system error (a nested pair) has its reason in its message.
        auto rootReason = [](const CErrorInfo& record) {
            return CString(record.m_dwError != 0 ? record.m_szSystemText : record.m_szMessage);
        };
        if (m_errLeftRoot.m_nMessageId != 0)
            addRow(m_job.m_strLeftFolder, rootReason(m_errLeftRoot));
        if (m_errRightRoot.m_nMessageId != 0)
            addRow(m_job.m_strRightFolder, rootReason(m_errRightRoot));
        for (const CSyncLogEntry& entry : m_arrSkipped)
            addRow(entry.m_pszPath, GetSystemErrorText(entry.m_dwError));
    };
    result = file.ReplaceAllWritingOut(L"|CONTENTS|", appendRows);
    if (!result.Succeeded())
        return result;
    file.Append(kSectionEnd);
    return file.Flush();
}
