// Resource ids of the compare result view.
#pragma once
