#pragma once
// The room and door-mode combo boxes of the dialogs that choose a room: the
// entries come from CMachine and are appended after what the combo holds.

class CComboBox;
class CKelComboBox;
class CMachine;

// The visible rooms (item data the room id), the current room selected;
// returns the selected index or -1.
int FillRoomCombo(const CMachine& machine, CComboBox* combo);
// The visible rooms through the combo's own AddString (item data the room
// number), the room with the number selected, else index 0; returns the index.
int FillRoomNumberCombo(const CMachine& machine, CKelComboBox* combo, int number);
// "无门禁", "单向刷卡", "双向刷卡" (item data 0, 1, 2), the mode selected.
int FillDoorModeCombo(CComboBox* combo, int mode);
