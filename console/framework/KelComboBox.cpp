/*
 * Keeps the completer's copy of the items in step with the combo box by passing each change to
 * both.
 */
#include "console/framework/KelComboBox.h"

CKelComboBox::CKelComboBox() = default;
CKelComboBox::~CKelComboBox() = default;

void CKelComboBox::ResetContent() {
  m_ac.MirrorClear();
  CComboBox::ResetContent();
}

int CKelComboBox::AddString(const std::string& text) {
  // Until Attach reports success, each further AddString tries it again.
  if (!m_bAttached)
    m_bAttached = m_ac.Attach(this);
  m_ac.MirrorAdd(text);
  return CComboBox::AddString(text);
}

int CKelComboBox::DeleteString(UINT nIndex) {
  m_ac.MirrorDelete(static_cast<int>(nIndex));
  return CComboBox::DeleteString(nIndex);
}

int CKelComboBox::InsertString(int nIndex, const std::string& text) {
  m_ac.MirrorInsert(nIndex, text);
  return CComboBox::InsertString(nIndex, text);
}
