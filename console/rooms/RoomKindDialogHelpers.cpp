#include "console/rooms/RoomKindDialogHelpers.h"

#include "COMMON/KelError.h"
#include "console/framework/RookManListView.h"
#include "console/rooms/DamageTypes.h"
#include "console/rooms/MachineUi.h"
#include "console/rooms/RoomDialogs.h"
#include "console/rooms/RoomEditors.h"
#include "console/rooms/RoomKindDialogs.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"

namespace room_kind_dialogs {

void Say(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void SayStatus(int status) {
  Say(GetErrorText(static_cast<LONG>(status)));
}

}  // namespace room_kind_dialogs
