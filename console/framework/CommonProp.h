#pragma once
// CCommonProp: the "常规" page of a folder node: its icon, name and
// description. The caller fills the three members; the page only shows them.
// Until the layer has property sheets it is shown as a dialog of its own.

#include "platform/afx/Afx.h"

#include <string>

class CCommonProp : public CDialog {
 public:
  CCommonProp();
  ~CCommonProp() override;

  int m_nImage = 0;
  std::string m_strName;         // at most 31 characters
  std::string m_strDescription;  // at most 31 characters

 protected:
  BOOL OnInitDialog() override;
};

// Fills and shows the general page of a node kind.
void ShowGeneralPage(int image, const std::string& name, int kind);
