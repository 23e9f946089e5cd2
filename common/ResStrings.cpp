/*
 * Loads texts by id through the module handle that the application object holds, fetched anew for
 * each text. Without an application object or a loaded library the texts come back empty.
 */
#include "common/ResStrings.h"

#include "common/VastrelAppBase.h"
#include "res/resource.h"

HMODULE GetResourceLibrary()
{
    CVastrelAppBase* app = GetVastrelApp();
    return app != nullptr ? app->m_hResDll : nullptr;
}

CString LoadResString(UINT id)
{
    CString text;
    // A null module would make the system look in the program itself.
    if (HMODULE library = GetResourceLibrary())
        text.LoadString(library, id);
    return text;
}

std::wstring LoadResStringW(UINT id) { return LoadResString(id).str(); }

void LoadResStringsToVector(UINT firstId, UINT lastId, std::vector<std::wstring>& texts)
{
    for (UINT id = firstId; id <= lastId; ++id) {
        texts.push_back(LoadResStringW(id));
        // Leaving before ++id matters when lastId is the largest UINT: the increment would wrap to
        // 0 and the loop would never end.
        if (id == lastId)
            break;
    }
}

CString LoadProductString(bool taskPrefix)
{
    return LoadResString(taskPrefix ? IDS_TASK_NAME_PREFIX : IDS_PRODUCT_NAME);
}
