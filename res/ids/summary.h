// Resource ids of the job summary view.
#pragma once
