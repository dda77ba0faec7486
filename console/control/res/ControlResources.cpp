// This area's dialog templates.
#include "console/control/res/ControlResource.h"

#include "platform/afx/Afx.h"

namespace {

DlgItem Ok(const char* text = "确定") {
  return DlgDefButton(IDOK, text).InButtons();
}
DlgItem Cancel(const char* text = "取消") {
  return DlgButton(IDCANCEL, text).InButtons();
}

DialogTemplate LibraryTemplate(UINT id, const char* caption, int nameId, const char* noun, int noteId) {
  const std::string n = noun;
  return DlgTemplate(
      id, caption, 230, 150,
      {DlgStatic(n + "名称："), DlgEdit(nameId).Limit(63).SameRow(), DlgStatic(n + "级别："), DlgCombo(1192).SameRow(),
       DlgStatic(n + "类型："), DlgCombo(1191).SameRow(), DlgStatic("适用年龄段："), DlgCombo(1193).SameRow(),
       DlgStatic("备注："), DlgEdit(noteId, ES_MULTILINE).Limit(255).Size(150, 36).SameRow(), Ok(), Cancel()});
}

}  // namespace

void RegisterControlResources() {
  AfxRegisterDialogTemplate(LibraryTemplate(IDD_URL_CLASS, "网址库", 1157, "网址库", 1158));
  AfxRegisterDialogTemplate(LibraryTemplate(IDD_SW_CLASS, "软件库", 1367, "软件库", 1368));
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_URL, "网址", 230, 120,
                  {DlgStatic("域名："), DlgEdit(1345).Limit(255).SameRow(), DlgStatic("端口："),
                   DlgEdit(1159, ES_NUMBER).Limit(8).SameRow(), DlgStatic("备注："),
                   DlgEdit(1003, ES_MULTILINE).Limit(255).Size(150, 36).SameRow(), Ok(), Cancel()}));
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_SOFTWARE, "软件", 240, 190,
      {DlgStatic("产品名称："), DlgEdit(1373).Limit(255).SameRow(), DlgStatic("所属软件："),
       DlgEdit(1371).Limit(255).SameRow(), DlgStatic("公司名："), DlgEdit(1372).Limit(255).SameRow(),
       DlgStatic("软件类别："), DlgCombo(1191).SameRow(), DlgStatic("主程序exe："),
       DlgEdit(1376, ES_READONLY).SameRow(), DlgStatic("软件版本："), DlgEdit(1375, ES_READONLY).SameRow(),
       DlgStatic("备注："), DlgEdit(1374, ES_MULTILINE).Limit(255).Size(150, 36).SameRow(), Ok(), Cancel()}));
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_PROGRAM, "程序", 240, 170,
                  {DlgStatic("程序名称："), DlgEdit(1157, ES_READONLY).SameRow(), DlgStatic("程序类别："),
                   DlgCombo(1191).Disabled().SameRow(), DlgStatic("exe文件名："), DlgEdit(1373, ES_READONLY).SameRow(),
                   DlgStatic("程序版本："), DlgEdit(1369, ES_READONLY).SameRow(), DlgStatic("显示程序名："),
                   DlgEdit(1378).Limit(255).SameRow(), DlgStatic("备注："),
                   DlgEdit(1003, ES_MULTILINE).Limit(255).Size(150, 36).SameRow(), Ok(), Cancel()}));
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_SW, "添加软件库成员", 260, 220,
                  {DlgStatic("成员类别："), DlgCombo(1191).SameRow(), DlgStatic("选择软件：", 1193).Hidden(),
                   DlgCombo(1192).Hidden().Disabled().SameRow(), DlgCustom(1014, 130), DlgCheck(1181, "全选"),
                   DlgStatic("单击表头可进行排序").SameRow(), Ok(), Cancel()}));
  AfxRegisterDialogTemplate(DlgTemplate(IDD_ADD_SW, "添加成员到指定库", 220, 170,
                                        {DlgStatic("对象列表：", 1349), DlgListBox(1382, LBS_NOSEL).Size(200, 80),
                                         DlgStatic("添加到："), DlgCombo(1381).SameRow(), Ok(), Cancel()}));
  // No buttons: Enter and Esc close it.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_SW_RUN, "当前运行程序", 340, 220, {DlgStatic("", 1157).Size(320, 10), DlgCustom(1380, 190)}));
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_RC_CLASS, "新建栏目", 230, 170,
      {DlgStatic("栏目名称："), DlgEdit(1350).Limit(63).SameRow(), DlgStatic("排列序号："),
       DlgEdit(1196, ES_NUMBER).Limit(8).SameRow(), DlgStatic("栏目类别："), DlgCombo(1194).SameRow(),
       DlgStatic("适用年龄段："), DlgCombo(1193).SameRow(), DlgStatic("审查状态："), DlgCombo(1191).SameRow(),
       DlgStatic("备注："), DlgEdit(1003, ES_MULTILINE).Limit(255).Size(150, 36).SameRow(), Ok(), Cancel()}));
  AfxRegisterDialogTemplate(DlgTemplate(IDD_RC, "新建资讯", 260, 280,
                                        {DlgStatic("资讯名称:", 1405),
                                         DlgEdit(1351).Limit(255).SameRow(),
                                         DlgStatic("链接地址:"),
                                         DlgEdit(1352).Limit(255).SameRow(),
                                         DlgStatic("封面图片地址:"),
                                         DlgEdit(1353).Limit(255).SameRow(),
                                         DlgStatic("适用年龄段:"),
                                         DlgCombo(1193).SameRow(),
                                         DlgStatic("分类:"),
                                         DlgCombo(1194).SameRow(),
                                         DlgStatic("二级分类:"),
                                         DlgCombo(1195).SameRow(),
                                         DlgStatic("作者:", 1406),
                                         DlgEdit(1354).Limit(255).SameRow(),
                                         DlgStatic("出版社:"),
                                         DlgEdit(1355).Limit(255).SameRow(),
                                         DlgStatic("出版日期:"),
                                         DlgDatePicker(1404).SameRow(),
                                         DlgStatic("简介:"),
                                         DlgEdit(1358, ES_MULTILINE).Limit(1023).Size(160, 36).SameRow(),
                                         DlgStatic("说明:"),
                                         DlgEdit(1003).Limit(255).SameRow(),
                                         DlgStatic("审查状态:"),
                                         DlgCombo(1191).SameRow(),
                                         Ok(),
                                         Cancel()}));
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_SEND_MSG, "发送消息", 230, 160,
                  {DlgStatic("目标客户机:", 1013), DlgListBox(1014, LBS_NOSEL).Size(200, 40), DlgStatic("消息内容:"),
                   DlgEdit(1029, ES_MULTILINE).Limit(255).Size(200, 50), Ok("发送"), Cancel()}));
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_GET_MSG, "来自用户的消息", 230, 130,
                  {DlgStatic("", 1032).Size(210, 10), DlgEdit(1029, ES_MULTILINE | ES_READONLY).Size(210, 60),
                   Ok("回复"), Cancel("关闭")}));
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_REPLY_MSG, "回复消息", 230, 170,
      {DlgStatic("", 1071).Size(210, 10), DlgEdit(1030, ES_MULTILINE | ES_READONLY).Size(210, 40),
       DlgStatic("回复内容:"), DlgEdit(1029, ES_MULTILINE).Limit(255).Size(210, 50), Ok("回复"), Cancel()}));
  AfxRegisterDialogTemplate(DlgTemplate(IDD_FORMAT_DISK, "机器状态设置", 200, 140,
                                        {DlgStatic("选择对象:"), DlgListBox(1014, LBS_NOSEL).Size(180, 50),
                                         DlgStatic("选择格式化分区："), DlgCombo(1309).SameRow(), Ok(), Cancel()}));
}
