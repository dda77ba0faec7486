#pragma once
// The whole Win32 stand-in surface.

#include "platform/win/CodePage.h"
#include "platform/win/Diagnostics.h"
#include "platform/win/Files.h"
#include "platform/win/Profile.h"
#include "platform/win/Registry.h"
#include "platform/win/Sockets.h"
#include "platform/win/Sync.h"
#include "platform/win/Time.h"
#include "platform/win/WinTypes.h"
