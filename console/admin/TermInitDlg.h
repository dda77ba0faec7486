#pragma once
// The term set-up dialog.

#include "console/admin/SysParamManager.h"
#include "console/admin/TermInit.h"
#include "platform/afx/Afx.h"

#include <string>

class CAdmin;

// Sets up a new term: the fields start from the current term; "学期初始化"
// asks for the administrator's password and a confirmation, then closes with
// OK, the new record in m_term.
class CTermInit : public CDialog {
 public:
  CTermInit(const TERMREC& current, CAdmin* pAdmin, CWnd* pParent = nullptr);
  TERMREC m_term{};

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitTerm();
  DECLARE_MESSAGE_MAP()

 private:
  CAdmin* m_pAdmin;
  std::string m_name;
  SYSTEMTIME m_first{};
  SYSTEMTIME m_last{};
  int m_deleteOld = 0;
};
