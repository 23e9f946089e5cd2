// The entry of every test program (built with -municode, so the runtime calls wmain).
#include <gtest/gtest.h>

#include "tests/support/TestFolders.h"

int wmain(int argc, wchar_t** argv)
{
    testsupport::UsePrivateRecycleBin();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
