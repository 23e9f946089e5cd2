#pragma once
// The Linux side of a test program under Wine: the names Linux gives the test's paths, and Linux
// programs the test starts for what Wine cannot do itself (symbolic links, names Win32 refuses).
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// True when the program runs under Wine.
bool UnderWine();

// The Linux name (UTF-8) of a Windows path; empty where there is none.
std::string HostPath(const std::wstring& path);

// Starts a Linux program (by its Linux path) with its arguments, then waits until 'done' holds:
// Wine hands such a program over without a process to wait for or an exit code. False when it
// could not be started or 'done' did not come to hold within a minute.
bool RunOnHost(const std::string& program, const std::vector<std::string>& arguments,
               const std::function<bool()>& done);

}  // namespace testsupport
