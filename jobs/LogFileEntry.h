#pragma once
// One run log of a job: the run's start time read from the log's file name, that time as the
// user reads it, and the log's full path.
#include "classlib/AfxDateTime.h"
#include "classlib/AfxString.h"

class CLogFileEntry {
public:
    // Status invalid when the file name does not hold a valid date and time.
    COleDateTime m_dtRun;
    CString m_strRunTime;
    CString m_strFilePath;
};
