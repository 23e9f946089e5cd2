#pragma once
// Folders a test may use: the build's output folder and a fresh scratch folder of its own.
#include <string>

namespace testsupport {

// The folder of the running test program (build/out, beside Quoril.exe and resEn.dll).
std::wstring OutFolder();

// A new, empty folder for the calling test, under the test program's scratch folder
// (given by ctest) or the temporary folder. Names are unique across parallel runs.
std::wstring NewScratchFolder(const std::wstring& hint = L"t");

// The recycle bin this test process uses under Wine (XDG_DATA_HOME/Trash/files), as a
// Windows path; created so that deletions to the recycle bin land there.
std::wstring TrashFilesFolder();

// Deletes a folder tree, clearing read-only attributes first. Missing folders are fine.
void RemoveTree(const std::wstring& path);

}  // namespace testsupport
