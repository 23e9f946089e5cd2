// Texts of the resource library: single strings, lists of ids, the application's cache, text
// widths and the scope that makes the library the current resource module.
#include <gtest/gtest.h>
#include <windows.h>

#include <thread>
#include <vector>

#include "classlib/AfxResource.h"
#include "common/ResStrings.h"
#include "common/ResourceHandleGuard.h"
#include "res/resource.h"
#include "tests/support/TestApp.h"

using testsupport::TestApp;

namespace {

// Loads texts by several routes and checks that they agree: directly as CString or std::wstring,
// as a range into a vector, and through the cache of the application object. The cache tests share
// the one TestApp() and read its count of loads per id, so a test that counts needs an id not yet
// asked for through the cache. Tests that change m_hResDll or the current resource handle put the
// old value back, because later tests use both.
TEST(ResourceStrings, LoadsFromTheResourceLibrary)
{
    EXPECT_STREQ(LoadResString(IDS_PRODUCT_NAME), L"Quoril");
    EXPECT_EQ(LoadResStringW(IDS_PRODUCT_NAME), L"Quoril");
    EXPECT_STREQ(LoadProductString(false), L"Quoril");
    EXPECT_STREQ(LoadProductString(true), LoadResString(IDS_TASK_NAME_PREFIX));
    // Two missing strings would also compare equal, so the line above proves nothing unless the
    // text is not empty.
    EXPECT_FALSE(LoadProductString(true).IsEmpty());
}

TEST(ResourceStrings, MissingStringIsEmpty)
{
    EXPECT_STREQ(LoadResString(64021), L"");
    EXPECT_EQ(LoadResStringW(64021), L"");
}

TEST(ResourceStrings, LoadsFromTheLibraryAndNotFromTheCurrentResourceModule)
{
    // The program's own module has no such strings; a load that went through the current
    // resource module would find nothing.
    HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(GetModuleHandleW(nullptr));
    CString text = LoadResString(IDS_PRODUCT_NAME);
    AfxSetResourceHandle(previous);
    EXPECT_STREQ(text, L"Quoril");
}

TEST(ResourceStrings, VectorReceivesEveryIdOfTheRangeInOrder)
{
    std::vector<std::wstring> texts{L"kept"};
    LoadResStringsToVector(IDS_PRODUCT_NAME, IDS_TASK_NAME_PREFIX, texts);
    // Loading appends and both ends of the range are included: one kept entry plus two ids makes
    // 3. This also requires the two ids to be consecutive. The assertion stops the test before a
    // short vector is indexed.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], L"kept");
    EXPECT_EQ(texts[1], LoadResStringW(IDS_PRODUCT_NAME));
    EXPECT_EQ(texts[2], LoadResStringW(IDS_TASK_NAME_PREFIX));

    std::vector<std::wstring> missing;
    // Missing ids still get an entry, so the position in the vector keeps matching the id.
    LoadResStringsToVector(64030, 64032, missing);
    EXPECT_EQ(missing, (std::vector<std::wstring>{L"", L"", L""}));

    std::vector<std::wstring> none;
    // A first id above the last is an empty range, not an error.
    LoadResStringsToVector(5, 4, none);
    EXPECT_TRUE(none.empty());
}

TEST(ResourceStringCache, MissingIdIsCachedEmptyAndLoadedOnce)
{
    const UINT id = 64040;
    ASSERT_EQ(TestApp().CacheLoads(id), 0);
    EXPECT_STREQ(TestApp().GetResString(id), L"");
    EXPECT_STREQ(TestApp().GetResString(id), L"");
    // An empty text must count as cached; if it were taken for "not loaded yet", the second
    // request would make this 2.
    EXPECT_EQ(TestApp().CacheLoads(id), 1);
}

TEST(ResourceStringCache, CachedTextNoLongerNeedsTheLibrary)
{
    EXPECT_STREQ(TestApp().GetResString(IDS_PRODUCT_NAME), L"Quoril");
    HMODULE library = TestApp().m_hResDll;
    // Without the library handle a fresh load has nothing to read from, so the second answer can
    // only come from the cache.
    TestApp().m_hResDll = nullptr;
    CString again = TestApp().GetResString(IDS_PRODUCT_NAME);
    TestApp().m_hResDll = library;
    EXPECT_STREQ(again, L"Quoril");
}

TEST(ResourceStringCache, TwoThreadsAskingAtOnceLoadTheIdOnce)
{
    const UINT id = IDS_ERR_CREATE_FOLDER;
    ASSERT_EQ(TestApp().CacheLoads(id), 0);
    // Makes the load slow enough for the second thread to ask while the first is still loading.
    TestApp().m_nSlowLoadMs = 200;
    // Manual reset, so one SetEvent releases both threads. An auto-reset event would wake one and
    // leave the other, and its join, waiting forever.
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CString first, second;
    std::thread a([&] {
        WaitForSingleObject(go, INFINITE);
        first = TestApp().GetResString(id);
    });
    std::thread b([&] {
        WaitForSingleObject(go, INFINITE);
        second = TestApp().GetResString(id);
    });
    SetEvent(go);
    // Both strings are written by the threads without a lock, so they may be read only after the
    // joins.
    a.join();
    b.join();
    TestApp().m_nSlowLoadMs = 0;
    CloseHandle(go);
    EXPECT_EQ(TestApp().CacheLoads(id), 1);
    EXPECT_STREQ(first, LoadResString(id));
    EXPECT_STREQ(second, LoadResString(id));
    EXPECT_FALSE(first.IsEmpty());
}

TEST(ResourceHandleGuard, MakesTheModuleCurrentForItsScope)
{
    HINSTANCE before = AfxGetResourceHandle();
    {
        CResourceHandleGuard guard(TestApp().m_hResDll);
        EXPECT_EQ(AfxGetResourceHandle(), TestApp().m_hResDll);
    }
    EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST(ResourceHandleGuard, RestoresOnceAndNullChangesNothing)
{
    HINSTANCE before = AfxGetResourceHandle();
    {
        CResourceHandleGuard guard(TestApp().m_hResDll);
        // Puts the handle back early; the destructor at the end of the scope must then do nothing.
        guard.Restore();
        EXPECT_EQ(AfxGetResourceHandle(), before);
        // Whatever is current now stays current: the guard has nothing left to restore.
        AfxSetResourceHandle(TestApp().m_hResDll);
    }
    EXPECT_EQ(AfxGetResourceHandle(), TestApp().m_hResDll);
    AfxSetResourceHandle(before);
    {
        // A guard given null neither sets the handle nor restores it, so the change made inside
        // the scope survives its end.
        CResourceHandleGuard none(nullptr);
        EXPECT_EQ(AfxGetResourceHandle(), before);
        AfxSetResourceHandle(TestApp().m_hResDll);
    }
    EXPECT_EQ(AfxGetResourceHandle(), TestApp().m_hResDll);
    AfxSetResourceHandle(before);
}

}  // namespace
