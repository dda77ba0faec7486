/*
 * Builds the dialog templates of the reservation import and offers its dialogs two small helpers.
 * The control ids given in the templates are the ones the dialogs later use to find their
 * controls, so both sides must change together.
 */
#include "console/reservations/PreFromFileDialogSupport.h"

#include <cstdio>

namespace pre_from_file_dialogs {

std::string Say(const char* format, const std::string& a, const std::string& b) {
  char buf[600];
  // A result over 599 bytes is cut, never written past the buffer. A format with a single %s
  // ignores b.
  std::snprintf(buf, sizeof buf, format, a.c_str(), b.c_str());
  return buf;
}

void RegisterTemplates() {
  // The static's initializer runs on the first call only, so every dialog constructor may call
  // this function.
  static const bool done = [] {
    AfxRegisterDialogTemplate(DlgTemplate(
        IDD_PRE_FROM_FILE, "从文件导入预约", 520, 300,
        {DlgStatic("预约文件:"), DlgEdit(1076, ES_READONLY).Size(360, 0).SameRow(),
         DlgButton(1077, "浏览...").SameRow(), DlgCustom(1014, 180),
         DlgGroupBox("预约控制", {DlgStatic("上网管理:"), DlgCombo(1027).Size(100, 0).SameRow(),
                                  DlgStatic("运行程序:").SameRow(), DlgCombo(1028).Size(100, 0).SameRow(),
                                  DlgStatic("预约结束处理方式：").SameRow(), DlgCombo(1192).Size(80, 0).SameRow()}),
         DlgButton(1322, "数据校验").InButtons(), DlgDefButton(IDOK, "导入").InButtons(),
         DlgButton(IDCANCEL, "退出").InButtons()}));
    AfxRegisterDialogTemplate(
        DlgTemplate(IDD_PRE_CLASS_SEL, "选择预约班级", 260, 90,
                    {DlgStatic("", 1323), DlgStatic("班级组:"), DlgCombo(1186).Size(150, 0).SameRow(),
                     DlgStatic("班级:"), DlgCombo(1187).Size(150, 0).SameRow(), DlgDefButton(IDOK, "确定").InButtons(),
                     DlgButton(IDCANCEL, "取消").InButtons()}));
    AfxRegisterDialogTemplate(
        DlgTemplate(IDD_PRE_ROOM_SEL, "选择预约机房", 260, 70,
                    {DlgStatic("", 1323), DlgStatic("选择机房:"), DlgCombo(1015).Size(150, 0).SameRow(),
                     DlgDefButton(IDOK, "确定").InButtons(), DlgButton(IDCANCEL, "取消").InButtons()}));
    return true;
  }();
  (void)done;
}

CComboBox* Combo(CWnd* dlg, int id) {
  // The cast is unchecked: id must belong to a combo box of dlg.
  return static_cast<CComboBox*>(dlg->GetDlgItem(id));
}

}  // namespace pre_from_file_dialogs
