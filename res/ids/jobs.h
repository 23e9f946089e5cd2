// Resource ids of the jobs area.
#pragma once

// ---- the job file ----
#define IDS_ERR_SAVE_JOB_FILE               2001
#define IDS_ERR_LOAD_JOB_FILE               2002
#define IDS_ERR_READ_JOB_FILE               2009
#define IDS_ERR_WRITE_JOB_FILE              2010
