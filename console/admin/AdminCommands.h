#pragma once
// What the frame and the views run of this area: the list fills (administrators
// 23, card terminals 26, lesson periods 31, door rules 75) and the commands of
// the four managers, with their dialogs.

#include "platform/win/WinTypes.h"

#include <string>
#include <utility>
#include <vector>

class CAdmin;
class CSysParamManager;
class CCardTermManager;
class CDoorRuleManager;
class CRookManListView;
class CWnd;

BOOL FillAdminList(CAdmin& admin, CRookManListView* view);
void OnAdminCommand(CAdmin& admin, UINT id, CRookManListView* view);
void OnAdminProperties(CAdmin& admin, CRookManListView* view);

BOOL FillCardTermList(CCardTermManager& terms, CRookManListView* view);
void OnCardTermCommand(CCardTermManager& terms, CAdmin& admin, UINT id, CRookManListView* view);
void OnCardTermSetRooms(CCardTermManager& terms, CAdmin& admin, CRookManListView* view);

BOOL FillLessonPeriodList(CSysParamManager& params, CRookManListView* view);
void OnSysParamCommand(CSysParamManager& params, CAdmin& admin, UINT id, CRookManListView* view);

BOOL FillDoorRuleList(CDoorRuleManager& rules, CRookManListView* view);
void OnDoorRuleCommand(CDoorRuleManager& rules, CAdmin& admin, UINT id, CRookManListView* view);

// The text a command shows when the administrator lacks its right.
inline constexpr char kNoRightText[] = "当前管理员不能进行本操作！";
// Whether the logged-on administrator may run a gated command (rights and the
// system mode); when not, the refusal is shown.
bool AllowGatedCommand(CAdmin& admin, UINT id);
// The area that the dialogs of other parts of the console belong to, for the
// commands that wait for them.
std::string WaitingDialogText(const char* area);
