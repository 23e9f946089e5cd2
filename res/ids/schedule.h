// Resource ids of the schedule area.
#pragma once
