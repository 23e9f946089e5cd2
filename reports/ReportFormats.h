#pragma once
// Pieces of HTML and the order of the run log's sections, shared by the head and the sections.
#include "classlib/AfxString.h"

// The kinds of operation in the order their sections follow the head: copied, moved and
// overwritten (left, then right), files deleted, folders created, folders removed.
inline constexpr int kReportKindOrder[] = {128, 64, 8192, 4096, 512, 256, 1024, 2048, 4, 2, 8, 16};

// The text in the log's red type, as failures and failing statuses are shown.
CString RedText(const CString& text);
