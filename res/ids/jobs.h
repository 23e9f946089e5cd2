// Resource ids of the jobs area.
#pragma once
