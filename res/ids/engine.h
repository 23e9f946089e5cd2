// Resource ids of the engine area.
#pragma once
