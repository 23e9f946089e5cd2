// Dialog templates and control ids of the controls tests.
#pragma once
#define IDD_CONTROLS_LABELS 9100
#define IDD_CONTROLS_LISTS 9101
#define IDC_LINK_LEFT 9110
#define IDC_LINK_RIGHT 9111
#define IDC_LINK_CENTER 9112
#define IDC_LINK_EMPTY 9113
#define IDC_URL_LABEL 9114
#define IDC_PATH_EDIT 9120
#define IDC_TIP_LIST 9121
