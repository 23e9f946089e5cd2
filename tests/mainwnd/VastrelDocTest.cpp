// The job list document: which job the list's selected row names, which row shows a job, and
// how a job notice of another instance removes, adds or reloads a job and its row while the
// selected row keeps naming the selected job.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "jobs/JobNotify.h"
#include "res/resource.h"
#include "tests/mainwnd/JobsListViewFixture.h"

namespace jobslisttest {
namespace {

// The position serves both as a row number and as an index into the jobs; -1 means the name is
// absent. The erase and replace branches use it unchecked, so a case must name a listed job there.
int Find(const std::vector<std::wstring>& names, const std::wstring& name)
{
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// What is done to the job folders between the list's start and the notice.
enum class Before {
    nothing,
    statusSynchronisedOnDisk,  // the job 'name' now has status 2 in its file
    renamedOnDisk,             // the folder of 'touched' is gone, 'name' holds the job under its new name
    newJobOnDisk,              // the job 'name' exists on disk only
    removedFromDisk,           // the folder of the job 'name' is gone
    damagedOnDisk,             // the job file of 'name' cannot be read
};

// How the document's jobs change, compared with the jobs before the notice.
enum class Jobs { unchanged, erased, appended, replaced };

// One case: the state before, the notice, and the expected outcome. The table fills the fields by
// position, so a new field in the middle shifts the meaning of every later value.
struct NoticeCase {
    const char* label;
    Before before;
    const wchar_t* touched;   // the job the step before the notice works on
    const wchar_t* selected;  // the row selected before the notice; null for none
    // 'D' deletes, 'I' inserts and 'U' updates, in either letter case; the table also sends 'X'
    // and 'Q', which must change nothing.
    int code;
    const wchar_t* name;
    // For a rename this is the old name while 'name' is the new one; empty or blank means the job
    // kept its name.
    const wchar_t* name2;
    int resultId;                  // 0 for success
    Jobs jobs;
    const wchar_t* changed;        // erased, appended or put in place of 'replacedName'
    const wchar_t* replacedName;
    std::vector<std::wstring> rows;  // the rows afterwards
    const wchar_t* selectedAfter;    // the row m_nSelectedItem names afterwards; null for -1
    const wchar_t* jobOut;           // the name copied out; null when nothing is copied
    int statusOut;
};

// GoogleTest finds this by argument-dependent lookup and shows the label in failure messages in
// place of the raw bytes of the structure.
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.label; }

const std::vector<std::wstring> kStartRows = {L"Alpha", L"Bravo", L"Charlie", L"Jobs"};

class JobNotices : public JobsListTest, public testing::WithParamInterface<NoticeCase> {
protected:
    void SetUp() override
    {
        // Made in another order than the rows are expected in, so the sorted rows must come from
        // the list itself.
        for (const wchar_t* name : {L"Jobs", L"Charlie", L"Alpha", L"Bravo"})
            MakeJob(name);
        Open();
        ASSERT_EQ(RowNames(), kStartRows);
    }
};

// Selects a row, changes the job folders behind the document's back, hands the document one
// notice, then compares four things with the case: the result, the jobs, the rows with their
// selection, and the job copied out.
TEST_P(JobNotices, ChangeTheJobsTheRowsAndTheSelectionByName)
{
    const NoticeCase& c = GetParam();
    if (c.selected != nullptr) {
        SelectRow(Find(kStartRows, c.selected));
        ASSERT_EQ(m_doc->m_nSelectedItem, Find(kStartRows, c.selected));
    }
    switch (c.before) {
    case Before::nothing:
        break;
    case Before::statusSynchronisedOnDisk:
        // Writes over the job's file while the document still holds the job as first loaded. Only
        // a real reload can bring status 2 into the result.
        MakeJob(c.touched, 2, COleDateTime(2026, 3, 14, 9, 0, 0).m_dt);
        break;
    case Before::renamedOnDisk:
        RemoveJob(c.touched);
        // The new folder carries status 2, so a document that merely renamed its copy in memory
        // would fail the check of the status.
        MakeJob(c.name, 2);
        break;
    case Before::newJobOnDisk:
        MakeJob(c.touched);
        break;
    case Before::removedFromDisk:
        RemoveJob(c.touched);
        break;
    case Before::damagedOnDisk: {
        // CREATE_ALWAYS empties the existing file, so the four bytes written next are all that is
        // left of it.
        HANDLE file = CreateFileW((JobFolder(c.touched) + L"\\SyncJobSettings.snc").c_str(), GENERIC_WRITE, 0,
                                  nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        // The length is given as a number because the data begins with a zero byte, which would
        // end it as a string.
        WriteFile(file, "\x00\x00\x00\x40", 4, &written, nullptr);
        CloseHandle(file);
        break;
    }
    }
    // Taken after the change on disk and just before the notice, so the differences checked below
    // are the notice's own work. The order is not fixed here, since the document keeps its jobs in
    // folder order.
    const std::vector<std::wstring> jobsBefore = JobNames();

    JOB_NOTIFY notice(static_cast<wchar_t>(c.code), c.name, c.name2);
    CSettings job;
    CErrorInfo result = m_doc->OnJobNotify(notice, job);

    EXPECT_EQ(result.m_nMessageId, c.resultId);
    std::vector<std::wstring> expectedJobs = jobsBefore;
    switch (c.jobs) {
    case Jobs::unchanged:
        break;
    case Jobs::erased:
        // Removing the entry by its position also checks that the other jobs keep their order.
        expectedJobs.erase(expectedJobs.begin() + Find(jobsBefore, c.changed));
        break;
    case Jobs::appended:
        expectedJobs.push_back(c.changed);
        break;
    case Jobs::replaced:
        // A renamed job keeps its place among the jobs even when its row moves: Bravo renamed to
        // Zulu stays at Bravo's index, while its row goes from 1 to 3.
        expectedJobs[static_cast<size_t>(Find(jobsBefore, c.replacedName))] = c.changed;
        break;
    }
    EXPECT_EQ(JobNames(), expectedJobs);
    EXPECT_EQ(RowNames(), c.rows);
    if (c.selectedAfter == nullptr) {
        EXPECT_EQ(m_doc->m_nSelectedItem, -1);
    } else {
        // ASSERT, because the row number is used to read a row next.
        ASSERT_GE(m_doc->m_nSelectedItem, 0);
        // Compared by name, since the number may shift: with Charlie selected in row 2, deleting
        // Bravo leaves Charlie selected in row 1.
        EXPECT_EQ(RowText(m_doc->m_nSelectedItem, 0), c.selectedAfter);
        // The document's number and the list's own selection have to agree as well.
        EXPECT_EQ(SelectedRow(), m_doc->m_nSelectedItem);
    }
    if (c.jobOut == nullptr) {
        // A notice that is ignored or fails must leave the caller's job untouched.
        EXPECT_TRUE(job.m_strName.IsEmpty());
    } else {
        EXPECT_EQ(job.m_strName.str(), c.jobOut);
        EXPECT_EQ(job.m_nStatus, c.statusOut);
    }
}

const std::vector<std::wstring> kWithoutBravo = {L"Alpha", L"Charlie", L"Jobs"};
const std::vector<std::wstring> kWithDelta = {L"Alpha", L"Bravo", L"Charlie", L"Delta", L"Jobs"};

// The deletes hit the selected row, one above it and one below it, because only a row above shifts
// the selected number. The inserts do the same with Delta, which lands in row 3: a selected Jobs
// moves from 3 to 4, a selected Bravo stays at 1. Second names such as " Jobs " and "jobs" show
// that blanks around the old name and its letter case do not matter. Failed loads expect a message
// id, whereas notices about unlisted jobs expect success without any change.
INSTANTIATE_TEST_SUITE_P(
    Notices, JobNotices,
    testing::Values(
        NoticeCase{"DeleteOfTheSelectedJobClearsTheSelection", Before::nothing, nullptr, L"Bravo", 'D', L"Bravo", L"",
                   0, Jobs::erased, L"Bravo", nullptr, kWithoutBravo, nullptr, L"Bravo", 0},
        NoticeCase{"DeleteOfAJobAboveTheSelectedOneKeepsNamingIt", Before::nothing, nullptr, L"Charlie", 'D',
                   L"Bravo", L"", 0, Jobs::erased, L"Bravo", nullptr, kWithoutBravo, L"Charlie", L"Bravo", 0},
        NoticeCase{"DeleteOfAJobBelowTheSelectedOneLeavesIt", Before::nothing, nullptr, L"Alpha", 'D', L"Bravo", L"",
                   0, Jobs::erased, L"Bravo", nullptr, kWithoutBravo, L"Alpha", L"Bravo", 0},
        NoticeCase{"DeleteFindsTheJobWhateverTheLetterCase", Before::nothing, nullptr, L"Jobs", 'd', L"bRAVO", L"", 0,
                   Jobs::erased, L"Bravo", nullptr, kWithoutBravo, L"Jobs", L"Bravo", 0},
        NoticeCase{"DeleteOfAnUnlistedJobIsIgnored", Before::nothing, nullptr, L"Charlie", 'D', L"Zulu", L"", 0,
                   Jobs::unchanged, nullptr, nullptr, kStartRows, L"Charlie", nullptr, 0},
        NoticeCase{"InsertAppendsTheJobAndShowsItsRowInNameOrder", Before::newJobOnDisk, L"Delta", L"Jobs", 'I',
                   L"Delta", L"", 0, Jobs::appended, L"Delta", nullptr, kWithDelta, L"Jobs", L"Delta", 0},
        NoticeCase{"InsertBelowTheSelectedRowLeavesIt", Before::newJobOnDisk, L"Delta", L"Bravo", 'I', L"Delta", L"",
                   0, Jobs::appended, L"Delta", nullptr, kWithDelta, L"Bravo", L"Delta", 0},
        NoticeCase{"InsertInLowerCase", Before::newJobOnDisk, L"Delta", nullptr, 'i', L"Delta", L"", 0,
                   Jobs::appended, L"Delta", nullptr, kWithDelta, nullptr, L"Delta", 0},
        NoticeCase{"InsertOfAJobThatCannotBeLoadedChangesNothing", Before::nothing, nullptr, L"Bravo", 'I', L"Delta",
                   L"", IDS_ERR_LOAD_JOB_FILE, Jobs::unchanged, nullptr, nullptr, kStartRows, L"Bravo", nullptr, 0},
        NoticeCase{"UpdateReloadsTheJobFromItsFolder", Before::statusSynchronisedOnDisk, L"Charlie", L"Charlie", 'U',
                   L"Charlie", L"", 0, Jobs::replaced, L"Charlie", L"Charlie", kStartRows, L"Charlie", L"Charlie", 2},
        NoticeCase{"UpdateWithABlankSecondNameFindsTheJobByItsName", Before::statusSynchronisedOnDisk, L"Alpha",
                   nullptr, 'U', L"Alpha", L"  \t ", 0, Jobs::replaced, L"Alpha", L"Alpha", kStartRows, nullptr,
                   L"Alpha", 2},
        NoticeCase{"UpdateInLowerCase", Before::statusSynchronisedOnDisk, L"Bravo", nullptr, 'u', L"Bravo", L"", 0,
                   Jobs::replaced, L"Bravo", L"Bravo", kStartRows, nullptr, L"Bravo", 2},
        NoticeCase{"RenameFromJobsToWorkPutsWorkInPlaceOfJobs", Before::renamedOnDisk, L"Jobs", L"Alpha", 'U',
                   L"Work", L" Jobs ", 0, Jobs::replaced, L"Work", L"Jobs", {L"Alpha", L"Bravo", L"Charlie", L"Work"},
                   L"Alpha", L"Work", 2},
        NoticeCase{"RenameOfTheSelectedJobKeepsItSelectedInItsNewPlace", Before::renamedOnDisk, L"Bravo", L"Bravo",
                   'U', L"Zulu", L"Bravo", 0, Jobs::replaced, L"Zulu", L"Bravo", {L"Alpha", L"Charlie", L"Jobs", L"Zulu"},
                   L"Zulu", L"Zulu", 2},
        NoticeCase{"RenameToANameAboveTheSelectedRowKeepsNamingIt", Before::renamedOnDisk, L"Jobs", L"Charlie", 'U',
                   L"Able", L"jobs", 0, Jobs::replaced, L"Able", L"Jobs", {L"Able", L"Alpha", L"Bravo", L"Charlie"},
                   L"Charlie", L"Able", 2},
        NoticeCase{"UpdateOfAJobWhoseFolderIsGoneChangesNothing", Before::removedFromDisk, L"Bravo", L"Bravo", 'U',
                   L"Bravo", L"", IDS_ERR_LOAD_JOB_FILE, Jobs::unchanged, nullptr, nullptr, kStartRows, L"Bravo",
                   nullptr, 0},
        NoticeCase{"UpdateOfADamagedJobChangesNothing", Before::damagedOnDisk, L"Bravo", L"Bravo", 'U', L"Bravo", L"",
                   IDS_ERR_READ_JOB_FILE, Jobs::unchanged, nullptr, nullptr, kStartRows, L"Bravo", nullptr, 0},
        NoticeCase{"UpdateOfAnUnlistedJobIsIgnored", Before::newJobOnDisk, L"Delta", nullptr, 'U', L"Delta", L"", 0,
                   Jobs::unchanged, nullptr, nullptr, kStartRows, nullptr, nullptr, 0},
        NoticeCase{"NoNoticeChangesNothing", Before::nothing, nullptr, L"Bravo", 'X', L"Bravo", L"", 0,
                   Jobs::unchanged, nullptr, nullptr, kStartRows, L"Bravo", nullptr, 0},
        NoticeCase{"AnUnknownCodeChangesNothing", Before::nothing, nullptr, L"Bravo", 'Q', L"Bravo", L"", 0,
                   Jobs::unchanged, nullptr, nullptr, kStartRows, L"Bravo", nullptr, 0}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.label); });

TEST_F(JobsListTest, ADeleteWithANameOf300CharactersRemovesTheJobOfItsFirst259)
{
    Open();
    const std::wstring longName(300, L'n');
    // The notice's name field holds 260 characters, and the terminating zero takes one of them, so
    // 259 of the 300 remain.
    const std::wstring kept = longName.substr(0, 259);
    // The second job, one character shorter, would be the one removed if the name were cut a place
    // too early. Both are put into the array and the list directly, without folders on disk.
    for (const std::wstring& name : {kept, std::wstring(258, L'n')}) {
        CSettings job;
        job.m_strName = name.c_str();
        m_doc->m_arrJobs.push_back(job);
        m_pView->AddJobRow(m_doc->m_arrJobs.back());
    }
    CSettings job;
    EXPECT_TRUE(m_doc->OnJobNotify(JOB_NOTIFY(L'D', longName.c_str(), L""), job).Succeeded());
    EXPECT_EQ(job.m_strName.str(), kept);
    EXPECT_EQ(JobNames(), std::vector<std::wstring>{std::wstring(258, L'n')});
    EXPECT_EQ(RowNames(), std::vector<std::wstring>{std::wstring(258, L'n')});
}

TEST_F(JobsListTest, ADeleteOfAJobWithoutARowLeavesTheSelectedRow)
{
    MakeJob(L"Alpha");
    MakeJob(L"Bravo");
    Open();
    CSettings unshown;
    unshown.m_strName = L"Unshown";
    // This job is in the array but gets no row, so the delete finds a job to remove and no row to
    // go with it.
    m_doc->m_arrJobs.push_back(unshown);
    SelectRow(1);
    CSettings job;
    EXPECT_TRUE(m_doc->OnJobNotify(JOB_NOTIFY(L'D', L"Unshown", L""), job).Succeeded());
    EXPECT_EQ(job.m_strName.str(), L"Unshown");
    EXPECT_EQ(JobNames().size(), 2u);
    EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"Alpha", L"Bravo"}));
    // Bravo must stay selected in row 1; a missing row must not be taken for one above the
    // selection.
    EXPECT_EQ(m_doc->m_nSelectedItem, 1);
}

