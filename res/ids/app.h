// Resource ids of the app area.
#pragma once
