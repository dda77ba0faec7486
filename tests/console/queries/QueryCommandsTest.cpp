#include "console/queries/QueryCommands.h"

#include "console/core/ListRules.h"
#include "console/core/NodeKinds.h"
#include "console/res/FrameResources.h"
#include "platform/afx/AfxTypes.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class ModeHost : public Host {
 public:
  DWORD GetSystemModeWord() override { return mode; }
  DWORD mode = 0;
};

struct Ran {
  std::vector<std::pair<char, UINT>> calls;
};

CCommandTable BoundTable(Ran* ran) {
  CCommandTable t;
  QueryCommandHandlers h;
  h.query = [ran](UINT id) -> BOOL {
    ran->calls.push_back({'q', id});
    return TRUE;
  };
  h.deposit = [ran](UINT id) -> BOOL {
    ran->calls.push_back({'d', id});
    return TRUE;
  };
  h.listOutput = [ran](UINT id) -> BOOL {
    ran->calls.push_back({'l', id});
    return TRUE;
  };
  AddQueryCommandRows(t, h);
  return t;
}

std::vector<UINT> Ids(const std::vector<const CommandRow*>& rows) {
  std::vector<UINT> out;
  for (const CommandRow* r : rows)
    out.push_back(r->id);
  return out;
}

// Whether some tree node or list row shows the popup.
bool PopupShown(int popup) {
  for (int image = 0; image <= 108; ++image)
    if (NodeMenuOfImage(image) == popup)
      return true;
  for (int kind : {42, 43, 44, 45, 46, 47, 48, 49, 151, 201, 211, 405, 413})
    for (int result : {0, 13, 34})
      if (ListMenuOfKind(kind, result) == popup)
        return true;
  return false;
}

