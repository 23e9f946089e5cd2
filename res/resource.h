// Resource ids shared by the program (Quoril.rc) and the resource library (resEn.rc).
// Each area keeps its ids in a section of its own; the values are fixed where other code,
// stored files or the resource library rely on them.
#pragma once

// ---- program: version and application ----
#define IDR_MAINFRAME                   128
#define AFX_IDS_APP_TITLE               0xE000

// ---- resource library: common ----
#define IDS_PRODUCT_NAME                1000
