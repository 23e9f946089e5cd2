// Resource ids of the common area.
#pragma once
