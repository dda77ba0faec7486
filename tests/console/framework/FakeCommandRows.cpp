/*
 * Fills a test host's command table from two static lists: items of the context popups and entries
 * of the account menu. AddFakeCommandRows walks the popups first and the account entries after
 * them, and has RowOf turn each id into a row with its right and its handler. A handler does no
 * work of its own: it packs the command into an MgrCall and gives it to the host, where a test can
 * read it back. The handlers hold the host by reference, so the host must outlive its rows.
 */
#include "tests/console/framework/FakeCommandRows.h"

#include "console/core/CommandRules.h"
#include "console/res/FrameResources.h"

#include <utility>

namespace {

struct Item {
  UINT id;
  const char* text;
  int group;
};

// The key is the position of the submenu in the context menu, so popup 6 is what GetSubMenu(6)
// returns. Within a popup the order is the display order, and a change of the group number puts a
// separator between two items.
const std::pair<int, std::vector<Item>> kPopups[] = {
    {1,
     {{32823, "开放机房", 0},
      {32824, "关闭机房", 0},
      {32819, "临时预约", 1},
      {32837, "修改预约结束时间", 1},
      {32839, "取消已生效预约", 1},
      {32828, "机器登录设置", 2},
      {32802, "删除机房", 2}}},
    {2, {{32880, "查看屏幕", 0}, {32876, "机器登录设置", 0}, {32854, "删除机器", 1}}},
    {3,
     {{32971, "新建班级组", 0},
      {32975, "从文件导入帐户", 0},
      {32984, "加减机时/补助", 1},
      {33004, "加减个性化机时", 1},
      {32989, "从文件导入机时", 1},
      {33011, "从文件导入个性化机时", 1},
      {32928, "机时清零", 1},
      {32929, "修改网络磁盘空间", 2},
      {ID_FIND_USER, "查找用户", 2}}},
    {4,
     {{32937, "新建班级", 0},
      {32973, "删除班级组", 0},
      {32985, "加减机时/补助", 1},
      {33005, "加减个性化机时", 1},
      {32927, "机时清零", 1},
      {32930, "修改网络磁盘空间", 1},
      {ID_FIND_CLASS, "查找班级", 2},
      {32972, "属性", 2}}},
    {5,
     {{32901, "批量创建用户", 0},
      {32925, "新建用户", 0},
      {32939, "删除班级", 0},
      {32931, "禁用/解禁", 1},
      {32932, "存退款", 1},
      {32934, "加减机时/补助", 1},
      {33006, "加减个性化机时", 1},
      {32980, "机时清零", 1},
      {32933, "口令设置", 1},
      {32993, "修改网络磁盘空间", 1},
      {32938, "属性", 2}}},
    {6,
     {{32903, "删除用户", 0},
      {32909, "班级设置", 0},
      {32918, "设置卡号", 0},
      {32907, "存退款", 1},
      {32921, "其它消费", 1},
      {32912, "加减机时/补助", 1},
      {33007, "加减个性化机时", 1},
      {32910, "口令设置", 1},
      {32994, "修改网络磁盘空间", 1}}},
    {8, {{33022, "删除管理员", 0}}},
    {10, {{34003, "删除收费类别", 0}}},
    {17, {{34204, "删除预约", 0}}},
    {18, {{35601, "打开", 0}, {35602, "回复", 0}, {35603, "删除消息", 0}}},
    {20, {{35703, "删除课程", 0}}},
    {22, {{35803, "删除刷卡端", 0}}},
    {23, {{35038, "未结算额明细", 0}}},
    {32, {{32985, "加减机时/补助", 0}, {33005, "加减个性化机时", 0}}},
    {33, {{32992, "加减机时/补助", 0}, {33008, "加减个性化机时", 0}, {32998, "修改网络磁盘空间", 0}}},
    {66, {{32889, "远程开门", 0}}},
};

// Paired by index with kAccountItems, so the two arrays must keep the same length and order. The
// number is the order key inside the menu.
const MainMenuPlace kAccount[] = {
    {"账户(&A)", 110}, {"账户(&A)", 200}, {"账户(&A)", 210}, {"账户(&A)", 220}, {"账户(&A)", 230}};
const std::pair<UINT, const char*> kAccountItems[] = {{32919, "账号存退款(&D)...\tCtrl+D"},
                                                      {32926, "查找用户(&F)...\tCtrl+F"},
                                                      {32990, "持卡加减机时/补助(&J)...\tCtrl+J"},
                                                      {33009, "账号加减个性化机时(&J)...\tCtrl+J"},
                                                      {33010, "持卡加减个性化机时(&J)...\tCtrl+J"}};

CommandRow RowOf(FakeHost& host, UINT id, const char* text) {
  CommandRow r;
  r.id = id;
  r.text = text;
  r.area = "测试";
  // Machine remains the owner when the lookup leaves the variable untouched, since its return
  // value is not looked at.
  RookManagerId owner = RookManagerId::Machine;
  FindCommandOwner(id, &owner, nullptr);
  if (owner == RookManagerId::User) {
    const UserCommandRule rule = FindUserCommandRule(id);
    if (rule.checked)
      r.right = CommandRight{rule.group, rule.bit, rule.bit2, nullptr};
    // The rule is captured by value because it is a local that is gone when the handler runs.
    r.handler = [&host, rule](UINT command, const CommandContext&) -> BOOL {
      MgrCall call;
      call.op = MgrOp::UserOperation;
      call.manager = RookManagerId::User;
      call.command = command;
      call.arg = static_cast<int>(rule.op);
      call.arg2 = rule.arg;
      host.CallManager(call);
      return TRUE;
    };
  } else {
    r.handler = [&host, owner](UINT command, const CommandContext&) -> BOOL {
      MgrCall call;
      call.op = MgrOp::Command;
      call.manager = owner;
      call.command = command;
      host.CallManager(call);
      return TRUE;
    };
  }
  return r;
}

}  // namespace

void AddFakeCommandRows(FakeHost& host) {
  for (const auto& [popup, items] : kPopups) {
    for (const Item& it : items) {
      // Ids 32985 and 33005 stand in popups 4 and 32. The second time the known row is copied and
      // gets one more popup, keeping its first text and group: 32985 stays in group 1 although
      // popup 32 lists it under 0.
      if (const CommandRow* known = host.commands.Find(it.id)) {
        CommandRow again = *known;
        again.popups.push_back(popup);
        host.commands.Add(std::move(again));
        continue;
      }
      CommandRow r = RowOf(host, it.id, it.text);
      r.popups = {popup};
      r.group = it.group;
      host.commands.Add(std::move(r));
    }
  }
  for (size_t i = 0; i < std::size(kAccountItems); ++i) {
    CommandRow r = RowOf(host, kAccountItems[i].first, kAccountItems[i].second);
    r.right = CommandRight{};  // the gated rules of the main menu ask the rights
    r.mainMenu = {kAccount[i]};
    host.commands.Add(std::move(r));
  }
}
