// The window half of the class library in one include.
#pragma once

#include "afx/Button.h"
#include "afx/CmdTarget.h"
#include "afx/Dc.h"
#include "afx/Dialog.h"
#include "afx/Edit.h"
#include "afx/GdiObject.h"
#include "afx/Geometry.h"
#include "afx/ListCtrl.h"
#include "afx/Static.h"
#include "afx/WinApp.h"
#include "afx/Wnd.h"
