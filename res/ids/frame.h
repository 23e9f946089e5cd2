// Resource ids of the main frame (window layout, toolbar, status bar, menu and commands).
#pragma once

// ---- program: menu 128, accelerators 128, the template strings 128 and 129 ----
#define IDR_VIEW_TEMPLATE               129
#define ID_INDICATOR_PROGRESS           130     // status-bar pane 1, where the progress bar goes
#define IDB_TOOLBAR32                   160     // 32 bits with alpha
#define IDB_TOOLBAR24                   163     // 24 bits, magenta where the face colour goes
#define IDB_TOOLBAR24_HOT               164

#ifndef ID_APP_EXIT
#define ID_APP_EXIT                     0xE141
#endif
#ifndef AFX_IDS_IDLEMESSAGE
#define AFX_IDS_IDLEMESSAGE             0xE001
#endif

// ---- commands; their prompts are program strings of the same ids ----
#define ID_COMMAND_SYNC                 32775
#define ID_COMMAND_COMPARE              32776
#define ID_COMMAND_STOP                 32777
#define ID_JOB_EDIT                     32778
#define ID_JOB_DELETE                   32779
#define ID_JOB_DUPLICATE                32780   // prompt only; the frame offers no such command
#define ID_JOB_VIEW_REPORTS             32781
#define ID_JOB_NEW                      32782
#define ID_COMMAND_MAIN_WINDOW          32783
#define ID_HELP_TECHNICAL_SUPPORT       32794
#define ID_HELP_CHECK_FOR_UPDATES       32795
#define ID_HELP_HOME_PAGE               32797
#define ID_JOB_SCHEDULE                 32808

// ---- resource library: toolbar texts, questions ----
#define IDS_TOOLBAR_NEW                 140
#define IDS_TOOLBAR_EDIT                141
#define IDS_TOOLBAR_DELETE              142
#define IDS_TOOLBAR_SYNC                143
#define IDS_TOOLBAR_COMPARE             144
#define IDS_TOOLBAR_STOP                145
#define IDS_TOOLBAR_VIEW_REPORTS        146
#define IDS_TOOLBAR_MAIN_WINDOW         147
#define IDS_CONFIRM_DELETE_JOB          2508    // takes the job's name
#define IDS_OLD_RESULTS_QUESTION        25063   // takes the results' age
#define IDS_AGE_MINUTES                 25064
#define IDS_AGE_HOURS                   25065
