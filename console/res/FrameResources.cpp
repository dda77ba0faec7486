#include "console/res/FrameResources.h"

#include "console/core/NodeKinds.h"
#include "platform/afx/Afx.h"
#include "platform/afx/AfxQt.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CToolBar.h"

#include <QApplication>
#include <QStyle>

#include <vector>

void RegisterFrameIcons();  // FrameIcons.cpp

namespace {

void RegisterMenus() {
  // The main menu. Its second top-level menu goes for an e-reading room's
  // administrator, the third and fourth for the administrators of the centre.
  AfxRegisterMenu(
      IDR_MAINFRAME,
      {MenuPopup(
           "系统(&S)",
           {MenuItem(ID_LOGON, "登录(&L)"), MenuItem(ID_LOGOUT, "注销(&O)"), MenuSeparator(),
            MenuItem(35401, "系统选项(&O)...\tCtrl+O"), MenuItem(35402, "刷卡选项(&P)...\tCtrl+P"),
            MenuItem(35403, "刷卡器设置"), MenuItem(35404, "模式切换(&M)...\tCtrl+M"), MenuSeparator(),
            MenuItem(35405, "消费类别(&C)...\tCtrl+C"), MenuItem(35406, "假日类别(&H)...\tCtrl+H"),
            MenuItem(35411, "损坏类别(&S)...\tCtrl+S"), MenuItem(35409, "学期设置"), MenuItem(35410, "超级密码设置"),
            MenuItem(35412, "自动打印管理"), MenuSeparator(), MenuItem(ID_BACKUP_DATABASE, "备份数据库"),
            MenuItem(35408, "系统初始化"), MenuSeparator(), MenuItem(ID_APP_EXIT, "退出(&X)")}),
       MenuPopup(
           "账户(&A)",
           {MenuItem(32915, "账户开通/刷卡上机(&C)...\tCtrl+C"), MenuItem(32919, "账号存退款(&D)...\tCtrl+D"),
            MenuItem(32923, "持卡其它消费(&Q)...\tCtrl+Q"), MenuItem(32924, "银行卡转帐(&Y)...\tCtrl+Y"),
            MenuSeparator(), MenuItem(32926, "查找用户(&F)...\tCtrl+F"),
            MenuItem(32990, "持卡加减机时/补助(&J)...\tCtrl+J"), MenuItem(33009, "账号加减个性化机时(&J)...\tCtrl+J"),
            MenuItem(33010, "持卡加减个性化机时(&J)...\tCtrl+J"), MenuSeparator(), MenuItem(32920, "导出帐户到文件"),
            MenuItem(32981, "与一卡通同步帐户"), MenuItem(33003, "与第三方同步教学信息"),
            MenuItem(32982, "与一卡通对帐")}),
       MenuPopup("教学(&T)", {MenuItem(35407, "作息时间设置"), MenuItem(35414, "节次设置")}),
       MenuPopup("站点(&I)", {MenuItem(43101, "新建支服务器"), MenuItem(43104, "新建电子阅览室")}),
       MenuPopup("查看(&V)", {MenuItem(ID_VIEW_SYSTEMBAR, "系统(&S)"), MenuItem(ID_VIEW_COMMONBAR, "通用(&C)"),
                              MenuItem(ID_VIEW_INFOBAR, "信息(&R)"), MenuSeparator(), MenuItem(ID_GO_BACK, "后退(&B)"),
                              MenuItem(ID_GO_FORWARD, "前进(&W)"), MenuItem(ID_GO_UP, "向上(&U)"),
                              MenuItem(ID_VIEW_REFRESH, "刷新(&R)\tF5"), MenuSeparator(),
                              MenuItem(ID_EDIT_DELETE, "删除(&D)"), MenuItem(ID_PROPERTIES, "属性(&P)")}),
       MenuPopup("帮助(&H)", {MenuItem(ID_MENU_HELP_TOPICS, "帮助主题(&H)"), MenuSeparator(),
                              MenuItem(ID_APP_ABOUT, "关于(&A)...")})});

  AfxRegisterMenu(IDR_FIND_MENU,
                  {MenuPopup("查找", {MenuItem(ID_FIND_USER, "查找用户(&F)..."), MenuItem(32979, "按卡号查找用户..."),
                                      MenuItem(ID_FIND_CLASS, "查找班级...")})});

  // The context menu: one popup per index, named as the areas know them. The
  // areas add their own commands to their popups; what the console's own
  // views prepare or send is here.
  std::vector<std::vector<MenuTemplateItem>> items(kContextPopupCount);
  items[1] = {MenuItem(32823, "开放机房"),
              MenuItem(32824, "关闭机房"),
              MenuSeparator(),
              MenuItem(32819, "临时预约"),
              MenuItem(32837, "修改预约结束时间"),
              MenuItem(32839, "取消已生效预约"),
              MenuSeparator(),
              MenuItem(32828, "机器登录设置"),
              MenuItem(32802, "删除机房")};
  items[2] = {MenuItem(32880, "查看屏幕"), MenuItem(32876, "机器登录设置"), MenuSeparator(),
              MenuItem(32854, "删除机器")};
  items[3] = {
      MenuItem(32971, "新建班级组"),           MenuItem(32975, "从文件导入帐户"), MenuSeparator(),
      MenuItem(32984, "加减机时/补助"),        MenuItem(33004, "加减个性化机时"), MenuItem(32989, "从文件导入机时"),
      MenuItem(33011, "从文件导入个性化机时"), MenuItem(32928, "机时清零"),       MenuSeparator(),
      MenuItem(32929, "修改网络磁盘空间"),     MenuItem(ID_FIND_USER, "查找用户")};
  items[4] = {MenuItem(32937, "新建班级"),
              MenuItem(32973, "删除班级组"),
              MenuSeparator(),
              MenuItem(32985, "加减机时/补助"),
              MenuItem(33005, "加减个性化机时"),
              MenuItem(32927, "机时清零"),
              MenuItem(32930, "修改网络磁盘空间"),
              MenuSeparator(),
              MenuItem(ID_FIND_CLASS, "查找班级"),
              MenuItem(32972, "属性")};
  items[5] = {MenuItem(32901, "批量创建用户"),
              MenuItem(32925, "新建用户"),
              MenuItem(32939, "删除班级"),
              MenuSeparator(),
              MenuItem(32931, "禁用/解禁"),
              MenuItem(32932, "存退款"),
              MenuItem(32934, "加减机时/补助"),
              MenuItem(33006, "加减个性化机时"),
              MenuItem(32980, "机时清零"),
              MenuItem(32933, "口令设置"),
              MenuItem(32993, "修改网络磁盘空间"),
              MenuSeparator(),
              MenuItem(32938, "属性")};
  items[6] = {MenuItem(32903, "删除用户"),      MenuItem(32909, "班级设置"),
              MenuItem(32918, "设置卡号"),      MenuSeparator(),
              MenuItem(32907, "存退款"),        MenuItem(32921, "其它消费"),
              MenuItem(32912, "加减机时/补助"), MenuItem(33007, "加减个性化机时"),
              MenuItem(32910, "口令设置"),      MenuItem(32994, "修改网络磁盘空间")};
  items[8] = {MenuItem(33022, "删除管理员")};
  items[10] = {MenuItem(34003, "删除收费类别")};
  items[17] = {MenuItem(34204, "删除预约")};
  items[18] = {MenuItem(35601, "打开"), MenuItem(35602, "回复"), MenuItem(35603, "删除消息")};
  items[20] = {MenuItem(35703, "删除课程")};
  items[22] = {MenuItem(35803, "删除刷卡端")};
  items[23] = {MenuItem(35038, "未结算额明细")};
  items[32] = {MenuItem(32985, "加减机时/补助"), MenuItem(33005, "加减个性化机时")};
  items[33] = {MenuItem(32992, "加减机时/补助"), MenuItem(33008, "加减个性化机时"),
               MenuItem(32998, "修改网络磁盘空间")};
  items[35] = {MenuItem(ID_SAVE_ATTENDANCE, "保存到文件")};
  items[40] = {MenuItem(ID_SAVE_RESULTS, "保存到文件"), MenuItem(ID_FILE_PRINT, "打印")};
  items[66] = {MenuItem(32889, "远程开门")};
  // Client control, the information push and the users' messages.
  items[72] = {MenuItem(44001, "添加网址信息"), MenuItem(44008, "删除网址库"), MenuItem(44009, "属性")};
  items[73] = {MenuItem(44001, "添加网址信息"), MenuItem(44004, "删除"), MenuItem(44005, "浏览网页"),
               MenuItem(44006, "属性")};
  items[74] = {MenuItem(44007, "添加网址库")};
  items[76] = {MenuItem(42002, "新建栏目"), MenuItem(42004, "属性"), MenuItem(42005, "删除栏目")};
  items[77] = {MenuItem(42003, "新建资讯"), MenuItem(42005, "删除栏目")};
  items[78] = {MenuItem(42003, "新建资讯"), MenuItem(42007, "修改"), MenuItem(42006, "删除"), MenuItem(42008, "预览")};
  items[83] = {MenuItem(44202, "添加软件库")};
  items[84] = {MenuItem(44205, "添加库成员"), MenuItem(44203, "删除软件库"), MenuItem(44204, "属性")};
  items[85] = {MenuItem(44208, "添加到指定库"), MenuItem(44206, "属性")};
  items[86] = {MenuItem(44209, "添加程序到指定库"), MenuItem(44207, "属性")};
  items[89] = {MenuItem(44210, "删除")};
  std::vector<MenuTemplateItem> popups;
  for (int i = 0; i < kContextPopupCount; ++i)
    popups.push_back(MenuPopup(ContextPopupName(i), items[static_cast<size_t>(i)]));
  AfxRegisterMenu(IDR_CONTEXT_MENU, popups);

  AfxRegisterAccelerators(IDR_MAINFRAME, {{FVIRTKEY, VK_F5, static_cast<WORD>(ID_VIEW_REFRESH)}});
}

void RegisterBars() {
  AfxRegisterToolBar(IDR_MAIN_TOOLBAR, {ID_GO_BACK, ID_GO_FORWARD, ID_GO_UP, ID_SEPARATOR, ID_VIEW_REFRESH,
                                        ID_EDIT_DELETE, ID_PROPERTIES, ID_SEPARATOR, ID_FIND_DROPDOWN});
  AfxRegisterToolBar(IDR_LOGON_TOOLBAR, {ID_LOGON, ID_LOGOUT});
  AfxRegisterToolBar(IDR_INFO_TOOLBAR, {ID_MENU_HELP_TOPICS, ID_APP_ABOUT});

  // The remark bar: the caption, the week range with its view mode, the three
  // teaching-class filters and the card desk's ID-number input; one group shows at a time.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_REMARK_BAR, "", 600, 16,
      {DlgStatic("", IDC_CAPTION_TEXT), DlgCombo(IDC_WEEK_FROM).Size(110, 0).Hidden(),
       DlgStatic("至", IDC_WEEK_TO_LABEL).Hidden(), DlgCombo(IDC_WEEK_TO).Size(110, 0).Hidden(),
       DlgCombo(IDC_VIEW_MODE).Size(60, 0).Hidden(), DlgCombo(IDC_TEACH_FILTER1, CBS_DROPDOWN).Size(90, 0).Hidden(),
       DlgCombo(IDC_TEACH_FILTER2, CBS_DROPDOWN).Size(90, 0).Hidden(),
       DlgCombo(IDC_TEACH_FILTER3, CBS_DROPDOWN).Size(90, 0).Hidden(), DlgStatic("输证件号：", IDC_CARD_LABEL).Hidden(),
       DlgEdit(IDC_CARD_INPUT).Limit(31).Size(100, 0).Hidden()},
      WS_CHILD));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_COMMON_PROP, "常规", 200, 110,
                  {DlgIcon(0, 1201), DlgStatic("", 1003).SameRow(), DlgLine(), DlgStatic("说明："),
                   DlgStatic("", 1157).SameRow().Size(140, 30), DlgDefButton(IDOK, "确定").InButtons()}));
}

