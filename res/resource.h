// Resource ids shared by the program (Quoril.rc) and the resource library (resEn.rc).
// Each area keeps its ids in a header of its own under res/ids/; the values are fixed where
// other code, stored files or the resource library rely on them.
#pragma once

// ---- program: version and application ----
#define IDR_MAINFRAME                   128
#define AFX_IDS_APP_TITLE               0xE000

#include "ids/common.h"
#include "ids/jobs.h"
#include "ids/engine.h"
#include "ids/reports.h"
#include "ids/schedule.h"
#include "ids/controls.h"
#include "ids/app.h"
#include "ids/frame.h"
#include "ids/jobslist.h"
#include "ids/summary.h"
#include "ids/compareview.h"
#include "ids/jobedit.h"
