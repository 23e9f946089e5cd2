// Resource ids of the jobs list view and the job list document.
#pragma once
