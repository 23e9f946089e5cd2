// The entry of every test program (built with -municode, so the runtime calls wmain).
#include <gtest/gtest.h>

#include "tests/support/TestFolders.h"

int wmain(int argc, wchar_t** argv)
{
    // Wine looks for the user's recycle bin once per process, at the first deletion, and
    // deletes for good from then on when it was missing: the test's own bin must exist first.
    testsupport::TrashFilesFolder();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
