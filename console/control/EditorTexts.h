#pragma once

#include "console/control/CtrlLibManager.h"
#include "console/control/NewsManager.h"
#include "console/framework/IconList.h"
#include "console/framework/KelListCtrl.h"
#include "platform/afx/Afx.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The texts an editor shows from its record: each one whole, with its line
// breaks. On OK a text the administrator left alone goes back as it came; an
// edited one is taken from its edit, cut at a GBK character boundary to the
// edit's limit.
class CEditorTexts {
 public:
  void Show(CWnd* dlg, int id, const KelField& field);
  void Show(CWnd* dlg, int id, const std::string& utf8);
  std::string Take(CWnd* dlg, int id) const;

 private:
  struct Text {
    std::string original;  // UTF-8, as the record holds it
    std::string shown;     // what the edit gave back after showing it
  };
  std::map<int, Text> m_texts;
};
