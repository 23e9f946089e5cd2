// Resource ids of the jobedit area.
#pragma once

// ---- power options dialog ----
#define IDD_POWER_OPTIONS                   2239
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
#define IDC_FILTER_DATE_MODE                1029
#define IDC_FILTER_DATE_BOUND2_LABEL        1030
#define IDC_FILTER_DATE2                    1031
#define IDC_FILTER_TIME2                    1032
#define IDC_FILTER_SIZE1                    1033
#define IDC_FILTER_SIZE_GROUP               1034
#define IDC_FILTER_SIZE_MODE                1037
#define IDC_FILTER_SIZE_BOUND2_LABEL        1038
#define IDC_FILTER_SIZE_UNIT1               1041
#define IDC_FILTER_SIZE2                    1042
#define IDC_FILTER_SIZE_UNIT2               1043
// Modes of a date or size bound, in FILTER_MODE order (the units are the jobs area's 180 to 183).
#define IDS_FILTER_MODE_LESS                170
#define IDS_FILTER_MODE_GREATER             171
#define IDS_FILTER_MODE_BETWEEN             172
#define IDS_ERR_FILTER_SAME_DATES           2505
#define IDS_ERR_FILTER_SIZE_ORDER           2506
#define IDS_ERR_FILTER_SIZE_MISSING         2507
