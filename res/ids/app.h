// Resource ids of the app area.
#pragma once

// ---- commands the application object handles ----
#ifndef ID_FILE_NEW
#define ID_FILE_NEW                     0xE100
#endif
#ifndef ID_FILE_OPEN
// The guard lets the definition from MFC's afxres.h stand if that header came first; the value is
// the same there.
#define ID_FILE_OPEN                    0xE101
#endif
#ifndef ID_APP_ABOUT
#define ID_APP_ABOUT                    0xE140
#endif

// ---- dialogs whose templates belong to the program (res/program/dialogs.rc) ----
#ifndef IDC_STATIC
#define IDC_STATIC                      (-1)
#endif
#define IDD_ABOUTBOX                    100
#define IDB_ABOUT_PICTURE               156
#define IDC_ABOUT_HOME_PAGE             1018
#define IDC_ABOUT_SUPPORT               1019
// Control ids need to be unique only within one dialog: 1030 is also IDC_BRIEF_RIGHT_FILES below.
#define IDC_ABOUT_VERSION               1030

#define IDD_REPORTS                     131
#define IDC_REPORTS_VIEW                1021
#define IDC_REPORTS_TITLE               1022
#define IDC_REPORTS_LIST                1034
// 3 and 4 are also the values of the Windows ids IDABORT and IDRETRY, so a handler must not take
// them for those answers.
#define IDC_REPORTS_DELETE              3
#define IDC_REPORTS_DELETE_ALL          4

#define IDD_RUN_BRIEF                   159
#define IDC_BRIEF_STATUS_CAPTION        1023
#define IDC_BRIEF_STATUS                1024
#define IDC_BRIEF_SUMMARY_CAPTION       1025
// 1026 and 1027 are not used in this dialog's run of ids.
#define IDC_BRIEF_SHOW_REPORT           1028
#define IDC_BRIEF_LEFT_FILES            1029
#define IDC_BRIEF_RIGHT_FILES           1030
#define IDC_BRIEF_LEFT_FOLDERS          1031
#define IDC_BRIEF_RIGHT_FOLDERS         1032
#define IDC_BRIEF_COPIED_TO_LEFT        1033
#define IDC_BRIEF_SKIPPED_FILES         1034
#define IDC_BRIEF_DELETED_LEFT_FILES    1035
#define IDC_BRIEF_DELETED_RIGHT_FILES   1036
#define IDC_BRIEF_SYNC_STARTED          1037
#define IDC_BRIEF_SYNC_ENDED            1038
// The left and right counters have no fixed distance: copied is 1033 and 1039, moved 1040 and
// 1043, overwritten 1041 and 1042. Name each id instead of computing one from the other.
#define IDC_BRIEF_COPIED_TO_RIGHT       1039
#define IDC_BRIEF_MOVED_TO_LEFT         1040
#define IDC_BRIEF_OVERWRITTEN_LEFT      1041
#define IDC_BRIEF_OVERWRITTEN_RIGHT     1042
#define IDC_BRIEF_MOVED_TO_RIGHT        1043
#define IDC_BRIEF_CREATED_FOLDERS_LEFT  1044
#define IDC_BRIEF_REMOVED_FOLDERS_LEFT  1045
#define IDC_BRIEF_REMOVED_FOLDERS_RIGHT 1046
#define IDC_BRIEF_CREATED_FOLDERS_RIGHT 1047
#define IDC_BRIEF_SYNC_TIME             1048
