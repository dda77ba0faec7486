#include "console/admin/AdminCommandRows.h"

#include "console/core/CommandTable.h"
#include "console/framework/MainFrm.h"
#include "console/framework/RookManListView.h"
#include "platform/afx/Afx.h"

#include <string>
#include <vector>

namespace {

const char kArea[] = "管理员与系统设置";
const char kSystemMenu[] = "系统(&S)";
const char kTeachingMenu[] = "教学(&T)";

// Popups of context menu 207 that show this area's nodes and rows.
constexpr int kPopupSecurity = 7;    // the "安全机制" node
constexpr int kPopupAdmins = 8;      // administrator rows
constexpr int kPopupTermGroup = 21;  // the "管理端组" node and terminal rows
constexpr int kPopupTerminal = 22;   // a terminal
constexpr int kPopupPeriods = 28;    // the timetable
constexpr int kPopupDoorRules = 63;  // the door rules' node and rows
constexpr int kPopupDoorRule = 64;   // a door rule

enum class Selection { Any, One, Some };

struct Spec {
  UINT id;
  const char* text;
  std::vector<int> popups;
  std::vector<MainMenuPlace> mainMenu;
  int group;  // right group; -1: none of its own
  int bit;
  int separatorGroup;
  Selection selection;
};

bool SelectionAllows(Selection s, const CommandContext& ctx) {
  switch (s) {
    case Selection::Any:
      return true;
    case Selection::One:
      return ctx.popup < 0 || (ctx.fromList && ctx.selectedRows == 1);
    case Selection::Some:
      return ctx.popup < 0 || (ctx.fromList && ctx.selectedRows > 0);
  }
  return false;
}

// The list view of the console's main window: the rows a command acts on.
CRookManListView* ShownList() {
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  return frame ? frame->GetListView() : nullptr;
}

void AddRows(CCommandTable& table, const std::vector<Spec>& specs, const AdminAreaRunner& run) {
  if (!run)
    return;
  for (const Spec& s : specs) {
    CommandRow row;
    row.id = s.id;
    row.text = s.text;
    row.popups = s.popups;
    row.mainMenu = s.mainMenu;
    row.right.group = s.group;
    row.right.bit = s.bit;
    row.group = s.separatorGroup;
    if (s.selection != Selection::Any)
      row.enabled = [sel = s.selection](const CommandContext& ctx) { return SelectionAllows(sel, ctx); };
    row.handler = [run](UINT id, const CommandContext&) -> BOOL {
      run(id, ShownList());
      return TRUE;
    };
    row.area = kArea;
    table.Add(std::move(row));
  }
}

}  // namespace

void AddAdminCommandRows(CCommandTable& table, const AdminAreaRunners& run) {
  // Administrators: the properties, the password and the rights act on one
  // selected administrator; who may act on whom the manager decides by level,
  // as no function right covers administrators.
  AddRows(table,
          {
              {33023, "新建管理员", {kPopupSecurity, kPopupAdmins}, {}, -1, 0, 0, Selection::Any},
              {33022, "删除管理员", {kPopupAdmins}, {}, -1, 0, 1, Selection::Some},
              {33024, "口令设置", {kPopupAdmins}, {}, -1, 0, 2, Selection::One},
              {33026, "权限设置", {kPopupAdmins}, {}, -1, 0, 2, Selection::One},
              {33021, "属性", {kPopupAdmins}, {}, -1, 0, 3, Selection::One},
          },
          run.admin);

  AddRows(table,
          {
              {35801, "新建刷卡端", {kPopupTermGroup, kPopupTerminal}, {}, 262, 1, 0, Selection::Any},
              {35802, "设置管理机房", {kPopupTermGroup, kPopupTerminal}, {}, 262, 1, 1, Selection::One},
              {35803, "删除", {kPopupTermGroup, kPopupTerminal}, {}, 262, 1, 1, Selection::Some},
          },
          run.cardTerm);

  AddRows(table,
          {
              {35401, "系统选项(&O)...\tCtrl+O", {}, {{kSystemMenu, 100}}, 257, 1, 0, Selection::Any},
              {35402, "刷卡选项(&P)...\tCtrl+P", {}, {{kSystemMenu, 110}}, 257, 1, 0, Selection::Any},
              {35403, "刷卡器设置", {}, {{kSystemMenu, 120}}, 257, 1, 0, Selection::Any},
              {35404, "模式切换(&M)...\tCtrl+M", {}, {{kSystemMenu, 130}}, 257, 1, 0, Selection::Any},
              {35405, "消费类别(&C)...\tCtrl+C", {}, {{kSystemMenu, 200}}, 257, 4, 0, Selection::Any},
              {35406, "假日类别(&H)...\tCtrl+H", {}, {{kSystemMenu, 210}}, 257, 2, 0, Selection::Any},
              {35411, "损坏类别(&S)...\tCtrl+S", {}, {{kSystemMenu, 220}}, 257, 3, 0, Selection::Any},
              {35409, "学期设置", {}, {{kSystemMenu, 230}}, 261, 5, 0, Selection::Any},
              {35410, "超级密码设置", {}, {{kSystemMenu, 240}}, 257, 7, 0, Selection::Any},
              {35412, "自动打印管理", {}, {{kSystemMenu, 250}}, 257, 5, 0, Selection::Any},
              {35408, "系统初始化", {}, {{kSystemMenu, 310}}, 0, 0, 0, Selection::Any},
              // The timetable: its own popup and the teaching menu.
              {35407, "作息时间设置", {kPopupPeriods}, {{kTeachingMenu, 100}}, 261, 6, 0, Selection::One},
              {35414, "节次设置", {kPopupPeriods}, {{kTeachingMenu, 110}}, 261, 6, 0, Selection::Any},
          },
          run.sysParam);

  AddRows(table,
          {
              {37001, "新建", {kPopupDoorRules, kPopupDoorRule}, {}, 266, 2, 0, Selection::Any},
              {37002, "修改", {kPopupDoorRules, kPopupDoorRule}, {}, 266, 2, 1, Selection::One},
              {37003, "删除", {kPopupDoorRules, kPopupDoorRule}, {}, 266, 2, 1, Selection::Some},
          },
          run.doorRule);
}
