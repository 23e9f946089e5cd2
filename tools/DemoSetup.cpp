// The sample job of "make demo": two generated folder trees and a job on them, saved through
// the job record's own save into the data folder Quoril.exe reads; afterwards the job file
// read back with the run's result.
//   DemoSetup make <folder> <job name>   makes <folder>\Left and <folder>\Right and the job
//   DemoSetup show <job name>            prints the job's status, last run and newest run log
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchApp.h"
#include "common/PathHelpers.h"
#include "jobs/Settings.h"

namespace {

// The resource library beside the program, as the program's start-up loads it.
CBenchApp theApp;

// A small fixed generator, so every demo starts from the same trees.
struct Random {
    uint32_t state;
    // Advances the state modulo 2^32 and returns its upper 24 bits. The low bits of such a
    // generator repeat after very few steps, which would show in the small remainders the callers
    // take.
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// Gives a UTC time in March 2025, counted from the 1st: Time(0, 8) is 1 March 08:00 and Time(5,
// 17) is 6 March 17:00. dayOffset has to stay within 0 to 30, or the conversion fails and the
// result is zero. The day of the week is left at 0 because SystemTimeToFileTime ignores it.
FILETIME Time(int dayOffset, int hour)
{
    SYSTEMTIME st{2025, 3, 0, static_cast<WORD>(1 + dayOffset), static_cast<WORD>(hour), 0, 0, 0};
    FILETIME ft{};
    SystemTimeToFileTime(&st, &ft);
    return ft;
}

// Replaces an existing file and returns true only if the whole content and the time were set.
bool WriteDemoFile(const std::wstring& path, const std::string& content, FILETIME time)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // The time is set after the data, since writing would update it again. Only the last write
    // time is given; the creation and access times are left to the system.
    bool ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
              written == content.size() && SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
    return ok;
}

// Builds a header line with the name and version, then pads it with random letters to a size of
// 200 to 6199 bytes. The version in the header makes two versions of a file differ even if their
// sizes happen to match. Names are narrowed character by character, so they have to be plain
// ASCII.
std::string Content(Random& rng, const std::wstring& name, int version)
{
    std::string text = "Quoril demo file ";
    text.append(name.begin(), name.end());
    text += " version " + std::to_string(version) + "\n";
    const size_t size = 200 + rng.Next() % 6000;
    while (text.size() < size)
        text.push_back(static_cast<char>('a' + rng.Next() % 26));
    return text;
}

// What each generated file is on the two sides.
enum class Kind { Same, NewerLeft, NewerRight, LeftOnly, RightOnly };

// Creates the trees first and saves the job last, so a failed write in the main loop ends with 1
// before any job exists. The given folder must already be there, because only the levels below it
// are created.
int Make(const std::wstring& folder, const std::wstring& jobName)
{
    const std::wstring left = folder + L"\\Left", right = folder + L"\\Right";
    // Parents come before their subfolders, as CreateDirectoryW makes a single level; the empty
    // entry stands for Left or Right itself.
    const wchar_t* const folders[] = {L"", L"\\Documents", L"\\Documents\\Letters", L"\\Pictures", L"\\Projects",
                                      L"\\Projects\\Alpha", L"\\Projects\\Beta"};
    // The fixed seed, together with the fixed order of the draws below, gives the same kinds,
    // sizes and contents on every run. An added or moved draw changes everything generated after
    // it.
    Random rng{4266};
    // Indexed by Kind, so the order of that enum has to match the order of the figures printed at
    // the end.
    int counts[5] = {};
    for (const std::wstring& root : {left, right})
        for (const wchar_t* sub : folders)
            CreateDirectoryW((root + sub).c_str(), nullptr);
    // A folder with files on one side only, on each side.
    CreateDirectoryW((left + L"\\Only left").c_str(), nullptr);
    CreateDirectoryW((right + L"\\Only right").c_str(), nullptr);
    // The two sides use the same file names but different folders, so no file here has a
    // counterpart, and each pass counts once for either side.
    for (int i = 0; i < 12; ++i) {
        const std::wstring name = L"\\note" + std::to_wstring(i) + L".txt";
        WriteDemoFile(left + L"\\Only left" + name, Content(rng, name, 1), Time(2, 9));
        WriteDemoFile(right + L"\\Only right" + name, Content(rng, name, 1), Time(2, 9));
        ++counts[static_cast<int>(Kind::LeftOnly)];
        ++counts[static_cast<int>(Kind::RightOnly)];
    }
    for (const wchar_t* sub : folders) {
        for (int i = 0; i < 45; ++i) {
            const std::wstring name = std::wstring(sub) + L"\\file" + std::to_wstring(i) + L".dat";
            // Of the 20 values, 0 to 12 mean the same on both sides, 13 and 14 newer left, 15 and
            // 16 newer right, 17 and 18 left only, and 19 right only.
            const uint32_t pick = rng.Next() % 20;
            const Kind kind = pick < 13 ? Kind::Same
                              : pick < 15 ? Kind::NewerLeft
                              : pick < 17 ? Kind::NewerRight
                              : pick < 19 ? Kind::LeftOnly
                                          : Kind::RightOnly;
            ++counts[static_cast<int>(kind)];
            // Both versions are generated whatever the kind, in separate statements so that the
            // order of the draws is fixed. A one-sided or unchanged file simply leaves the second
            // one unused.
            const std::string base = Content(rng, name, 1);
            const std::string changed = Content(rng, name, 2);
            // The changed version is dated more than five days after the base, which leaves no
            // doubt about which side is newer.
            const FILETIME old = Time(0, 8), newer = Time(5, 17);
            bool ok = true;
            switch (kind) {
            case Kind::Same:
                ok = WriteDemoFile(left + name, base, old) && WriteDemoFile(right + name, base, old);
                break;
            case Kind::NewerLeft:
                ok = WriteDemoFile(left + name, changed, newer) && WriteDemoFile(right + name, base, old);
                break;
            case Kind::NewerRight:
                ok = WriteDemoFile(left + name, base, old) && WriteDemoFile(right + name, changed, newer);
                break;
            case Kind::LeftOnly:
                ok = WriteDemoFile(left + name, base, old);
                break;
            case Kind::RightOnly:
                ok = WriteDemoFile(right + name, base, old);
                break;
            }
            if (!ok) {
                fwprintf(stderr, L"DemoSetup: cannot write %ls (error %lu)\n", name.c_str(), GetLastError());
                return 1;
            }
        }
    }

    CSettings job;
    job.m_strName = jobName;
    job.m_strLeftFolder = left;
    job.m_strRightFolder = right;
    job.m_bSubFolders = true;
    job.m_nMethod = 1;  // both ways, the newer file wins
    // One reading of the clock serves both fields, so a new job has equal creation and change
    // times.
    job.m_dtCreated = job.m_dtModified = COleDateTime::GetCurrentTime();
    const CErrorInfo saved = job.Save();
    if (!saved.Succeeded()) {
        fwprintf(stderr, L"DemoSetup: the job could not be saved: %ls\n", saved.m_szMessage);
        return 1;
    }
    wprintf(L"sample trees: %ls and %ls\n", left.c_str(), right.c_str());
    wprintf(L"  %d files the same on both sides, %d newer on the left, %d newer on the right,\n"
            L"  %d on the left only, %d on the right only\n",
            counts[0], counts[1], counts[2], counts[3], counts[4]);
    wprintf(L"job file: %ls\\%ls\\%ls\n", GetDataFolder().c_str(), jobName.c_str(), CSettings::kFileName);
    return 0;
}

// Reads the job from the path that Make prints and ends with 1 if the job file or a run log is
// missing. Status and last run are printed before the log search, so they appear even when there
// is no log.
int Show(const std::wstring& jobName)
{
    const std::wstring jobFolder = GetDataFolder() + L"\\" + jobName;
    CSettings job;
    const CErrorInfo loaded = job.Load(jobFolder + L"\\" + CSettings::kFileName);
    if (!loaded.Succeeded()) {
        fwprintf(stderr, L"DemoSetup: the job file could not be read: %ls\n", loaded.m_szMessage);
        return 1;
    }
    const CString status = GetVastrelApp()->GetResString(CSettings::GetStatusTextId(job.m_nStatus, true));
    wprintf(L"job status: %d (%ls)\n", job.m_nStatus, status.GetString());
    wprintf(L"last run: %ls\n", job.m_dtLastRun.Format(L"%Y-%m-%d %H:%M:%S").GetString());
    // The log names sort as their times do: the last one is the newest.
    std::wstring newest;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((jobFolder + L"\\Logs\\*.htm").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // The search promises no order, so the greatest name is kept; the empty start value is
            // less than any file name.
            if (newest < data.cFileName)
                newest = data.cFileName;
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    // Covers both a missing Logs folder and one without a matching file.
    if (newest.empty()) {
        fwprintf(stderr, L"DemoSetup: the run wrote no log\n");
        return 1;
    }
    wprintf(L"run log: %ls\\Logs\\%ls\n", jobFolder.c_str(), newest.c_str());
    return 0;
}

}  // namespace

// Returns 0 on success, 1 when the command failed and 2 for wrong usage. The argument count
// includes the program name and must match exactly, so a job name with spaces has to be quoted.
int wmain(int argc, wchar_t** argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"make" && argc == 4)
        return Make(argv[2], argv[3]);
    if (command == L"show" && argc == 3)
        return Show(argv[2]);
    fwprintf(stderr, L"usage: DemoSetup make <folder> <job name> | DemoSetup show <job name>\n");
    return 2;
}
