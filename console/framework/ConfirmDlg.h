#pragma once
// CConfirmDlg: asked before every delete (dialog 211). It lists the names of the
// objects that will go; "确认" returns IDOK. Each entry the caller passes starts
// with a 32-bit id followed by the object's name (a GBK text field).

#include "platform/afx/Afx.h"

#include <cstddef>
#include <string>
#include <vector>

class CConfirmDlg : public CDialog {
 public:
  // nameSize: the size of the entries' name field (the name is read up to its
  // first NUL and never beyond the field).
  CConfirmDlg(const std::vector<const void*>* pEntries, CWnd* pParent = nullptr, std::size_t nameSize = 32);

  // Replaces the resource's prompt (through data exchange), empty unless set.
  std::string m_strPrompt;

  // The name of one entry, as the list shows it.
  static std::string EntryName(const void* entry, std::size_t nameSize);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

 private:
  const std::vector<const void*>* m_pEntries;
  std::size_t m_nameSize;
};
