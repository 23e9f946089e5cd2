// Resource ids of the jobs area.
#pragma once

// ---- the job file ----
#define IDS_ERR_SAVE_JOB_FILE               2001
#define IDS_ERR_LOAD_JOB_FILE               2002
#define IDS_ERR_READ_JOB_FILE               2009
#define IDS_ERR_WRITE_JOB_FILE              2010

// ---- job store and job texts ----
// Status of a job's last run as the jobs list shows it (id 125 is not used).
#define IDS_JOB_STATUS_NEVER_RUN            120
#define IDS_JOB_STATUS_ROOT_NOT_LISTED      121
#define IDS_JOB_STATUS_SYNCHRONISED         122
#define IDS_JOB_STATUS_STOPPED              123
#define IDS_JOB_STATUS_FAILURES             124
#define IDS_JOB_STATUS_UNATTENDED           126
#define IDS_JOB_STATUS_UNATTENDED_FAILURES  127
// Units of a size bound, in SIZE_UNIT order.
#define IDS_SIZE_UNIT_BYTES                 180
#define IDS_SIZE_UNIT_KB                    181
#define IDS_SIZE_UNIT_MB                    182
#define IDS_SIZE_UNIT_GB                    183
#define IDS_SUBFOLDERS_INCLUDED             224
#define IDS_METHOD_KIND_LEFT_TO_RIGHT       227
#define IDS_METHOD_KIND_RIGHT_TO_LEFT       228
#define IDS_METHOD_KIND_TWO_WAY             229
#define IDS_METHOD_MIRROR_RIGHT             230
#define IDS_METHOD_MIRROR_LEFT              231
#define IDS_METHOD_NEWER_WINS               232
#define IDS_METHOD_OLDER_WINS               233
#define IDS_METHOD_LARGER_WINS              234
#define IDS_METHOD_SMALLER_WINS             235
#define IDS_METHOD_COPY_MISSING             236
#define IDS_SUBFOLDERS_EXCLUDED             237
#define IDS_DELETE_TO_RECYCLE_BIN           246
#define IDS_DELETE_FOR_GOOD                 247
#define IDS_LOG_EVERY_OPERATION             248
#define IDS_DATE_FILTER_BETWEEN             250
#define IDS_DATE_FILTER_BEFORE              251
#define IDS_DATE_FILTER_AFTER               252
#define IDS_SIZE_FILTER_SMALLER             253
#define IDS_SIZE_FILTER_LARGER              254
#define IDS_SIZE_FILTER_BETWEEN             257
#define IDS_LOG_ERRORS_ONLY                 281
#define IDS_POWER_SHUT_DOWN                 283
#define IDS_POWER_HIBERNATE                 284
#define IDS_POWER_LOG_OFF                   285
#define IDS_POWER_STAND_BY                  286
// Failures of the job store.
#define IDS_ERR_DELETE_JOB_FOLDER           2004
#define IDS_ERR_RENAME_JOB_FOLDER           2005
#define IDS_ERR_RENAME_JOB_TASKS            2521
#define IDS_ERR_DELETE_JOB_TASKS            2522    // takes the job's name
// Status of a run as the run log and the run summary show it (id 25055 is not used).
#define IDS_RUN_STATUS_SYNCHRONISED         25050
#define IDS_RUN_STATUS_NEVER_RUN            25051
#define IDS_RUN_STATUS_ROOT_NOT_LISTED      25052
#define IDS_RUN_STATUS_STOPPED              25053
#define IDS_RUN_STATUS_FAILURES             25054
#define IDS_RUN_STATUS_UNATTENDED           25056
#define IDS_RUN_STATUS_UNATTENDED_FAILURES  25057
