// Resource ids of the jobedit area.
#pragma once

// ---- power options dialog ----
#define IDD_POWER_OPTIONS                   2239
#define IDC_POWER_PERFORM_ACTION            2264
#define IDC_POWER_SHUT_DOWN                 2342
#define IDC_POWER_STAND_BY                  2022
#define IDC_POWER_HIBERNATE                 2020
#define IDC_POWER_LOG_OFF                   2021
