// Resource ids of the jobedit area.
#pragma once

// ---- power options dialog ----
#define IDD_POWER_OPTIONS                   2239
// These five values are the same as those of the IDC_ADV_ power controls in schedule.h. The four
// actions do not form an unbroken run, so they cannot be walked as a range of ids.
#define IDC_POWER_PERFORM_ACTION            2264
#define IDC_POWER_SHUT_DOWN                 2342
#define IDC_POWER_STAND_BY                  2022
#define IDC_POWER_HIBERNATE                 2020
#define IDC_POWER_LOG_OFF                   2021

// ---- filter dialog ----
#define IDD_JOB_FILTER                      106
#define IDC_FILTER_INCLUDE_FILES            1022
#define IDC_FILTER_EXCLUDE_FILES            1023
#define IDC_FILTER_INCLUDE_FOLDERS          1024
#define IDC_FILTER_EXCLUDE_FOLDERS          1025
#define IDC_FILTER_DATE_GROUP               1026
#define IDC_FILTER_DATE1                    1027
#define IDC_FILTER_TIME1                    1028
// The second bound's date and time lie 4 above the first's: 1027 and 1031, 1028 and 1032.
#define IDC_FILTER_DATE_MODE                1029
#define IDC_FILTER_DATE_BOUND2_LABEL        1030
#define IDC_FILTER_DATE2                    1031
#define IDC_FILTER_TIME2                    1032
// The size controls do not follow the date pattern: the second size is 9 above the first, the
// second unit 2 above. Code shared by both groups needs the ids passed in.
#define IDC_FILTER_SIZE1                    1033
#define IDC_FILTER_SIZE_GROUP               1034
#define IDC_FILTER_SIZE_MODE                1037
#define IDC_FILTER_SIZE_BOUND2_LABEL        1038
#define IDC_FILTER_SIZE_UNIT1               1041
#define IDC_FILTER_SIZE2                    1042
#define IDC_FILTER_SIZE_UNIT2               1043
// Modes of a date or size bound, in FILTER_MODE order (the units are the jobs area's 180 to 183).
#define IDS_FILTER_MODE_LESS                170
// The three texts run from 170 to 172 without a gap, so one can be reached as the first id plus an
// offset; keep them consecutive.
#define IDS_FILTER_MODE_GREATER             171
#define IDS_FILTER_MODE_BETWEEN             172
// These continue the wizard's messages 2500 to 2504 below. 2508 is already taken in frame.h, so a
// new message cannot simply follow on.
#define IDS_ERR_FILTER_SAME_DATES           2505
#define IDS_ERR_FILTER_SIZE_ORDER           2506
#define IDS_ERR_FILTER_SIZE_MISSING         2507

// ---- job wizard ----
#define IDS_JOB_WIZARD_CAPTION              155
#define IDS_BROWSE_LEFT_FOLDER              156
#define IDS_BROWSE_RIGHT_FOLDER             157
// Two-way rules, in SYNC_METHOD order 0 to 4.
#define IDS_TWO_WAY_RULE_COPY_MISSING       160
// Rule 3, for example, is 160 + 3 = 163, smaller wins. The IDS_METHOD_ texts in jobs.h stand in
// another order, with larger before smaller and copy missing last, so the same offset does not fit
// them.
#define IDS_TWO_WAY_RULE_NEWER_WINS         161
#define IDS_TWO_WAY_RULE_OLDER_WINS         162
#define IDS_TWO_WAY_RULE_SMALLER_WINS       163
#define IDS_TWO_WAY_RULE_LARGER_WINS        164
#define IDS_ERR_JOB_NAME_CHARACTERS         2500
#define IDS_ERR_JOB_NAME_EMPTY              2501
#define IDS_ERR_FOLDER_EMPTY                2502
#define IDS_ERR_FOLDERS_NESTED              2503
#define IDS_ERR_JOB_NAME_TAKEN              2504
// Bitmaps and strings are numbered separately, so 126 can also be a job status text in jobs.h.
#define IDB_WIZARD_IMAGE                    126
#define IDD_WIZARD_JOB_NAME                 107
#define IDD_WIZARD_LEFT_FOLDER              108
#define IDD_WIZARD_RIGHT_FOLDER             109
#define IDD_WIZARD_JOB_METHOD               110
#define IDD_WIZARD_JOB_OPTIONS              111
#define IDC_WIZARD_SUB_FOLDERS              1002
#define IDC_WIZARD_BROWSE                   1003
#define IDC_WIZARD_MIRROR                   1004
#define IDC_WIZARD_JOB_NAME                 1005
// There is one folder id and one browse id for two folder pages, which works because each page is
// a dialog of its own.
#define IDC_WIZARD_FOLDER                   1006
// The three directions are consecutive and in the same order as the IDS_METHOD_KIND_ texts 227 to
// 229 in jobs.h.
#define IDC_WIZARD_LEFT_TO_RIGHT            1008
#define IDC_WIZARD_RIGHT_TO_LEFT            1009
#define IDC_WIZARD_BOTH_WAYS                1010
#define IDC_WIZARD_RULE                     1013
#define IDC_WIZARD_RULE_LABEL               1015
#define IDC_WIZARD_FILTERS                  1017
#define IDC_WIZARD_RECYCLE_BIN              1018
#define IDC_WIZARD_POWER_OPTIONS            1019
#define IDC_WIZARD_PICTURE                  1047
#define IDC_WIZARD_LOG_ALL                  1048
#define IDC_WIZARD_LOG_ERRORS               1049
// A bitmap resource, not a control, although it ends the list of control ids.
#define IDB_WIZARD_OPTIONS_PICTURE          127
