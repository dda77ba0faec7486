// This area's dialog templates and strings.
#include "console/queries/res/QueriesResource.h"

#include "console/queries/DepositDialogs.h"
#include "console/queries/QueryCardDialogs.h"
#include "console/queries/QueryDialogs.h"
#include "console/queries/QueryDoorDialogs.h"
#include "console/queries/QueryFtDialogs.h"
#include "console/queries/QueryPreDialogs.h"
#include "console/queries/QueryRoomUse.h"
#include "console/queries/QuerySiteStats.h"
#include "console/queries/QuerySiteUsage.h"
#include "console/queries/QueryStatDialogs.h"
#include "console/queries/QueryTimeDialogs.h"
#include "platform/afx/CDialog.h"

#include <utility>

namespace {

// Built anew for each template, because the item becomes part of that template's own list. IDOK is
// the result that CQueryViewUi::RunDialog takes as consent.
DlgItem Buttons1() {
  return DlgDefButton(IDOK, "确定").InButtons();
}
// Ends the dialog with IDCANCEL, which RunDialog reports as FALSE, so no query follows.
DlgItem Buttons2() {
  return DlgButton(IDCANCEL, "取消").InButtons();
}

// The labels vary by dialog, but the pickers keep the ids IDC_Q_BEGIN and IDC_Q_END. The models
// read their period under these ids, so two Period groups in one dialog would clash.
DlgItem Period(const char* group, const char* from, const char* to) {
  return DlgGroupBox(group, {DlgStatic(from), DlgDatePicker(IDC_Q_BEGIN).SameRow(), DlgStatic(to),
                             DlgDatePicker(IDC_Q_END).SameRow()});
}

// The server, branch-server and e-reading-room combos of the site dialogs, then the dialog's own items.
std::vector<DlgItem> SiteCombos(std::vector<DlgItem> rest) {
  // The three site combos come first in every dialog built through here, ahead of the items passed
  // in.
  std::vector<DlgItem> items = {DlgStatic("服务器:"),     DlgCombo(IDC_Q_SERVER).SameRow(),
                                DlgStatic("分服务器:"),   DlgCombo(IDC_Q_BRANCH).SameRow(),
                                DlgStatic("电子阅览室:"), DlgCombo(IDC_Q_READROOM).SameRow()};
  // rest is a by-value parameter, so its items can be moved out without affecting the caller.
  for (DlgItem& i : rest)
    items.push_back(std::move(i));
  return items;
}

}  // namespace

