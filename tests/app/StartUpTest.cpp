// The interactive start's offer to import the previous version's jobs: asked with the import
// switch or at the user's first start, and only when old jobs exist.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/VastrelApp.h"
#include "common/PathHelpers.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/FileTree.h"
#include "tests/support/TestFolders.h"

namespace {

// Cases print as their names in failure messages.
template <typename Case>
    requires requires(const Case& c) { c.name; }
std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

const wchar_t kQuestion[] = L"There are old sync jobs created using Quoril 1.2, do you want to import it to this version?";

class StartUpApp : public CVastrelApp {
public:
    using CVastrelApp::OfferImportAtStart;
};

struct ImportOfferCase {
    const char* name;
    bool importSwitch;
    bool usedBefore;  // the data folder exists
    bool oldJobs;
    bool asked;
};

class ImportOffer : public testing::TestWithParam<ImportOfferCase> {
protected:
    ImportOffer()
    {
        m_folder = testsupport::NewScratchFolder(L"startup");
        m_appData = std::make_unique<testsupport::ScopedAppDataFolder>(m_folder + L"\\AppData");
    }
    ~ImportOffer() override
    {
        m_appData.reset();
        testsupport::RemoveTree(m_folder);
    }
    std::wstring m_folder;
    std::unique_ptr<testsupport::ScopedAppDataFolder> m_appData;
};

TEST_P(ImportOffer, IsMadeWhenOldJobsExistAndTheSwitchOrAFirstStartAsksForIt)
{
    const ImportOfferCase& c = GetParam();
    if (c.usedBefore) {
        ASSERT_TRUE(CreateFolderPath(GetDataFolder()).Succeeded());
    }
    if (c.oldJobs) {
        const std::wstring old = m_folder + L"\\AppData\\Ombrix\\Quoril 1.2\\Daily";
        ASSERT_TRUE(CreateFolderPath(old).Succeeded());
        testsupport::WriteFile(old + L"\\Daily.snc", 16, testsupport::UtcFileTime(2010, 1, 1));
    }
    StartUpApp app;
    app.m_hResDll = theApp.m_hResDll;
    app.m_cmdInfo.m_bImport = c.importSwitch;
    apptest::BoxRecorder boxes(IDNO);
    app.OfferImportAtStart();
    app.m_hResDll = nullptr;
    std::vector<apptest::ShownBox> shown = boxes.Boxes();

    // The next start without the switch is a later start, whatever was answered.
    StartUpApp nextStart;
    nextStart.m_hResDll = theApp.m_hResDll;
    apptest::BoxRecorder nextBoxes(IDNO);
    nextStart.OfferImportAtStart();
    nextStart.m_hResDll = nullptr;
    EXPECT_TRUE(nextBoxes.Boxes().empty()) << "a declined offer is not made again";

    if (!c.asked) {
        EXPECT_TRUE(shown.empty());
        return;
    }
    ASSERT_EQ(shown.size(), 1u) << "No imports nothing and says nothing more";
    EXPECT_EQ(std::wstring(shown[0].text.GetString()), kQuestion);
    EXPECT_EQ(shown[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ImportOffer,
    testing::Values(ImportOfferCase{"SwitchWithOldJobs", true, true, true, true},
                    ImportOfferCase{"FirstStartWithOldJobs", false, false, true, true},
                    ImportOfferCase{"LaterStartWithOldJobs", false, true, true, false},
                    ImportOfferCase{"SwitchWithoutOldJobs", true, true, false, false},
                    ImportOfferCase{"FirstStartWithoutOldJobs", false, false, false, false}),
    [](const testing::TestParamInfo<ImportOfferCase>& info) { return info.param.name; });

}  // namespace
