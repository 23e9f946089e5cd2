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
