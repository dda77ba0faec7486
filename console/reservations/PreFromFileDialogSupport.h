#pragma once
// Helpers shared by the reservation import's dialogs: their templates and ids,
// the combo look-up and the texts naming an unknown class or room.

#include "platform/afx/Afx.h"

#include <string>

inline constexpr UINT IDD_PRE_FROM_FILE = 427;
inline constexpr UINT IDD_PRE_CLASS_SEL = 449;
inline constexpr UINT IDD_PRE_ROOM_SEL = 450;

namespace pre_from_file_dialogs {

// Registers the three dialog templates once.
void RegisterTemplates();
CComboBox* Combo(CWnd* dlg, int id);
// The format with `a` and `b` written into its two %s.
std::string Say(const char* format, const std::string& a, const std::string& b = {});

}  // namespace pre_from_file_dialogs
