// Resource ids of the compare result view.
#pragma once

// ---- program: the form and its controls ----
#define IDD_COMPARE_RESULT_FORM         104
#define IDC_COMPARE_RESULT_LIST         1002
#define IDC_COMPARE_LEFT_GROUP          1003
#define IDC_COMPARE_RIGHT_GROUP         1005
#define IDC_COMPARE_LEFT_PICTURE        1008
#define IDC_COMPARE_LEFT_FOLDERS        1010
#define IDC_COMPARE_LEFT_FILES          1011
#define IDC_COMPARE_RIGHT_PICTURE       1012
#define IDC_COMPARE_RIGHT_FOLDERS       1015
#define IDC_COMPARE_LEFT_FOLDERS_LABEL  1016
#define IDC_COMPARE_LEFT_FILES_LABEL    1017
#define IDC_COMPARE_RIGHT_FOLDERS_LABEL 1018
#define IDC_COMPARE_RIGHT_FILES_LABEL   1019
#define IDC_COMPARE_RIGHT_FILES         1020
#define IDC_COMPARE_LEFT_PATH           1031
#define IDC_COMPARE_RIGHT_PATH          1032
// The folder picture beside each path, 15 x 13 pixels, magenta shown transparent.
#define IDB_COMPARE_FOLDER              146

// ---- resource library: the state pictures, 70 x 16 pixels each ----
#define IDB_STATE_FOLDER_RIGHT_ONLY     115
#define IDB_STATE_LEFT_NEWER            116
#define IDB_STATE_FILE_LEFT_ONLY        117
#define IDB_STATE_FILE_RIGHT_ONLY       118
#define IDB_STATE_RIGHT_NEWER           119
#define IDB_STATE_FILE_SAME             120
#define IDB_STATE_SIZES_DIFFER          121
#define IDB_STATE_FOLDER_SAME           122
#define IDB_STATE_FOLDER_LEFT_ONLY      123

// ---- resource library: column headings, the action tip, the root-folder message ----
#define IDS_COMPARE_COLUMN_NAME         190
#define IDS_COMPARE_COLUMN_TIME         191
#define IDS_COMPARE_COLUMN_SIZE         192
#define IDS_COMPARE_COLUMN_SIGN         193
#define IDS_COMPARE_ACTION_TIP          303
// 370 + SYNC_ACTION, 0 to 12.
#define IDS_SYNC_ACTION_FIRST           370
#define IDS_COMPARE_ROOT_FAILED         2510
#define IDS_COMPARE_LEFT_ROOT_FAILED    2511
#define IDS_COMPARE_RIGHT_ROOT_FAILED   2512
