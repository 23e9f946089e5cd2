#pragma once
// The class library without windows: include this for everything below.
#include "classlib/AfxString.h"
#include "classlib/AfxObject.h"
#include "classlib/AfxException.h"
#include "classlib/AfxResource.h"
#include "classlib/AfxSync.h"
#include "classlib/AfxThread.h"
#include "classlib/AfxCommandLineInfo.h"
#include "classlib/AfxApp.h"
#include "classlib/AfxMessageBox.h"
#include "classlib/AfxSeams.h"
