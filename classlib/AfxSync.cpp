// The synchronisation classes are defined in their header.
#include "classlib/AfxSync.h"
