#pragma once
// The description of one trigger of a task: the Task Scheduler's own, or, where the Task
// Scheduler has none (Wine), one made from the trigger's data with the program's wording.
#include <windows.h>
#include <mstask.h>

#include "classlib/AfxString.h"

// The text of trigger 'index' of the task; the failure of the Task Scheduler when neither
// its text nor the trigger's data can be had.
HRESULT GetTaskTriggerText(ITask* task, WORD index, CString& text);
// The program's own description of a trigger.
CString FormatTriggerText(const TASK_TRIGGER& trigger);
