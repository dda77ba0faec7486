#include "console/framework/CommonProp.h"

#include "console/core/NodeKinds.h"
#include "console/res/FrameResources.h"
#include "platform/win/CodePage.h"

CCommonProp::CCommonProp() : CDialog(IDD_COMMON_PROP) {}
CCommonProp::~CCommonProp() = default;

BOOL CCommonProp::OnInitDialog() {
  CDialog::OnInitDialog();
  if (auto* icon = dynamic_cast<CStatic*>(GetDlgItem(1201)))
    icon->SetIcon(AfxLoadIcon(NodeIconId(m_nImage)));
  SetDlgItemText(1003, CutToGbkLength(m_strName, 31));
  SetDlgItemText(1157, CutToGbkLength(m_strDescription, 31));
  return TRUE;
}

void ShowGeneralPage(int image, const std::string& name, int kind) {
  RegisterFrameResources();
  CCommonProp page;
  page.m_nImage = image;
  page.m_strName = name;
  page.m_strDescription = AfxLoadString(kFolderTextBase + static_cast<UINT>(kind));
  page.DoModal();
}
