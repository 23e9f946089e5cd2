// Resource ids of the common area.
#pragma once

// ---- product ----
// The product's name (also the last folder of the data folder) and the stem of the names of
// the program's scheduled tasks.
#define IDS_PRODUCT_NAME                25068
#define IDS_TASK_NAME_PREFIX            25069

// ---- failures of the common services ----
#define IDS_ERR_CREATE_FOLDER           2003
