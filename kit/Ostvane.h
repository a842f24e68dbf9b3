// The whole of what a host shares with Ostvane.dll, in one include: the bus
// entry shape and the parameter list, decimal texts and error buffers, the
// records the host fills and the module builds, the version states, the ids
// of template 261, the upgrade tool's entry and the service's message, the
// search for the notice's window, and the version of this kit. Each header
// also stands alone ("contract/ParamList.h"); a resource script includes
// "contract/NoticeIds.h" itself. The class library's own headers (a host is
// one of its applications: "afx/WinApp.h") come on top.
#pragma once

#include "contract/BusEntry.h"
#include "contract/DecimalText.h"
#include "contract/ErrorText.h"
#include "contract/LoginInfo.h"
#include "contract/ModuleVersion.h"
#include "contract/NoticeIds.h"
#include "contract/NoticeWindow.h"
#include "contract/ParamList.h"
#include "contract/RequestRecords.h"
#include "contract/ServiceMessage.h"
#include "contract/UpdateRecord.h"
#include "contract/UpgradeTool.h"
#include "contract/VersionState.h"
