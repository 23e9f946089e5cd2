#include "common/ResStrings.h"

#include "common/VastrelAppBase.h"
#include "res/resource.h"

CString LoadResString(UINT id)
{
    CString text;
    CVastrelAppBase* app = GetVastrelApp();
    // A null module would make the system look in the program itself.
    if (app != nullptr && app->m_hResDll != nullptr)
        text.LoadString(app->m_hResDll, id);
    return text;
}

std::wstring LoadResStringW(UINT id) { return LoadResString(id).str(); }

void LoadResStringsToVector(UINT firstId, UINT lastId, std::vector<std::wstring>& texts)
{
    for (UINT id = firstId; id <= lastId; ++id) {
        texts.push_back(LoadResStringW(id));
        if (id == lastId)
            break;
    }
}

CString LoadProductString(bool taskPrefix)
{
    return LoadResString(taskPrefix ? IDS_TASK_NAME_PREFIX : IDS_PRODUCT_NAME);
}
