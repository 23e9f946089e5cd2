// Resource ids of the jobedit area.
#pragma once
