#pragma once
// Pieces of HTML and the order of the run log's sections, shared by the head and the sections.
#include "classlib/AfxString.h"
#include "engine/SyncLogEntry.h"

// The kinds of operation in the order their sections follow the head: copied, moved and
// overwritten (left, then right), files deleted, folders created, folders removed.
inline constexpr int kReportKindOrder[] = {
    LOG_COPIED_TO_LEFT,      LOG_COPIED_TO_RIGHT,      LOG_MOVED_TO_LEFT,       LOG_MOVED_TO_RIGHT,
    LOG_OVERWRITTEN_LEFT,    LOG_OVERWRITTEN_RIGHT,    LOG_LEFT_FILE_DELETED,   LOG_RIGHT_FILE_DELETED,
    LOG_FOLDER_CREATED_LEFT, LOG_FOLDER_CREATED_RIGHT, LOG_LEFT_FOLDER_REMOVED, LOG_RIGHT_FOLDER_REMOVED,
};

// The text in the log's red type, as failures and failing statuses are shown.
CString RedText(const CString& text);

// A name, path, mask, time or message as HTML text, so that a browser shows it as written
// and never reads it as markup.
CString HtmlText(const CString& text);
