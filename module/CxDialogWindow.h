// The window commands' calls for a window object of the family's dialog
// base, which the notice is.
#pragma once

#include "frame/ModuleWindow.h"

const ModuleWindowCalls& CxDialogWindowCalls();
