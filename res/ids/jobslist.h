// Resource ids of the jobs list view and the job list document.
#pragma once

// ---- resource library: the jobs list's column headings and its texts for missing dates ----
#define IDS_JOBS_COLUMN_NAME            101
#define IDS_JOBS_COLUMN_NEXT_RUN        102
#define IDS_JOBS_COLUMN_LAST_RUN        103
#define IDS_JOBS_COLUMN_STATUS          104
#define IDS_JOBS_NEVER_RUN              304     // last run of a job that has never run
#define IDS_JOBS_NOT_SCHEDULED          305     // next run of a job without a scheduled run
