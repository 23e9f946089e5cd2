// Resource ids of the app area.
#pragma once

// ---- commands the application object handles ----
#ifndef ID_FILE_NEW
#define ID_FILE_NEW                     0xE100
#endif
#ifndef ID_FILE_OPEN
#define ID_FILE_OPEN                    0xE101
#endif
