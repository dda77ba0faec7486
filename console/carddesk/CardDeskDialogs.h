#pragma once
// The card desk's dialogs over their models: the desk (293), account opening
// and swipe login (432), the IC-card transfer (406), the room choice (413) and
// the session extension (1377).

#include "console/carddesk/CardDeskDialogSupport.h"
#include "console/carddesk/CardSelRoomDlg.h"
#include "console/carddesk/CardUserDep.h"
#include "console/carddesk/CardUserLogin.h"
#include "console/carddesk/DlgAddThisTime.h"
#include "console/carddesk/ICTransferDlg.h"
#include "console/carddesk/PhotoBox.h"
