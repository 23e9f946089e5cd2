#pragma once
// Folders a test may use: the build's output folder and a fresh scratch folder of its own.
#include <string>

namespace testsupport {

// The folder of the running test program (build/out, beside Quoril.exe and resEn.dll).
std::wstring OutFolder();
// The running test program's own file.
std::wstring TestProgramPath();

// A new, empty folder for the calling test, under the test program's scratch folder
// (given by ctest) or the temporary folder. Names are unique across parallel runs.
std::wstring NewScratchFolder(const std::wstring& hint = L"t");

// Gives this test process a recycle bin of its own (Wine's freedesktop trash under a private
// XDG_DATA_HOME in the scratch folder), removed when the process ends, so that no test puts
// anything into or takes anything out of the bin of the user who runs the tests. Wine looks
// the bin up once, at the first deletion to it: this must come before that.
void UsePrivateRecycleBin();

// The files folder of this process's own recycle bin, as a Windows path.
std::wstring TrashFilesFolder();

// Deletes a folder tree, clearing read-only attributes first. Missing folders are fine.
void RemoveTree(const std::wstring& path);

}  // namespace testsupport
