// The application's dialog templates and icons.
#include "console/admin/res/AdminResource.h"
#include "console/app/res/AppResource.h"
#include "console/queries/res/QueriesResource.h"
#include "console/reservations/res/ReservationsResource.h"
#include "console/rooms/res/RoomsResource.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/Afx.h"
#include "platform/afx/AfxQt.h"

#include <QApplication>
#include <QStyle>

// Defined in AppStrings.cpp and declared here, since AppResource.h offers RegisterAppResources as
// the one entry point.
void RegisterAppStrings();

namespace {

// The edit limits 31, 14 and 20 of the logon dialog equal the DDV_MaxChars limits in
// CSysLogonDlg::DoDataExchange, so change them together.
void RegisterDialogs() {
  // The header band (painted with a gradient) takes the top of the logon dialog.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_SYS_LOGON, "管理员登录", 198, 142,
      {DlgSpacer(22), DlgStatic("管理员："), DlgEdit(IDC_LOGON_NAME).Limit(31).SameRow(), DlgStatic("口令："),
       DlgEdit(IDC_LOGON_PASSWORD, ES_PASSWORD).Limit(14).SameRow(), DlgLine(IDC_LOGON_SERVER_LINE),
       DlgStatic("服务器：", IDC_LOGON_SERVER_LABEL), DlgEdit(IDC_LOGON_SERVER).Limit(20).SameRow(),
       DlgButton(IDC_LOGON_SERVER_BUTTON, "服务器").InButtonsLeft(), DlgDefButton(IDOK, "登录").InButtons(),
       DlgButton(IDCANCEL, "取消").InButtons()}));

  // 1009 and 1008 are IDC_SYSINFO_TEXT and IDC_SYSINFO_BAR in SysInfoDlg.h, and IDD_SYS_INFO has
  // the same value, 342, as IDD_SYSINFO there. CSysInfoDlg finds its template, text and bar by
  // these numbers, so both places must agree.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_SYS_INFO, "", 196, 42,
                                        {DlgStatic("处理中...", 1009, SS_CENTER).Size(180, 20), DlgCustom(1008, 8)},
                                        WS_POPUP | DS_MODALFRAME));

  // SS_NOTIFY makes a static text report clicks to the dialog; without it 1244 and 1245 would be
  // plain labels.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_MODE_SET, "系统模式设置", 217, 139,
      {DlgStatic(
           "    此设置用来转换系统的模式，请仔细阅读下面的【注意事项】和【模式说明】，并确认是否需要重新设置系统模式。")
           .Size(200, 24),
       DlgStatic("1.注意事项", 1245, SS_NOTIFY), DlgStatic("2.模式说明", 1244, SS_NOTIFY).SameRow(),
       DlgGroupBox("纯软件模式", {DlgRadio(1240, "纯软件帐号版"), DlgRadio(1241, "纯软件刷卡版").SameRow()}),
       DlgGroupBox("保护卡模式", {DlgRadio(1242, "保护卡帐号版"), DlgRadio(1243, "保护卡刷卡版").SameRow()}),
       DlgDefButton(IDOK, "确认").InButtons(), DlgButton(IDCANCEL, "取消").InButtons()}));

  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_ABOUTBOX, "关于", 220, 110,
      {DlgIcon(IDI_ABOUT), DlgStatic("RookManager 机房管理系统 管理端", 1153).SameRow(), DlgStatic("", 1154),
       DlgStatic("", 1158), DlgLine(), DlgStatic("电子邮件："), DlgStatic("联系我们", 1149, SS_NOTIFY).SameRow(),
       DlgStatic("网站："), DlgStatic("产品主页", 1148, SS_NOTIFY).SameRow(),
       DlgStatic("技术支持", 1160, SS_NOTIFY).SameRow(), DlgStatic("下载："),
       DlgStatic("软件下载", 1159, SS_NOTIFY).SameRow(), DlgDefButton(IDOK, "确定").InButtons()}));

  // The help-page viewer: the page fills the window; its size is set per page.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_HTML_HELP, "", 160, 120, {DlgCustom(1000, 100), DlgButton(IDCANCEL, "关闭").InButtons()}));
}

// Standard icons are built from pixmaps, which Qt allows once the application object exists, so
// registration has to come after QApplication is constructed.
void RegisterIcons() {
  QStyle* style = QApplication::style();
  if (!style)
    return;
  AfxRegisterIcon(IDI_LOGON_SERVER, style->standardIcon(QStyle::SP_DriveNetIcon));
}

}  // namespace

// Dialogs and messages look up their templates and strings by id, so this has to run before the
// first of them is used. The card desk is not in the list: BindCardDeskArea registers its
// resources.
void RegisterAppResources() {
  RegisterAppStrings();
  // Each area's own templates and strings.
  RegisterAdminResources();
  RegisterRoomsResources();
  RegisterUsersResources();
  RegisterReservationsResources();
  RegisterQueriesResources();
  RegisterDialogs();
  RegisterIcons();
}
