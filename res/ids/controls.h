// Resource ids of the controls area.
#pragma once

// The browse buttons' folder picture; magenta is transparent.
#define IDB_BROWSE_FOLDER 105