void RegisterStrings() {
  AfxRegisterStrings({
      {ID_GO_BACK, "回到上一个节点\n后退"},
      {ID_GO_FORWARD, "前往下一个节点\n前进"},
      {ID_GO_UP, "转到上一级节点\n向上"},
      {ID_VIEW_REFRESH, "刷新当前列表\n刷新"},
      {ID_EDIT_DELETE, "删除选中的对象\n删除"},
      {ID_PROPERTIES, "查看选中对象的属性\n属性"},
      {ID_FIND_DROPDOWN, "查找用户\n查找"},
      {ID_LOGON, "登录到服务器\n登录"},
      {ID_LOGOUT, "注销当前管理员\n注销"},
      {ID_MENU_HELP_TOPICS, "显示帮助主题\n帮助"},
      {ID_APP_ABOUT, "显示程序的版本信息\n关于"},
      {ID_INDICATOR_ADMIN, "未登录"},
  });
  // Descriptions of the folder nodes for their general page.
  AfxRegisterStrings({
      {kFolderTextBase + 0, "系统的根节点"},
      {kFolderTextBase + 1, "以机房为单位对机器进行管理"},
      {kFolderTextBase + 4, "管理用户自由上机，实时监控机器状态"},
      {kFolderTextBase + 11, "管理用户帐户"},
      {kFolderTextBase + 21, "设置管理员权限"},
      {kFolderTextBase + 31, "设置上机收费规则"},
      {kFolderTextBase + 41, "查询历史记录"},
      {kFolderTextBase + 51, "查看,管理刷卡用户"},
      {kFolderTextBase + 60, "管理教学安排"},
      {kFolderTextBase + 61, "班级预约管理,设置上机时间,机器"},
      {kFolderTextBase + 71, "查看用户发来的消息"},
      {kFolderTextBase + 81, "设置上机课程"},
      {kFolderTextBase + 91, "设置管理端"},
      {kFolderTextBase + 121, "管理用户选课的课程班"},
      {kFolderTextBase + 410, "设置上机规则"},
      {kFolderTextBase + 450, "对省中心下的各支服务器进行管理"},
      {kFolderTextBase + 452, "联机查看支服务器信息"},
      {kFolderTextBase + 454, "对服务器下的电子阅览室进行管理"},
      {kFolderTextBase + 501, "管理用户上网，实时监控上网状态"},
      {kFolderTextBase + 601, "管理用户使用软件，实时监控软件使用状态"},
      {kFolderTextBase + 702, "管理推送给用户的资讯"},
  });
}

void RegisterSharedDialogs() {
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_CONFIRM, "确认", 186, 180,
      {DlgIcon(IDI_CONFIRM),
       DlgStatic("您将删除以下对象，按【确认】后将不能恢复，若不想删除请按【取消】", 1162).Size(140, 24).SameRow(),
       DlgListBox(1072, LBS_NOSEL).Size(170, 110), DlgDefButton(IDOK, "确认").InButtons(),
       DlgButton(IDCANCEL, "取消").InButtons()}));

  if (QStyle* style = QApplication::style())
    AfxRegisterIcon(IDI_CONFIRM, style->standardIcon(QStyle::SP_MessageBoxWarning));
}

}  // namespace

void RegisterFrameResources() {
  static bool done = false;
  if (done)
    return;
  done = true;
  RegisterStrings();
  RegisterMenus();
  RegisterBars();
  RegisterFrameIcons();
  RegisterSharedDialogs();
}
