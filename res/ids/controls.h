// Resource ids of the controls area.
#pragma once
