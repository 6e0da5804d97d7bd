// The kit: its settings store, the application's workspace, the visual managers, the frame
// with its bars, the dialog, the buttons (the colour button among them) and the list control.
#pragma once
#include "BCGRegistry.h"
#include "BCGWorkspace.h"
#include "BCGGlobals.h"
#include "BCGVisualManager.h"
#include "BCGToolBar.h"
#include "BCGMenuBar.h"
#include "BCGStatusBar.h"
#include "BCGCaptionBar.h"
#include "BCGFrameWnd.h"
#include "BCGContextMenuManager.h"
#include "BCGDialog.h"
#include "BCGButton.h"
#include "BCGListCtrl.h"
#include "BCGColorButton.h"
