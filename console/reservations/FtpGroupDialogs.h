#pragma once
// The homework directories' dialog (438 "创建作业目录") and the area's
// bindings of the tree node, the two lists and commands 33101-33104.

#include "console/reservations/FtpGroup.h"
#include "platform/afx/Afx.h"
#include "platform/afx/AfxControls.h"

class CMgrBindings;

inline constexpr UINT IDD_FTPGROUP_CREATE = 438;

class CFtpGroupCreateDlg : public CDialog {
 public:
  CFtpGroupCreateDlg(CFtpGroup* pGroup, CWnd* pParent = nullptr);
  // The directory chosen, after OK.
  FTPGROUPREC m_record{};

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCollegeChange();
  void OnGroupChange();
  DECLARE_MESSAGE_MAP()

 private:
  CFtpGroup* m_pGroup;
  std::string m_name;
  CComboBox m_colleges, m_teachers, m_groups, m_classes;
};

void RegisterFtpGroupDialogs();
// Binds the directories' tree node (141), lists (141, 142), refreshes and commands.
void BindFtpGroup(CMgrBindings& bindings, CFtpGroup* pGroup);
// Runs command 33101-33104 on the directories' list last shown; FALSE for another id.
BOOL RunFtpGroupCommand(CFtpGroup& group, UINT id);
