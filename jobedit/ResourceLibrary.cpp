/*
 * Hands out the application's resource module, or null without an application object.
 */
#include "jobedit/ResourceLibrary.h"

#include "common/VastrelAppBase.h"

HMODULE JobEditResourceLibrary()
{
    CVastrelAppBase* pApp = GetVastrelApp();
    return pApp != nullptr ? pApp->m_hResDll : nullptr;
}