// Item ids are the link between template and model: the models reach their controls through maps
// keyed by the same ids, such as combos[IDC_Q_ROOMNAME]. An id changed here must change in the
// model too, or the control and its data no longer meet.
void RegisterQueriesResources() {
  // The date pickers are listed flat, without the group box that Period would add, but under the
  // same two ids.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_Q_GROUPALL, "上机记录查询", 180, 90,
                  {DlgStatic("类别选择："), DlgCombo(IDC_Q_KIND).SameRow(), DlgStatic("起始日期："),
                   DlgDatePicker(IDC_Q_BEGIN).SameRow(), DlgStatic("结束日期："), DlgDatePicker(IDC_Q_END).SameRow(),
                   Buttons1(), Buttons2()}));
  // The room combo uses IDC_Q_ROOM; the machine-time dialogs use the separate id IDC_Q_ROOMNAME
  // for theirs.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_Q_PERALL, "机房内机器合计", 180, 100,
                  {DlgStatic("类别选择："), DlgCombo(IDC_Q_KIND).SameRow(), DlgStatic("机房:"),
                   DlgCombo(IDC_Q_ROOM).SameRow(), DlgStatic("起始日期："), DlgDatePicker(IDC_Q_BEGIN).SameRow(),
                   DlgStatic("结束日期："), DlgDatePicker(IDC_Q_END).SameRow(), Buttons1(), Buttons2()}));
  // Two linked choices, a class group and a class within it, stand between the category and the
  // dates.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_Q_CLASSPERALL, "班级内个人合计", 180, 110,
                  {DlgStatic("类别选择："), DlgCombo(IDC_Q_KIND).SameRow(), DlgStatic("班级组:"),
                   DlgCombo(IDC_Q_CLASSGROUP).SameRow(), DlgStatic("班级:"), DlgCombo(IDC_Q_CLASS).SameRow(),
                   DlgStatic("起始日期："), DlgDatePicker(IDC_Q_BEGIN).SameRow(), DlgStatic("结束日期："),
                   DlgDatePicker(IDC_Q_END).SameRow(), Buttons1(), Buttons2()}));
  // CBS_DROPDOWN makes the administrator combo editable, so a name can be typed as well as picked.
  // The group box is written out in full here but has the same content as a Period with these
  // labels.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_Q_ADMINLOG, "系统日志", 180, 110,
                  {DlgStatic("管理员:"), DlgCombo(IDC_Q_ADMIN, CBS_DROPDOWN).SameRow(), DlgStatic("操作类别:"),
                   DlgCombo(IDC_Q_KIND).SameRow(),
                   DlgGroupBox("时间范围", {DlgStatic("起始日期："), DlgDatePicker(IDC_Q_BEGIN).SameRow(),
                                            DlgStatic("结束日期："), DlgDatePicker(IDC_Q_END).SameRow()}),
                   Buttons1(), Buttons2()}));
  // The administrator can be typed here too, and the entry is limited to 31.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_Q_TMPFEE, "临时收费查询", 180, 90,
                  {DlgStatic("管理员:"), DlgCombo(IDC_Q_ADMIN, CBS_DROPDOWN).Limit(31).SameRow(),
                   DlgStatic("开始时间："), DlgDatePicker(IDC_Q_BEGIN).SameRow(), DlgStatic("结束时间："),
                   DlgDatePicker(IDC_Q_END).SameRow(), Buttons1(), Buttons2()}));
  // Two free text fields, user and document, each limited to 31, ahead of the shared period group.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_Q_PRINTREC, "打印收费明细", 180, 110,
                                        {DlgStatic("用户名:"), DlgEdit(IDC_Q_USER).Limit(31).SameRow(),
                                         DlgStatic("文档名:"), DlgEdit(IDC_Q_DOC).Limit(31).SameRow(),
                                         Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // Differs from the paid print details in its first row: an editable administrator combo takes
  // the place of the document field, and the user field follows.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_Q_FREEPRINT, "免费打印明细", 180, 110,
                                        {DlgStatic("管理员:"), DlgCombo(IDC_Q_ADMIN, CBS_DROPDOWN).Limit(31).SameRow(),
                                         DlgStatic("用户名:"), DlgEdit(IDC_Q_USER).Limit(31).SameRow(),
                                         Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // The period is the whole condition here, so the template is just the group and the two buttons.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_Q_REPORT, "综合报表", 180, 80,
                                        {Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // The class label carries an id of its own, 1308, unlike the other labels in these templates, so
  // code can address it while the dialog is open.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_Q_CLOSEDACCOUNT, "销户信息查询:", 180, 110,
                                        {DlgStatic("查询方式:"), DlgCombo(IDC_Q_KIND).SameRow(),
                                         DlgStatic("班级:", 1308), DlgEdit(IDC_Q_TEXT).Limit(31).SameRow(),
                                         Period("时间范围:", "起始时间:", "结束时间:"), Buttons1(), Buttons2()}));
  // Template of CQPerJSDlg. The text field may stay empty, and the model then queries all users.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_Q_PERJS, "机时明细查询", 180, 90,
                                        {DlgStatic("学号："), DlgEdit(IDC_Q_TEXT).Limit(31).SameRow(),
                                         Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // Template of CQGetDepSum. IDC_Q_KIND holds the class group here, not a category as in the
  // dialogs above, and the model reads it as such.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_Q_DEPSUM, "机时统计", 180, 100,
      {DlgStatic("班级组:"), DlgCombo(IDC_Q_KIND).SameRow(), DlgStatic("机房:"), DlgCombo(IDC_Q_ROOMNAME).SameRow(),
       Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // Template of CQueryJSByLogic. A change in the first combo refills the second through
  // OnComboChanged, so their ids must stay distinct and equal to those the model uses.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_Q_JSBYLOGIC, "机时统计", 180, 110,
                  {DlgStatic("课程班组:"), DlgCombo(IDC_Q_COURSEGROUP).SameRow(), DlgStatic("课程班:"),
                   DlgCombo(IDC_Q_COURSECLASS).SameRow(), DlgStatic("机房:"), DlgCombo(IDC_Q_ROOMNAME).SameRow(),
                   Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  AfxRegisterDialogTemplate(DlgTemplate(IDD_Q_DEPADMINALL, "存退款管理员合计", 180, 80,
                                        {Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // Brings its own IDOK button because the wording differs from Buttons1; the id, and so the
  // result of the dialog, is the same.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_Q_CLASSDETAIL, "班级上课统计", 180, 90,
                  {DlgStatic("机房:"), DlgCombo(IDC_Q_ROOM).SameRow(), DlgStatic("起始日期："),
                   DlgDatePicker(IDC_Q_BEGIN).SameRow(), DlgStatic("结束日期："), DlgDatePicker(IDC_Q_END).SameRow(),
                   DlgDefButton(IDOK, "确认").InButtons(), Buttons2()}));
  // Same items as the class statistics above, with another caption and another label for the first
  // date.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_Q_CLASSSUM, "机房上机汇总表", 180, 90,
                  {DlgStatic("机房:"), DlgCombo(IDC_Q_ROOM).SameRow(), DlgStatic("开始日期："),
                   DlgDatePicker(IDC_Q_BEGIN).SameRow(), DlgStatic("结束日期："), DlgDatePicker(IDC_Q_END).SameRow(),
                   DlgDefButton(IDOK, "确认").InButtons(), Buttons2()}));
  // Dates and times of day are four separate pickers with their own ids, so Period and its two ids
  // do not fit. DTS_TIMEFORMAT turns the last two pickers into time fields.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_Q_PCSTAT, "机器使用率统计", 180, 110,
                  {DlgStatic("起始日期："), DlgDatePicker(IDC_Q_RATE_BEGIN_DATE).SameRow(), DlgStatic("结束日期："),
                   DlgDatePicker(IDC_Q_RATE_END_DATE).SameRow(), DlgStatic("开始时间："),
                   DlgDatePicker(IDC_Q_RATE_BEGIN_TIME, DTS_TIMEFORMAT).SameRow(), DlgStatic("结束时间："),
                   DlgDatePicker(IDC_Q_RATE_END_TIME, DTS_TIMEFORMAT).SameRow(), Buttons1(), Buttons2()}));
  // The IDC_Q_SUBMIT combo has neither a label nor SameRow, so it is not tied to the field before
  // it.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_Q_CARDUSED, "刷卡信息明细", 180, 120,
                                        {DlgStatic("机房:"), DlgCombo(IDC_Q_ROOM).SameRow(), DlgStatic("用户名:"),
                                         DlgEdit(IDC_Q_USER).Limit(31).SameRow(), DlgCombo(IDC_Q_SUBMIT),
                                         Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // Registered under a bare number, with no name for it in the resource header. The search field
  // takes its limit from kSiteSearchMax, which keeps the limit in one place.
  AfxRegisterDialogTemplate(
      DlgTemplate(1375, "用户上机记录明细", 180, 150,
                  SiteCombos({DlgStatic("查询类别:"), DlgCombo(IDC_Q_KIND).SameRow(), DlgStatic("查询条件:"),
                              DlgEdit(IDC_Q_SEARCH).Limit(kSiteSearchMax).SameRow(),
                              Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()})));
  // Only the period and the buttons are its own; the three site combos come from SiteCombos.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_Q_USERSTAT, "上机统计", 180, 120,
                  SiteCombos({Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()})));
  AfxRegisterDialogTemplate(DlgTemplate(IDD_Q_CARDSTAT, "刷卡上机统计", 180, 80,
                                        {Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // Same items as the card details dialog above, under a different id and caption.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_Q_ICDETAIL, "消费提交明细", 180, 120,
                                        {DlgStatic("机房:"), DlgCombo(IDC_Q_ROOM).SameRow(), DlgStatic("用户名:"),
                                         DlgEdit(IDC_Q_USER).Limit(31).SameRow(), DlgCombo(IDC_Q_SUBMIT),
                                         Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // Keeps the room but drops the user and the IDC_Q_SUBMIT combo of the details dialog.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_Q_ICSTAT, "消费提交统计", 180, 90,
                                        {DlgStatic("机房:"), DlgCombo(IDC_Q_ROOM).SameRow(),
                                         Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // Has no period group; the condition is a category and a user field.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_Q_CURFT, "个性化机时明细查询", 180, 80,
                                        {DlgStatic("机时类别："), DlgCombo(IDC_Q_KIND).SameRow(), DlgStatic("学号："),
                                         DlgEdit(IDC_Q_TEXT).Limit(31).SameRow(), Buttons1(), Buttons2()}));
  // Two dialogs share one set of items and differ only in id and caption. The pair type is spelled
  // out because the loop's braced list needs elements of one known type.
  for (const auto& [id, caption] : {std::pair<UINT, const char*>{IDD_Q_PERFT, "个性化机时明细查询"},
                                    std::pair<UINT, const char*>{IDD_Q_FTSTAT, "个性化机时统计"}})
    AfxRegisterDialogTemplate(DlgTemplate(id, caption, 180, 90,
                                          {DlgStatic("机时类别："), DlgCombo(IDC_Q_KIND).SameRow(),
                                           Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // The time category sits under IDC_Q_TIMEKIND here, not under IDC_Q_KIND as in the two dialogs
  // before it.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_Q_FTDEP, "加减机时明细", 180, 120,
                                        {DlgStatic("机时类别:"), DlgCombo(IDC_Q_TIMEKIND).SameRow(),
                                         DlgStatic("管理员:"), DlgCombo(IDC_Q_ADMIN, CBS_DROPDOWN).Limit(31).SameRow(),
                                         DlgStatic("用户名:"), DlgEdit(IDC_Q_USER).Limit(31).SameRow(),
                                         Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // Puts a choice of statistics mode first; the user field of the details dialog is absent.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_Q_FTSUM, "个性化机时合计", 180, 120,
                                        {DlgStatic("选择统计类别:"), DlgCombo(IDC_Q_FTMODE).SameRow(),
                                         DlgStatic("机时类别:"), DlgCombo(IDC_Q_TIMEKIND).SameRow(),
                                         DlgStatic("管理员:"), DlgCombo(IDC_Q_ADMIN, CBS_DROPDOWN).Limit(31).SameRow(),
                                         Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // Room, card mode, entry type and user all have ids of their own, apart from the room and user
  // ids the other dialogs share.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_Q_DOORCARD, "门禁刷卡明细", 180, 130,
                  {DlgStatic("机房:"), DlgCombo(IDC_Q_DOORROOM).SameRow(), DlgStatic("刷卡模式:"),
                   DlgCombo(IDC_Q_DOOREVENT).SameRow(), DlgStatic("进入类型:"), DlgCombo(IDC_Q_ENTRYKIND).SameRow(),
                   DlgStatic("学工号:"), DlgEdit(IDC_Q_DOORUSER).Limit(31).SameRow(),
                   Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // The deposit statistics: a category, an administrator typed or chosen, and their own fields.
  auto depositDialog = [](UINT id, const char* caption, int height, std::vector<DlgItem> own, const char* from,
                          const char* to) {
    // Items shared by the three deposit dialogs come first: the category and an administrator
    // combo that also accepts typed text.
    std::vector<DlgItem> items = {DlgStatic("类别:"), DlgCombo(IDC_Q_DEPKIND).SameRow(), DlgStatic("管理员:"),
                                  DlgCombo(IDC_Q_ADMIN, CBS_DROPDOWN).Limit(31).SameRow()};
    // The dialog's own fields go between the shared head and the period, in the order given. An
    // empty list adds nothing, and the period follows the administrator directly.
    for (DlgItem& i : own)
      items.push_back(std::move(i));
    items.push_back(Period("时间范围", from, to));
    items.push_back(Buttons1());
    items.push_back(Buttons2());
    // The list is handed over as the last step, since items is empty of use after the move. Width
    // is fixed at 180; the caller picks the height to suit its fields.
    AfxRegisterDialogTemplate(DlgTemplate(id, caption, 180, height, std::move(items)));
  };
  // Adds one field, the user name, limited to 31 like the administrator.
  depositDialog(IDD_Q_DEPNAME, "存退款明细", 120, {DlgStatic("用户名:"), DlgEdit(IDC_Q_USER).Limit(31).SameRow()},
                "起始日期：", "结束日期：");
  // The class group and class pair needs two more rows, hence the greater height than the other
  // deposit dialogs.
  depositDialog(
      IDD_Q_DEPPERALL, "班级内个人存退款合计", 130,
      {DlgStatic("班级组:"), DlgCombo(IDC_Q_CLASSGROUP).SameRow(), DlgStatic("班级:"), DlgCombo(IDC_Q_CLASS).SameRow()},
      "起始日期：", "结束日期：");
  // No fields of its own, so it has the smallest height of the three.
  depositDialog(IDD_Q_DEPCLASSALL, "所有班级存退款合计", 100, {}, "起始时间：", "结束时间：");
  // A viewing window more than a condition dialog: no period and no cancel button, with IDOK
  // serving as the close button. CQueryViewUi::RunRoomUseChart ignores the result, so how it is
  // closed makes no difference there.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_Q_ROOMUSE, kRoomUseCaption, 320, 330,
      SiteCombos({DlgCustom(IDC_Q_CALENDAR, 90), DlgCustom(IDC_Q_CHART, 170),
                  DlgButton(IDC_Q_CHARTCOPY, "拷贝").InButtons(), DlgDefButton(IDOK, "关闭").InButtons()})));
  // Has no period; a class group and a class are the whole condition.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_Q_STDBALANCE, "用户余额查询", 180, 70,
                  {DlgStatic("班级组:"), DlgCombo(IDC_Q_CLASSGROUP).SameRow(), DlgStatic("预约班级:"),
                   DlgCombo(IDC_Q_CLASS).SameRow(), Buttons1(), Buttons2()}));
  // Extends the group and class pair with a course combo and a period.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_Q_PREDETAIL, "预约查询", 180, 120,
                  {DlgStatic("班级组:"), DlgCombo(IDC_Q_CLASSGROUP).SameRow(), DlgStatic("预约班级:"),
                   DlgCombo(IDC_Q_CLASS).SameRow(), DlgStatic("预约课程:"), DlgCombo(IDC_Q_PRE_COURSE).SameRow(),
                   Period("时间范围", "起始时间：", "结束时间："), Buttons1(), Buttons2()}));
  // College and teacher combos have ids of their own, separate from the class group and class
  // pair.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_Q_PRETEACHER, "教师预约表", 180, 110,
      {DlgStatic("学院:"), DlgCombo(IDC_Q_PRE_COLLEGE).SameRow(), DlgStatic("教师:"),
       DlgCombo(IDC_Q_PRE_TEACHER).SameRow(), Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
  // Period only, like the report and the card statistics; these differ in id and caption alone.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_Q_PRESTAT, "预约机时统计", 180, 80,
                                        {Period("时间范围", "起始日期：", "结束日期："), Buttons1(), Buttons2()}));
}
