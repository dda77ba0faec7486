/*
 * Registers the query area's menu commands in the console's command table. A fixed list describes
 * each command once, and AddQueryCommandRows turns every entry into a row with its popups, its
 * right and a handler chosen by owner. Whether a command can be used is left to predicates that
 * take the command context, so registering the rows does not ask for the system mode or the
 * selection.
 */
#include "console/queries/QueryCommands.h"

#include "console/core/FrameHost.h"
#include "console/queries/DepositQuery.h"
#include "console/queries/QueryManager.h"
#include "console/res/FrameResources.h"
#include "platform/afx/AfxTypes.h"

#include <string>
#include <vector>

namespace {

// Stored as the area of every row added here, whichever manager owns the command.
const char kArea[] = "查询统计与报表";

// Groups inside a popup; a separator stands where the group changes.
constexpr int kQueries = 0;
// Only a change of number between neighbours matters. The record query popup runs 0, 1, 1, 1, 1,
// 2, 9 and so gets three separators.
constexpr int kSecond = 1;
constexpr int kThird = 2;
constexpr int kFourth = 3;
// Set well above the other groups, which leaves numbers free for new ones before the output items.
constexpr int kOutput = 9;

// Decides two things for a row: which handler receives the command, and which manager, if any,
// names the right it needs.
enum class Owner { Query, Deposit, List };

// One command as the popups show it. A command that stands in several popups is still one entry:
// 35023 lists three of them, and its id is registered once.
struct Spec {
  UINT id;
  // Has to outlive the table below, because only the pointer is kept; string literals do.
  const char* text;
  // Popup numbers of the context menu, from the header's constants.
  std::vector<int> popups;
  // One number for all the popups listed, so a shared command falls in the same group in each of
  // them.
  int group;
  Owner owner;
};

// In the order the popups show them.
const std::vector<Spec>& Specs() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. A new command goes next to its group's neighbours, because an entry placed between two
  // others of one group would split that group with extra separators.
  static const std::vector<Spec> specs = {
      // 记录查询
      {35002, "上机记录明细", {kRecordQueryPopup}, kQueries, Owner::Query},
      {35003, "班级内个人合计", {kRecordQueryPopup}, kSecond, Owner::Query},
      {35004, "所有班级合计", {kRecordQueryPopup}, kSecond, Owner::Query},
      {35005, "机房内机器合计", {kRecordQueryPopup}, kSecond, Owner::Query},
      {35006, "所有机房合计", {kRecordQueryPopup}, kSecond, Owner::Query},
      // The web log stands in the record queries and on its own node.
      {35061, "上网日志查询", {kRecordQueryPopup, kWebLogPopup}, kThird, Owner::Query},
      {35057, "打印查询结果", {kWebLogPopup}, kThird, Owner::Query},
      {35015, "打印查询结果", {kRecordQueryPopup}, kOutput, Owner::Query},
      // 存退款查询
      {35200, "存退款明细", {kDepositQueryPopup}, kQueries, Owner::Deposit},
      {35201, "班级内个人合计", {kDepositQueryPopup}, kQueries, Owner::Deposit},
      {35203, "所有班级合计", {kDepositQueryPopup}, kQueries, Owner::Deposit},
      {35207, "管理员合计", {kDepositQueryPopup}, kQueries, Owner::Deposit},
      {35208, "销户记录查询", {kDepositQueryPopup}, kSecond, Owner::Deposit},
      {35209, "存退款月报表", {kDepositQueryPopup}, kThird, Owner::Deposit},
      {35210, "机时月报表", {kDepositQueryPopup}, kThird, Owner::Deposit},
      {35211, "补助月报表", {kDepositQueryPopup}, kThird, Owner::Deposit},
      {35206, "打印查询结果", {kDepositQueryPopup}, kOutput, Owner::Deposit},
      // 预约查询
      {35007, "预约明细", {kPreQueryPopup}, kQueries, Owner::Query},
      {35008, "班级合计", {kPreQueryPopup}, kQueries, Owner::Query},
      {35009, "课程合计", {kPreQueryPopup}, kQueries, Owner::Query},
      {35028, "教师预约表", {kPreQueryPopup}, kSecond, Owner::Query},
      {35037, "预约机时统计", {kPreQueryPopup}, kSecond, Owner::Query},
      {35014, "打印查询结果", {kPreQueryPopup}, kOutput, Owner::Query},
      // 临时收费查询
      {35010, "临时收费明细", {kTmpFeePopup}, kQueries, Owner::Query},
      {35011, "管理员合计", {kTmpFeePopup}, kQueries, Owner::Query},
      {35012, "机房合计", {kTmpFeePopup}, kQueries, Owner::Query},
      {35013, "打印查询结果", {kTmpFeePopup}, kOutput, Owner::Query},
      // 余额查询
      {35016, "班级余额合计", {kBalancePopup}, kQueries, Owner::Query},
      {35025, "班级内学生余额", {kBalancePopup}, kQueries, Owner::Query},
      {35038, "未结算额明细", {kBalancePopup}, kSecond, Owner::Query},
      {35017, "打印查询结果", {kBalancePopup}, kOutput, Owner::Query},
      // 系统日志
      {35018, "系统日志", {kManagerLogPopup}, kQueries, Owner::Query},
      {35019, "打印查询结果", {kManagerLogPopup}, kOutput, Owner::Query},
      // 考勤查询; the roll call of one lesson from a row of the lesson statistics
      {35021, "班级上课统计表", {kAttendancePopup}, kQueries, Owner::Query},
      {35022, "机房上课汇总表", {kAttendancePopup}, kQueries, Owner::Query},
      {35024, "上机考勤明细", {kLessonListPopup}, kQueries, Owner::Query},
      {35023, "打印查询结果", {kAttendancePopup, kLessonListPopup, kRoomSummaryPopup}, kOutput, Owner::Query},
      // 机器统计
      {35030, "机器状态查询", {kMachineStatPopup}, kQueries, Owner::Query},
      {35029, "机器状态统计", {kMachineStatPopup}, kQueries, Owner::Query},
      {35026, "机器使用率统计", {kMachineStatPopup}, kSecond, Owner::Query},
      {35027, "上机统计", {kMachineStatPopup}, kSecond, Owner::Query},
      {35034, "机房利用率统计图", {kMachineStatPopup}, kSecond, Owner::Query},
      {35031, "刷卡上机明细", {kMachineStatPopup}, kThird, Owner::Query},
      {35032, "刷卡上机统计", {kMachineStatPopup}, kThird, Owner::Query},
      {35035, "综合报表(一)", {kMachineStatPopup}, kFourth, Owner::Query},
      {35033, "打印查询结果", {kMachineStatPopup}, kOutput, Owner::Query},
      // 机时查询, on the node of the machine-time results
      {35039, "机时明细查询", {kWebLogPopup}, kFourth, Owner::Query},
      {35041, "机时统计", {kWebLogPopup}, kFourth, Owner::Query},
      {35040, "学院机时统计", {kWebLogPopup}, kFourth, Owner::Query},
      {35050, "课程班机时统计", {kWebLogPopup}, kFourth, Owner::Query},
      {35042, "打印查询结果", {kWebLogPopup}, kOutput, Owner::Query},
      // 打印查询
      {35043, "打印收费明细", {kPrintFeePopup}, kQueries, Owner::Query},
      {35046, "免费打印金额", {kPrintFeePopup}, kQueries, Owner::Query},
      {35045, "打印查询结果", {kPrintFeePopup}, kOutput, Owner::Query},
      {35044, "打印收费合计", {kPrintFeePopup}, kOutput, Owner::Query},
      // 一卡通对帐
      {35047, "消费提交明细", {kIcPopup}, kQueries, Owner::Query},
      {35048, "消费提交统计", {kIcPopup}, kQueries, Owner::Query},
      {35049, "打印查询结果", {kIcPopup}, kOutput, Owner::Query},
      // 门禁记录查询
      {35052, "门禁刷卡明细查询", {kDoorQueryPopup}, kQueries, Owner::Query},
      {35053, "打印查询结果", {kDoorQueryPopup}, kOutput, Owner::Query},
      // 个性机时查询统计
      {35056, "当前个性化机时", {kFtQueryPopup}, kQueries, Owner::Query},
      {35054, "个性化机时使用明细", {kFtQueryPopup}, kSecond, Owner::Query},
      {35055, "个性化机时使用统计", {kFtQueryPopup}, kSecond, Owner::Query},
      {35058, "加减个性化机时明细", {kFtQueryPopup}, kThird, Owner::Query},
      {35059, "加减个性化机时统计", {kFtQueryPopup}, kThird, Owner::Query},
      {35060, "打印查询结果", {kFtQueryPopup}, kOutput, Owner::Query},
      // 联机查询: the e-reading room of the node is the preset
      {35062, "上机记录明细", {kSiteQueryPopup}, kQueries, Owner::Query},
      {35065, "上网日志查询", {kSiteQueryPopup}, kQueries, Owner::Query},
      {35063, "上机记录统计", {kSiteQueryPopup}, kSecond, Owner::Query},
      {35064, "机器使用率统计图", {kSiteQueryPopup}, kSecond, Owner::Query},
      // The result list's own items
      {ID_SAVE_RESULTS, "保存到文件", {kLessonListPopup, kQueryOutputPopup, kRoomSummaryPopup}, kOutput, Owner::List},
      {ID_FILE_PRINT, "打印", {kQueryOutputPopup}, kOutput, Owner::List},
  };
  return specs;
}

