#pragma once
// CKelComboBox: the console's combo box; it completes typed text from its own
// items (CAutoComplete). The first item added through AddString binds the
// completer; items added by sending CB_ADDSTRING directly bypass it.

#include "console/framework/AutoComplete.h"
#include "platform/afx/Afx.h"

class CKelComboBox : public CComboBox {
 public:
  CKelComboBox();
  ~CKelComboBox() override;

  virtual void ResetContent();
  virtual int AddString(const std::string& text);
  virtual int DeleteString(UINT nIndex);
  virtual int InsertString(int nIndex, const std::string& text);

  CAutoComplete& GetCompleter() { return m_ac; }
  BOOL IsCompleterAttached() const { return m_bAttached; }

 private:
  CAutoComplete m_ac;
  BOOL m_bAttached = FALSE;
};
