// Resource ids of the reports area.
#pragma once