// Every query command with a menu text has its row, with that text, on a popup
// that a node or a result row shows.
TEST(QueryCommands, EveryQueryCommandHasItsRow) {
  struct Case {
    UINT id;
    const char* text;
    int popup;  // one of the popups that offer it
  } cases[] = {
      {35002, "上机记录明细", 11},
      {35003, "班级内个人合计", 11},
      {35004, "所有班级合计", 11},
      {35005, "机房内机器合计", 11},
      {35006, "所有机房合计", 11},
      {35007, "预约明细", 13},
      {35008, "班级合计", 13},
      {35009, "课程合计", 13},
      {35010, "临时收费明细", 14},
      {35011, "管理员合计", 14},
      {35012, "机房合计", 14},
      {35013, "打印查询结果", 14},
      {35014, "打印查询结果", 13},
      {35015, "打印查询结果", 11},
      {35016, "班级余额合计", 23},
      {35017, "打印查询结果", 23},
      {35018, "系统日志", 27},
      {35019, "打印查询结果", 27},
      {35021, "班级上课统计表", 29},
      {35022, "机房上课汇总表", 29},
      {35023, "打印查询结果", 29},
      {35024, "上机考勤明细", 30},
      {35025, "班级内学生余额", 23},
      {35026, "机器使用率统计", 39},
      {35027, "上机统计", 39},
      {35028, "教师预约表", 13},
      {35029, "机器状态统计", 39},
      {35030, "机器状态查询", 39},
      {35031, "刷卡上机明细", 39},
      {35032, "刷卡上机统计", 39},
      {35033, "打印查询结果", 39},
      {35034, "机房利用率统计图", 39},
      {35035, "综合报表(一)", 39},
      {35037, "预约机时统计", 13},
      {35038, "未结算额明细", 23},
      {35039, "机时明细查询", 45},
      {35040, "学院机时统计", 45},
      {35041, "机时统计", 45},
      {35042, "打印查询结果", 45},
      {35043, "打印收费明细", 48},
      {35044, "打印收费合计", 48},
      {35045, "打印查询结果", 48},
      {35046, "免费打印金额", 48},
      {35047, "消费提交明细", 59},
      {35048, "消费提交统计", 59},
      {35049, "打印查询结果", 59},
      {35050, "课程班机时统计", 45},
      {35052, "门禁刷卡明细查询", 65},
      {35053, "打印查询结果", 65},
      {35054, "个性化机时使用明细", 71},
      {35055, "个性化机时使用统计", 71},
      {35056, "当前个性化机时", 71},
      {35057, "打印查询结果", 45},
      {35058, "加减个性化机时明细", 71},
      {35059, "加减个性化机时统计", 71},
      {35060, "打印查询结果", 71},
      {35061, "上网日志查询", 45},
      {35062, "上机记录明细", 91},
      {35063, "上机记录统计", 91},
      {35064, "机器使用率统计图", 91},
      {35065, "上网日志查询", 91},
      {35200, "存退款明细", 12},
      {35201, "班级内个人合计", 12},
      {35203, "所有班级合计", 12},
      {35206, "打印查询结果", 12},
      {35207, "管理员合计", 12},
      {35208, "销户记录查询", 12},
      {35209, "存退款月报表", 12},
      {35210, "机时月报表", 12},
      {35211, "补助月报表", 12},
      {ID_SAVE_RESULTS, "保存到文件", 40},
      {ID_FILE_PRINT, "打印", 40},
  };
  Ran ran;
  const CCommandTable t = BoundTable(&ran);
  std::set<UINT> listed;
  for (const Case& c : cases) {
    const CommandRow* row = t.Find(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    listed.insert(c.id);
    EXPECT_EQ(row->text, c.text) << c.id;
    EXPECT_NE(std::find(row->popups.begin(), row->popups.end(), c.popup), row->popups.end()) << c.id;
    EXPECT_EQ(row->area, "查询统计与报表");
  }
  for (const CommandRow& row : t.Rows()) {
    EXPECT_TRUE(listed.count(row.id)) << "row without a case: " << row.id;
    ASSERT_FALSE(row.popups.empty()) << row.id;
    for (int popup : row.popups)
      EXPECT_TRUE(PopupShown(popup)) << row.id << " on popup " << popup;
  }
  // 35020 runs the same roll call as 35024 and has no menu entry of its own.
  EXPECT_EQ(t.Find(35020), nullptr);
}

// The rights the managers ask: group 1028 with the family's bit.
TEST(QueryCommands, RowsAskTheRightsOfTheirManagers) {
  struct Case {
    UINT id;
    int group;
    int bit;
  } cases[] = {{35002, 1028, 1}, {35012, 1028, 1},         {35015, 1028, 1},      {35007, 1028, 0}, {35028, 1028, 0},
               {35018, 1028, 8}, {35019, 1028, 8},         {35026, 1028, 6},      {35035, 1028, 6}, {35064, 1028, 6},
               {35039, 1028, 1}, {35057, 1028, 1},         {35046, 1028, 4},      {35200, 1028, 4}, {35210, 1028, 4},
               {35206, 1028, 4}, {ID_SAVE_RESULTS, -1, 0}, {ID_FILE_PRINT, -1, 0}};
  Ran ran;
  const CCommandTable t = BoundTable(&ran);
  for (const Case& c : cases) {
    const CommandRow* row = t.Find(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(row->right.group, c.group) << c.id;
    if (c.group >= 0) {
      EXPECT_EQ(row->right.bit, c.bit) << c.id;
    }
  }
}

// The deposit popup keeps the order of its commands with the print last; the
// result rows offer save before print.
TEST(QueryCommands, PopupOrder) {
  Ran ran;
  const CCommandTable t = BoundTable(&ran);
  EXPECT_EQ(Ids(t.PopupRows(12)), (std::vector<UINT>{35200, 35201, 35203, 35207, 35208, 35209, 35210, 35211, 35206}));
  EXPECT_EQ(Ids(t.PopupRows(40)), (std::vector<UINT>{ID_SAVE_RESULTS, ID_FILE_PRINT}));
  EXPECT_EQ(Ids(t.PopupRows(14)), (std::vector<UINT>{35010, 35011, 35012, 35013}));
  EXPECT_EQ(Ids(t.PopupRows(30)), (std::vector<UINT>{35024, 35023, ID_SAVE_RESULTS}));
}

// A chosen command reaches its manager with its id; the greying follows the
// mode word and the selection.
TEST(QueryCommands, HandlersAndSelectionRules) {
  ModeHost host;
  SetFrameHost(&host);
  Ran ran;
  const CCommandTable t = BoundTable(&ran);
  CommandContext ctx;
  for (UINT id : {35002u, 35208u, ID_SAVE_RESULTS})
    EXPECT_TRUE(t.Find(id)->handler(id, ctx));
  EXPECT_EQ(ran.calls, (std::vector<std::pair<char, UINT>>{{'q', 35002}, {'d', 35208}, {'l', ID_SAVE_RESULTS}}));

  auto all = [](int, int, int) { return true; };
  const CommandRow& unsettled = *t.Find(35038);
  host.mode = 0;
  EXPECT_FALSE(CCommandTable::Enabled(unsettled, ctx, all));
  host.mode = 2;
  EXPECT_TRUE(CCommandTable::Enabled(unsettled, ctx, all));

  const CommandRow& rollCall = *t.Find(35024);
  ctx.fromList = true;
  for (int rows : {0, 1, 2}) {
    ctx.selectedRows = rows;
    EXPECT_EQ(CCommandTable::Enabled(rollCall, ctx, all), rows == 1) << rows;
  }
  // The right refused: the row is greyed.
  auto refuse1 = [](int, int group, int bit) { return !(group == 1028 && bit == 1); };
  EXPECT_FALSE(CCommandTable::Enabled(*t.Find(35002), ctx, refuse1));

  // Without its manager a row answers that it was not handled.
  CCommandTable bare;
  AddQueryCommandRows(bare, QueryCommandHandlers{});
  EXPECT_FALSE(bare.Find(35002)->handler(35002, ctx));
  SetFrameHost(nullptr);
}

// No query row answers that its query is not available: each reaches its
// family (here its dialog is cancelled, or its request fails).
TEST(QueryCommands, EveryQueryRowReachesItsFamily) {
  struct CancellingUi : RecordingUi {
    BOOL RunDialog(CQueryDialogModel&) override { return FALSE; }
  };
  Host host;
  SetFrameHost(&host);
  CancellingUi ui;
  CQueryManager mgr{nullptr};
  mgr.SetUi(&ui);
  // The other areas present, as in the console.
  QueryLookups lookups;
  lookups.classUsers = [](int, bool, ClassUserList*) -> BOOL { return FALSE; };
  mgr.SetLookups(lookups);
  mgr.SetSender([](DWORD, const void*, DWORD, CQueryRunner::Reply*) { return FALSE; });
  Ran ran;
  const CCommandTable t = BoundTable(&ran);
  for (const CommandRow& row : t.Rows()) {
    if (row.id < 35000 || row.id > 35100)
      continue;
    ui.messages.clear();
    mgr.OnCommand(row.id);
    for (const std::string& m : ui.messages)
      EXPECT_NE(m, kQueryNotBuiltText) << row.id;
  }
  SetFrameHost(nullptr);
}

}  // namespace
