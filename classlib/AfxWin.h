// The window half of the class library: windows and message maps, dialogs, controls and GDI,
// frames, documents and views, bars, splitters and property sheets.
#pragma once

#include "classlib/AfxBars.h"
#include "classlib/AfxCmdUI.h"
#include "classlib/AfxControls.h"
#include "classlib/AfxDC.h"
#include "classlib/AfxDialog.h"
#include "classlib/AfxDocView.h"
#include "classlib/AfxFrame.h"
#include "classlib/AfxGdi.h"
#include "classlib/AfxModalHook.h"
#include "classlib/AfxMsgMap.h"
#include "classlib/AfxPropSheet.h"
#include "classlib/AfxSplitter.h"
#include "classlib/AfxWnd.h"
