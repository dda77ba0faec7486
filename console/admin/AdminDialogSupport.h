#pragma once
// Helpers shared by the administrator dialogs.

#include "platform/afx/Afx.h"

#include <string>
#include <utility>
#include <vector>

namespace admin_dialogs {

// Fills a combo with the entries' texts and item data; selects `selected`.
void FillCombo(CComboBox* combo, const std::vector<std::pair<std::string, int>>& entries, int selected);

}  // namespace admin_dialogs
