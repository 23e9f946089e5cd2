// Resource ids of the schedule area.
#pragma once

// ---- failures of the Task Scheduler ----
#define IDS_ERR_LOGON_USER              2517
#define IDS_ERR_TASK_SCHEDULER          2520

// ---- scheduled tasks ----
// The comment of every task the program creates.
#define IDS_TASK_COMMENT                25067

// ---- the program's own descriptions of triggers ----
#define IDS_TRIGGER_ONCE                25110
#define IDS_TRIGGER_DAILY               25111
#define IDS_TRIGGER_DAILY_N             25112
#define IDS_TRIGGER_WEEKLY              25113
#define IDS_TRIGGER_WEEKLY_N            25114
#define IDS_TRIGGER_MONTHLY_DATE        25115
#define IDS_TRIGGER_MONTHLY_DOW         25116
#define IDS_TRIGGER_ON_IDLE             25117
#define IDS_TRIGGER_AT_SYSTEM_START     25118
#define IDS_TRIGGER_AT_LOGON            25119
// Five in a row: the first to the fourth and the last week of a month.
#define IDS_TRIGGER_WEEK_FIRST          25120
#define IDS_TRIGGER_WEEK_SECOND         25121
#define IDS_TRIGGER_WEEK_THIRD          25122
#define IDS_TRIGGER_WEEK_FOURTH         25123
#define IDS_TRIGGER_WEEK_LAST           25124
#define IDS_TRIGGER_EVERY_MONTH         25125
#define IDS_TRIGGER_LIST_SEPARATOR      25126
#define IDS_TRIGGER_UNKNOWN             25127

// ---- trigger panels of the new-task dialog and the month picker ----
#define IDD_SCHEDULE_ONCE               2204
#define IDD_SCHEDULE_IDLE               2205
#define IDD_SCHEDULE_WEEKLY             2206
#define IDD_SCHEDULE_MONTHLY            2207
#define IDD_SCHEDULE_AT_LOGON           2208
#define IDD_MONTH_LIST                  2222
#define IDD_SCHEDULE_DAILY              2238
#define IDS_ERR_NO_MONTH                2012
#define IDC_SCHED_MONTHS                2008
#define IDC_SCHED_ON_DAY                2016
#define IDC_SCHED_ON_WEEKDAY            2017
#define IDC_SCHED_NUMBER                2021
#define IDC_SCHED_NUMBER_SPIN           2022
#define IDC_SCHED_WEEK                  2023
#define IDC_SCHED_WEEKDAY               2024
#define IDC_SCHED_START_TIME            1041
#define IDC_SCHED_IDLE_MINUTES          1043
#define IDC_SCHED_IDLE_SPIN             1044
#define IDC_SCHED_DATE                  2255
#define IDC_SCHED_MONDAY                2257
#define IDC_SCHED_TUESDAY               2258
#define IDC_SCHED_WEDNESDAY             2259
#define IDC_SCHED_THURSDAY              2260
#define IDC_SCHED_FRIDAY                2261
#define IDC_SCHED_SATURDAY              2262
#define IDC_SCHED_SUNDAY                2263
#define IDC_SCHED_WEEKS                 2351
#define IDC_SCHED_WEEKS_SPIN            2352
#define IDC_MONTH_JANUARY               2261
#define IDC_MONTH_FEBRUARY              2262
#define IDC_MONTH_MARCH                 2263
#define IDC_MONTH_APRIL                 2264
#define IDC_MONTH_MAY                   2265
#define IDC_MONTH_JUNE                  2266
#define IDC_MONTH_JULY                  2268
#define IDC_MONTH_AUGUST                2269
#define IDC_MONTH_SEPTEMBER             2270
#define IDC_MONTH_OCTOBER               2271
#define IDC_MONTH_NOVEMBER              2272
#define IDC_MONTH_DECEMBER              2273

// ---- the task list, the new-task dialog and its advanced options ----
#define IDD_SCHEDULE_MAIN               134
#define IDD_SCHEDULE_ADVANCED           138
#define IDD_SCHEDULE_HOME               139
#define IDS_TASK_LIST_HEADER            280
#define IDS_ERR_NO_WEEKDAY              2011
#define IDS_ERR_NUMBER_RANGE            2513
#define IDS_ERR_CREATE_TASK             2519
#define IDC_SCHEDULE_DELETE             3
#define IDC_SCHEDULE_NEW                4
#define IDC_SCHEDULE_EDIT               1021
#define IDC_SCHEDULE_JOB_NAME           1022
#define IDC_SCHEDULE_TASKS              1034
#define IDC_SCHEDULE_FRAME              1037
#define IDC_SCHEDULE_KIND               1040
#define IDC_SCHEDULE_ADVANCED           1046
#define IDC_SCHEDULE_ACCOUNT            2192
#define IDC_SCHEDULE_PASSWORD           2193
#define IDC_ADV_NO_BATTERIES            2026
#define IDC_ADV_WAKE                    2027
#define IDC_ADV_POWER                   2264
#define IDC_ADV_SHUTDOWN                2342
#define IDC_ADV_STANDBY                 2022
#define IDC_ADV_HIBERNATE               2020
#define IDC_ADV_LOGOFF                  2021
// Seven in a row, in the order of the new-task dialog's kinds: daily, weekly, monthly, once,
// at system start, at logon, when idle.
#define IDS_SCHEDULE_KIND_DAILY         25130
#define IDS_SCHEDULE_KIND_WEEKLY        25131
#define IDS_SCHEDULE_KIND_MONTHLY       25132
#define IDS_SCHEDULE_KIND_ONCE          25133
#define IDS_SCHEDULE_KIND_AT_STARTUP    25134
#define IDS_SCHEDULE_KIND_AT_LOGON      25135
#define IDS_SCHEDULE_KIND_ON_IDLE       25136
