// Resource ids of the mainwnd area.
#pragma once