// The system-mode word's bit 2 offers the unsettled amounts.
bool UnsettledOffered(const CommandContext&) {
  // The mask is the value 2, the second lowest bit: mode words 2 and 3 offer the command, 1 and 4
  // do not. The word is read at each call, so a later change of mode takes effect without
  // registering again. A frame host must exist by then.
  return (GetFrameHost()->GetSystemModeWord() & 2) != 0;
}

// The roll call needs the one lesson it is asked for.
bool OneRowChosen(const CommandContext& ctx) {
  // Both tests are needed: a command from outside the list is refused whatever the count, and from
  // the list 0 or 2 selected rows are refused as well.
  return ctx.fromList && ctx.selectedRows == 1;
}

}  // namespace

// Adds one row per entry, in list order. The handlers are copied into the rows, so the caller's
// struct may go away afterwards, but whatever those functions refer to must live as long as the
// table is used.
void AddQueryCommandRows(CCommandTable& table, const QueryCommandHandlers& handlers) {
  for (const Spec& s : Specs()) {
    CommandRow row;
    row.id = s.id;
    row.text = s.text;
    row.popups = s.popups;
    row.group = s.group;
    row.area = kArea;
    // Stays empty if the owner's handler was not supplied; the row is added all the same.
    std::function<BOOL(UINT)> run;
    switch (s.owner) {
      case Owner::Query:
        row.right.group = 1028;
        // Asked from the manager itself rather than repeated in the list, so a changed right needs
        // no edit here.
        row.right.bit = CQueryManager::RightOfCommand(s.id);
        run = handlers.query;
        break;
      case Owner::Deposit:
        row.right.group = 1028;
        row.right.bit = CDepositQuery::RightOfCommand(s.id);
        run = handlers.deposit;
        break;
      // No right is set: the result list's own items keep the defaults of CommandRow.
      case Owner::List:
        run = handlers.listOutput;
        break;
    }
    // Just these two commands get a condition of their own; the other rows keep the default of
    // enabled.
    if (s.id == 35038)
      row.enabled = UnsettledOffered;
    else if (s.id == 35024)
      row.enabled = OneRowChosen;
    // Calling an empty std::function would throw, so the test turns a missing handler into FALSE.
    // The copy of run belongs to this row alone, as the variable is new in each pass.
    row.handler = [run](UINT id, const CommandContext&) -> BOOL { return run ? run(id) : FALSE; };
    table.Add(std::move(row));
  }
}
