// Resource ids of the main frame (window layout, toolbar, status bar, menu and commands).
#pragma once
