#pragma once
// The rooms area's dialog resource ids, the registration of its dialog
// templates and the editor each command opens. Every dialog has its own files
// (MachineCreate, PCRoomProp, CtrlDiable...): thin editors over the checks of
// RoomEditors, AutoCreatePC, ExportPCInfo and CtrlDialogModels.

#include "console/rooms/AutoCreatePC.h"
#include "console/rooms/RoomEditors.h"
#include "platform/afx/CDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMachine;
class CMachineViewUi;

// Resource ids of the dialogs.
inline constexpr UINT IDD_MACHINE_PROP = 106, IDD_MACHINE_CREATE = 130, IDD_ROOM_CREATE = 131, IDD_ROOM_PROP = 134,
                      IDD_GROUP_CHG = 188, IDD_CTRL = 191, IDD_AUTO_CREATE = 306, IDD_EXPORT_PCINFO = 307,
                      IDD_BAD_PCINFO = 309, IDD_PCSTAT_SET = 367, IDD_CTRL_DISABLE = 378, IDD_PERMIT_CLASS = 440;
inline constexpr int IDC_ROOMS_APPLY = 0x3021;  // 应用 of the pages shown as dialogs

// A whole number from an edit (an optional leading minus); FALSE when it is none.
bool ReadDlgNumber(const CWnd& dlg, int id, long long* value);

// Registers the area's dialog templates.
void RegisterRoomDialogTemplates();

// Opens the editor of a command; FALSE when the command has none here.
BOOL OpenRoomsEditor(CMachine& machine, CMachineViewUi& ui, UINT nID);