TEST_F(JobsListTest, ANoticeWithoutTerminatingZerosIsReadWithinItsFields)
{
    Open();
    // As long as the whole field, which leaves no room for a terminating zero.
    const std::wstring full(260, L'z');
    CSettings listed;
    listed.m_strName = full.c_str();
    m_doc->m_arrJobs.push_back(listed);
    m_pView->AddJobRow(m_doc->m_arrJobs.back());

    JOB_NOTIFY notice(L'D', L"", L"");
    // Fills both arrays to their last element. The two letters differ so that a read running on
    // from one field into the other would give a name that matches no job.
    std::fill(std::begin(notice.szName), std::end(notice.szName), L'z');
    std::fill(std::begin(notice.szName2), std::end(notice.szName2), L'y');
    CSettings job;
    EXPECT_TRUE(m_doc->OnJobNotify(notice, job).Succeeded());
    EXPECT_EQ(job.m_strName.str(), full);
    EXPECT_TRUE(m_doc->m_arrJobs.empty());
}

// The document's vector keeps the order of the folders, the list sorts by name: a job's row
// and its position are matched by the name alone.
TEST_F(JobsListTest, RowsAndJobPositionsAreMatchedByName)
{
    Open();
    // Added out of name order, and with two names that differ only in letter case, so neither
    // equal positions nor a comparison that ignores case would pass.
    for (const wchar_t* name : {L"Zulu", L"Mike", L"Alpha", L"mike"}) {
        CSettings job;
        job.m_strName = name;
        m_doc->m_arrJobs.push_back(job);
        m_pView->AddJobRow(m_doc->m_arrJobs.back());
    }
    const std::vector<std::wstring> rows = RowNames();
    ASSERT_EQ(rows.size(), 4u);
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        // Goes from job to row and back again: the row found for an index, once selected, must
        // lead to the same index.
        int row = m_doc->FindJobItem(index);
        ASSERT_GE(row, 0);
        EXPECT_EQ(rows[static_cast<size_t>(row)], m_doc->m_arrJobs[static_cast<size_t>(index)].m_strName.str());
        SelectRow(row);
        EXPECT_EQ(m_doc->GetSelectedJobIndex(), index);
    }
    // One past the last index and a negative index are both answered with -1.
    EXPECT_EQ(m_doc->FindJobItem(4), -1);
    EXPECT_EQ(m_doc->FindJobItem(-1), -1);
}

