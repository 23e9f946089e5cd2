// Resource ids of the job summary view.
#pragma once

// ---- program: the summary's background strip, 52 x 1600 pixels, 24 bits per pixel ----
#define IDB_SUMMARY_BACKGROUND          155

// ---- resource library: the summary's title, labels and headings ----
#define IDS_SUMMARY_NO_JOB              220
#define IDS_SUMMARY_TITLE               221
#define IDS_SUMMARY_NAME                222
#define IDS_SUMMARY_METHOD              223
#define IDS_SUMMARY_LEFT_FOLDER         225
#define IDS_SUMMARY_RIGHT_FOLDER        226
#define IDS_SUMMARY_STATUS              240
#define IDS_SUMMARY_FILTERS             241
#define IDS_SUMMARY_INCLUDE_FILES       242
#define IDS_SUMMARY_INCLUDE_FOLDERS     243
#define IDS_SUMMARY_EXCLUDE_FILES       244
#define IDS_SUMMARY_EXCLUDE_FOLDERS     245
#define IDS_SUMMARY_DATE_FILTER         255
#define IDS_SUMMARY_SIZE_FILTER         256
#define IDS_SUMMARY_LAST_EDIT           278
#define IDS_SUMMARY_OPTIONS             282
#define IDS_SUMMARY_SCHEDULED           287
