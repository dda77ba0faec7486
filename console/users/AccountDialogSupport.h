#pragma once
// Helpers shared by the account dialogs, and the identity combo that other
// dialogs of the area fill too.

#include "platform/afx/Afx.h"

#include <string>
#include <vector>

namespace account_dialogs {

void Say(const std::string& text);
void FillTargets(CDialog& dlg, const std::vector<std::string>& targets);
// A whole number typed into an edit; FALSE for an empty or non-numeric text.
bool ReadNumber(const CWnd& dlg, int id, long long* value);
std::string Trimmed(const std::string& text);

}  // namespace account_dialogs

// Fills an identity combo from the identity table; selects `id` when listed.
void FillIdentityCombo(CComboBox* combo, int id);
