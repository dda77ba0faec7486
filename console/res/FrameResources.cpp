#include "console/res/FrameResources.h"

#include "console/core/NodeKinds.h"
#include "platform/afx/Afx.h"
#include "platform/afx/AfxQt.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CToolBar.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <string>
#include <vector>

void RegisterFrameIcons();  // FrameIcons.cpp

namespace {

void RegisterMenus() {
  // The main menu as the frame alone has it; the areas' commands are merged in
  // by their order keys when the frame builds its menu bar.
  AfxRegisterMenu(IDR_MAINFRAME, MainMenuTemplate({}));

  AfxRegisterMenu(IDR_FIND_MENU,
                  {MenuPopup("查找", {MenuItem(ID_FIND_USER, "查找用户(&F)..."), MenuItem(32979, "按卡号查找用户..."),
                                      MenuItem(ID_FIND_CLASS, "查找班级...")})});

  // The context menu: one popup per index, named as the areas know them; the
  // areas' command rows fill them (ContextMenuTemplate).
  AfxRegisterMenu(IDR_CONTEXT_MENU, ContextMenuTemplate({}));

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

const std::vector<FrameMenuItem>& FrameMainMenuItems() {
  static const std::vector<FrameMenuItem> items = {
      {"系统(&S)", ID_LOGON, "登录(&L)", 10},
      {"系统(&S)", ID_LOGOUT, "注销(&O)", 20},
      {"系统(&S)", ID_BACKUP_DATABASE, "备份数据库", 300},
      {"系统(&S)", ID_APP_EXIT, "退出(&X)", 900},
      {"查看(&V)", ID_VIEW_SYSTEMBAR, "系统(&S)", 10},
      {"查看(&V)", ID_VIEW_COMMONBAR, "通用(&C)", 20},
      {"查看(&V)", ID_VIEW_INFOBAR, "信息(&R)", 30},
      {"查看(&V)", ID_GO_BACK, "后退(&B)", 100},
      {"查看(&V)", ID_GO_FORWARD, "前进(&W)", 110},
      {"查看(&V)", ID_GO_UP, "向上(&U)", 120},
      {"查看(&V)", ID_VIEW_REFRESH, "刷新(&R)\tF5", 130},
      {"查看(&V)", ID_EDIT_DELETE, "删除(&D)", 200},
      {"查看(&V)", ID_PROPERTIES, "属性(&P)", 210},
      {"帮助(&H)", ID_MENU_HELP_TOPICS, "帮助主题(&H)", 10},
      {"帮助(&H)", ID_APP_ABOUT, "关于(&A)...", 100},
  };
  return items;
}

const std::vector<std::string>& MainMenuPopups() {
  // The second goes for an e-reading room's administrator, the third and
  // fourth for the administrators of the centre (the frame drops them by position).
  static const std::vector<std::string> popups = {"系统(&S)", "账户(&A)", "教学(&T)",
                                                  "站点(&I)", "查看(&V)", "帮助(&H)"};
  return popups;
}

std::vector<MenuTemplateItem> MainMenuTemplate(const std::vector<KeyedMenuItem>& rows) {
  std::vector<MenuTemplateItem> top;
  for (const std::string& popup : MainMenuPopups()) {
    std::vector<KeyedMenuItem> keyed;
    for (const FrameMenuItem& f : FrameMainMenuItems()) {
      if (popup == f.popup)
        keyed.push_back(KeyedMenuItem{popup, f.id, f.text, f.order});
    }
    for (const KeyedMenuItem& r : rows) {
      if (r.popup == popup)
        keyed.push_back(r);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const KeyedMenuItem& a, const KeyedMenuItem& b) { return a.order < b.order; });
    std::vector<MenuTemplateItem> items;
    for (size_t i = 0; i < keyed.size(); ++i) {
      if (i > 0 && keyed[i].order / 100 != keyed[i - 1].order / 100)
        items.push_back(MenuSeparator());
      items.push_back(MenuItem(keyed[i].id, keyed[i].text));
    }
    top.push_back(MenuPopup(popup, std::move(items)));
  }
  return top;
}

std::vector<MenuTemplateItem> ContextMenuTemplate(const std::vector<std::vector<GroupedMenuItem>>& popups) {
  std::vector<MenuTemplateItem> out;
  for (int i = 0; i < kContextPopupCount; ++i) {
    std::vector<MenuTemplateItem> items;
    if (static_cast<size_t>(i) < popups.size()) {
      const std::vector<GroupedMenuItem>& rows = popups[static_cast<size_t>(i)];
      for (size_t k = 0; k < rows.size(); ++k) {
        if (k > 0 && rows[k].group != rows[k - 1].group)
          items.push_back(MenuSeparator());
        items.push_back(MenuItem(rows[k].id, rows[k].text));
      }
    }
    out.push_back(MenuPopup(ContextPopupName(i), std::move(items)));
  }
  return out;
}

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
