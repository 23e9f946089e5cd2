// Resource ids of the reports area.
#pragma once

// ---- run log templates (HTML resources of the resource library, UTF-16 text)
#define IDR_HTML_REPORT                 128     // head of every run log
#define IDR_HTML_FILE_SECTION           129     // time, source, target, result
#define IDR_HTML_PATH_SECTION           130     // time, path, result
#define IDR_HTML_SKIPPED_FOLDERS        133     // folder, reason

// ---- run log texts
#define IDS_ELAPSED_TIME_FORMAT         258
#define IDS_LB_J_I_COPIED_TO_LEFT       259
#define IDS_LB_J_I_COPIED_TO_RIGHT      260
#define IDS_LB_J_I_DELETED_LEFT_FILES   261
#define IDS_LB_J_I_DELETED_RIGHT_FILES  262
#define IDS_LB_J_I_MOVED_FILES_TO_LEFT  263
#define IDS_LB_J_I_MOVED_FILES_TO_RIGHT 264
#define IDS_LB_J_I_FILE_OVERWRITTEN_TO_LEFT  265
#define IDS_LB_J_I_FILE_OVERWRITTEN_TO_RIGHT 266
#define IDS_LB_J_I_CREATED_FOLDER_ON_LEFT    267
#define IDS_LB_J_I_CREATED_FOLDER_ON_RIGHT   268
#define IDS_LB_J_I_DELETED_LEFT_FOLDER       269
#define IDS_LB_J_I_DELETED_RIGHT_FOLDER      270
#define IDS_REPORT_SECTION_COUNT        271
#define IDS_REPORT_SECTION_EMPTY        273
#define IDS_REPORT_OPERATION_DONE       275
#define IDS_REPORT_OPERATION_FAILED     276
#define IDS_REPORT_SKIPPED_FOLDERS      279
#define IDS_YES                         300
#define IDS_NO                          301
#define IDS_NOT_SET                     302

// ---- run log errors
#define IDS_ERR_REPORT_TEMPLATE         2006
#define IDS_ERR_REPORT_WRITE            2007

// ---- the reports dialog
#define IDS_REPORTS_COLUMN_RUN          277
#define IDS_ERR_DELETE_REPORT           2008