TEST_F(JobsListTest, ARowWhoseNameDiffersInLetterCaseShowsNoJob)
{
    Open();
    CSettings job;
    job.m_strName = L"Beta";
    m_doc->m_arrJobs.push_back(job);
    // Inserted into the control directly, since the view's own function would take the name from
    // the job. Unlike the search a notice makes, which finds Bravo by "bRAVO", matching rows with
    // jobs is exact.
    List().InsertItem(0, L"beta");
    EXPECT_EQ(m_doc->FindJobItem(0), -1);
    // A row can be selected and still name no job, so callers have to expect -1 here even with a
    // selection.
    SelectRow(0);
    EXPECT_EQ(m_doc->GetSelectedJobIndex(), -1);
}

TEST_F(JobsListTest, WithoutRowsOrSelectionNoJobIsFoundOrSelected)
{
    Open();
    CSettings job;
    job.m_strName = L"Unshown";
    m_doc->m_arrJobs.push_back(job);
    // The job exists but the list is still empty. Once its row is added below, the job is found in
    // row 0, while the selected index stays -1 because adding a row selects nothing.
    EXPECT_EQ(m_doc->FindJobItem(0), -1);
    EXPECT_EQ(m_doc->GetSelectedJobIndex(), -1);
    m_pView->AddJobRow(m_doc->m_arrJobs.back());
    EXPECT_EQ(m_doc->FindJobItem(0), 0);
    EXPECT_EQ(m_doc->GetSelectedJobIndex(), -1);
}

TEST_F(JobsListTest, ADocumentWithoutItsListFindsNothingAndStillAppliesNotices)
{
    // Made on its own, without a template or a view, so every path that would ask the list has to
    // cope with there being none.
    CVastrelDoc doc;
    CSettings job;
    job.m_strName = L"Alone";
    doc.m_arrJobs.push_back(job);
    EXPECT_EQ(doc.GetSelectedJobIndex(), -1);
    EXPECT_EQ(doc.FindJobItem(0), -1);
    CSettings out;
    // The array is updated even though there is no row to remove.
    EXPECT_TRUE(doc.OnJobNotify(JOB_NOTIFY(L'D', L"Alone", L""), out).Succeeded());
    EXPECT_TRUE(doc.m_arrJobs.empty());
}

}  // namespace
}  // namespace jobslisttest
