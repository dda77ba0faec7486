/*
 * Defines the menu commands for users, fees and time kinds as data and turns each into a
 * CommandRow. A row gets the right to ask for, a test that decides whether it is enabled, and a
 * handler that calls the runner given by the caller, so the work itself is done elsewhere. User
 * commands come from one static table whose rows must stay in place, because handlers and
 * FindUserCommandSpec refer straight into it. The fee and time-kind commands need fewer settings
 * and share a smaller builder.
 */
#include "console/users/UsersCommands.h"

#include "console/users/RookUser.h"

namespace {

using Op = RookUserOp;
using T = UserTarget;
using S = UserSelection;

// kMoney and kClass are right groups: AddUserCommandRows puts one in right.group, and the bit
// numbers of a spec count within it. The same number under the other group is another right, as
// with 3 for 删除用户 in kClass and for 加减机时/补助 in kMoney.
constexpr int kMoney = 258;
constexpr int kClass = 259;
const char kAccountMenu[] = "账户(&A)";

// Popups of menu 207: 3 用户管理, 4 班级组管理, 5 班级管理, 6 用户 (rows of a
// user list), 31 课程班管理, 32 课程班组管理, 33 课程班, 34 选课学生 (rows of
// a member list), 61 教学班管理, 62 教学班 (rows of the teaching classes).
// Menu groups: 1 create and delete, 2 settings, 3 money and time, 4 disk
// space, 5 files and the one-card system, 6 properties, 7 look-ups.
const std::vector<UserCommandSpec>& Table() {
  // The values of a row are, in order: id, text, popups, main menu places, right group, first bit,
  // second bit, operation, its argument, menu group, target and selection. Row 32984 therefore
  // sits in popup 3 and menu group 3, names kMoney bits 3 and 4, and runs OnAdjustAllTime with 0;
  // 33004 runs the same operation with 1. -1 stands where a row has no second bit. For DiskQuota
  // the argument repeats the command id, so both must change together.
  static const std::vector<UserCommandSpec> table = {
      // ---- every user (用户管理) and the course-class branch ----
      {32971, "新建班级组", {3}, {}, kClass, 2, -1, Op::OnNewClassGroup, 1, 1, T::Global, S::Any},
      {32975, "从文件导入帐户", {3}, {}, kClass, 4, -1, Op::OnImportAccounts, 0, 1, T::Global, S::Any},
      {32942, "从文件导入密码", {3}, {}, kClass, 8, -1, Op::OnImportFromFile, 2, 1, T::Global, S::Any},
      {32947, "新建课程班组", {31}, {}, kClass, 17, -1, Op::OnNewClassGroup, 2, 1, T::Global, S::Any},
      {32940, "从文件导入课程班", {31}, {}, kClass, 17, -1, Op::OnImportCourseClass, 0, 5, T::Global, S::Any},
      {32984, "加减机时/补助", {3}, {}, kMoney, 3, 4, Op::OnAdjustAllTime, 0, 3, T::AllUsers, S::Any},
      {33004, "加减个性化机时", {3}, {}, kMoney, 3, -1, Op::OnAdjustAllTime, 1, 3, T::AllUsers, S::Any},
      {32989, "从文件导入机时", {3}, {}, kClass, 6, -1, Op::OnImportFromFile, 0, 3, T::Global, S::Any},
      {32999, "从文件导入补助", {3}, {}, kMoney, 3, 4, Op::OnImportFromFile, 1, 3, T::Global, S::Any},
      {33011, "从文件导入个性化机时", {3}, {}, kClass, 6, -1, Op::OnImportFromFile, 3, 3, T::Global, S::Any},
      {32928, "机时清零", {3}, {}, kClass, 6, -1, Op::OnClearAllTime, 0, 3, T::AllUsers, S::Any},
      {32929, "修改网络磁盘空间", {3}, {}, kClass, 19, -1, Op::DiskQuota, 32929, 4, T::AllUsers, S::Any},
      {32941, "导出帐户到文件", {3}, {}, kClass, 5, -1, Op::UserInformation, 0, 5, T::AllUsers, S::Any},
      // The main menu's entry runs the same export under the main menu's right.
      {32920,
       "导出帐户到文件",
       {},
       {{kAccountMenu, 300}},
       kMoney,
       0,
       -1,
       Op::UserInformation,
       0,
       5,
       T::AllUsers,
       S::Any},
      {32981,
       "与一卡通同步帐户",
       {3},
       {{kAccountMenu, 310}},
       kClass,
       4,
       -1,
       Op::OnSyncOneCardAccounts,
       0,
       5,
       T::Global,
       S::Any},
      {33003,
       "与第三方同步教学信息",
       {3},
       {{kAccountMenu, 320}},
       kClass,
       4,
       -1,
       Op::OnSyncTeachingInfo,
       0,
       5,
       T::Global,
       S::Any},
      {32976, "查找用户", {3}, {}, kClass, 16, -1, Op::OnFindUser, 0, 7, T::Global, S::Any},
      {32979, "按真实姓名查找", {3}, {}, kClass, 16, -1, Op::OnFindUser, 1, 7, T::Global, S::Any},

      // ---- a class group (班级组管理) or a course-class group (课程班组管理) ----
      {32937, "新建班级", {4}, {}, kClass, 2, -1, Op::OnNewClass, 1, 1, T::Global, S::Any},
      {32948, "新建课程班", {32}, {}, kClass, 17, -1, Op::OnNewClass, 2, 1, T::Global, S::Any},
      {32973, "删除班级组", {4, 32}, {}, kClass, 3, -1, Op::OnDeleteClassGroups, 0, 1, T::ClassGroup, S::Any},
      {32985, "加减机时/补助", {4, 32}, {}, kMoney, 3, 4, Op::OnAdjustClassGroupTime, 0, 3, T::ClassGroup, S::Any},
      {33005, "加减个性化机时", {4, 32}, {}, kMoney, 3, -1, Op::OnAdjustClassGroupTime, 1, 3, T::ClassGroup, S::Any},
      {32927, "机时清零", {4}, {}, kClass, 6, -1, Op::OnClearClassGroupTime, 0, 3, T::ClassGroup, S::Any},
      {32930, "修改网络磁盘空间", {4}, {}, kClass, 19, -1, Op::DiskQuota, 32930, 4, T::ClassGroup, S::Any},
      {32972, "属性", {4, 32}, {}, kClass, 16, -1, Op::OnClassGroupProperties, 0, 6, T::ClassGroup, S::Any},

      // ---- a class (班级管理) or a course class (课程班) ----
      {32901, "批量创建用户", {5}, {}, kClass, 2, -1, Op::OnBatchCreateUsers, 0, 1, T::Class, S::Any},
      {32925, "新建用户", {5}, {}, kClass, 2, -1, Op::OnNewUser, 0, 1, T::Class, S::Any},
      {32951, "加入选课成员", {33}, {}, kClass, 17, -1, Op::OnAddCourseMembers, 0, 1, T::CourseClass, S::Any},
      {32939, "删除班级", {5, 33}, {}, kClass, 3, -1, Op::DeleteUserClass, 0, 1, T::Class, S::Any},
      {32931, "禁用/解禁", {5}, {}, kClass, 7, -1, Op::OnEnableDisable, 0, 2, T::Class, S::Any},
      {32933, "口令设置", {5}, {}, kClass, 8, -1, Op::OnChangeClassPassword, 0, 2, T::Class, S::Any},
      {32935, "收费类别设置", {5}, {}, kClass, 10, -1, Op::OnSetClassFeeClass, 0, 2, T::Class, S::Any},
      {32936, "禁用机器设置", {5}, {}, kClass, 11, -1, Op::OnSetClassDisabledMachines, 0, 2, T::Class, S::Any},
      {32978, "用户类别设置", {5}, {}, kClass, 9, -1, Op::OnSetClassUserCategory, 0, 2, T::Class, S::Any},
      {32997, "用户身份设置", {5}, {}, kClass, 16, -1, Op::DiskQuota, 32997, 2, T::Class, S::Any},
      {32932, "存退款", {5}, {}, kMoney, 0, -1, Op::OnClassDeposit, 0, 3, T::Class, S::Any},
      {32934, "加减机时/补助", {5}, {}, kMoney, 3, 4, Op::OnAdjustClassTime, 0, 3, T::Class, S::Any},
      {33006, "加减个性化机时", {5}, {}, kMoney, 3, -1, Op::OnAdjustClassTime, 1, 3, T::Class, S::Any},
      {32992, "加减机时/补助", {33}, {}, kMoney, 3, 4, Op::OnAdjustCourseClassTime, 0, 3, T::CourseClass, S::Any},
      {33008, "加减个性化机时", {33}, {}, kMoney, 3, -1, Op::OnAdjustCourseClassTime, 1, 3, T::CourseClass, S::Any},
      {32980, "机时清零", {5}, {}, kClass, 6, -1, Op::OnClearClassTime, 0, 3, T::Class, S::Any},
      {32993, "修改网络磁盘空间", {5}, {}, kClass, 19, -1, Op::DiskQuota, 32993, 4, T::Class, S::Any},
      {32998, "修改网络磁盘空间", {33}, {}, kClass, 19, -1, Op::DiskQuota, 32998, 4, T::CourseClass, S::Any},
      {32949, "新建预约", {5, 33}, {}, kClass, 1, -1, Op::OnNewClassReservation, 0, 5, T::Class, S::Any},
      {32988, "毕业销户", {5}, {}, kClass, 18, -1, Op::OnGraduateClass, 0, 5, T::Class, S::Any},
      {32938, "属性", {5, 33}, {}, kClass, 16, -1, Op::OnClassProperties, 0, 6, T::Class, S::Any},

      // ---- the members of a course class (选课学生) ----
      {32991, "删除选课成员", {34}, {}, kClass, 3, -1, Op::DeleteUser, 1, 1, T::CourseClass, S::Rows},

      // ---- the selected users (用户) ----
      {32902, "换卡", {6}, {}, kClass, 16, -1, Op::OnChangeCard, 0, 1, T::Users, S::OneRow},
      {32903, "删除用户", {6}, {}, kClass, 3, -1, Op::DeleteUser, 0, 1, T::Users, S::Rows},
      {32909, "班级设置", {6}, {}, kClass, 13, -1, Op::OnChangeClass, 0, 1, T::Users, S::Rows},
      {32904, "加入其他班", {6}, {}, kClass, 12, -1, Op::OnAddToOtherClass, 0, 1, T::Users, S::Rows},
      {32918, "设置卡号", {6}, {}, kClass, 15, -1, Op::OnSetCardNo, 0, 1, T::Users, S::OneRow},
      {32906, "挂失/解挂", {6}, {}, kClass, 7, -1, Op::OnReportLoss, 0, 2, T::Users, S::Rows},
      {32910, "口令设置", {6}, {}, kClass, 8, -1, Op::OnChangePassword, 0, 2, T::Users, S::Rows},
      {32911, "收费类别设置", {6}, {}, kClass, 10, -1, Op::OnSetFeeClass, 0, 2, T::Users, S::Rows},
      {32913, "禁用机器设置", {6}, {}, kClass, 11, -1, Op::OnSetDisabledMachines, 0, 2, T::Users, S::Rows},
      {32916, "用户类别设置", {6}, {}, kClass, 9, -1, Op::OnSetUserCategory, 0, 2, T::Users, S::Rows},
      {32996, "用户身份设置", {6}, {}, kClass, 16, -1, Op::DiskQuota, 32996, 2, T::Users, S::Rows},
      {32907, "存退款", {6}, {}, kMoney, 0, -1, Op::OnDeposit, 0, 3, T::Users, S::Rows},
      {32921, "其它消费", {6}, {}, kMoney, 5, -1, Op::OnOtherConsumption, 0, 3, T::Users, S::Rows},
      {32912, "加减机时/补助", {6}, {}, kMoney, 3, 4, Op::OnAdjustUserTime, 0, 3, T::Users, S::Rows},
      {33007, "加减个性化机时", {6}, {}, kMoney, 3, -1, Op::OnAdjustUserTime, 1, 3, T::Users, S::Rows},
      {32994, "修改网络磁盘空间", {6}, {}, kClass, 19, -1, Op::DiskQuota, 32994, 4, T::Users, S::Rows},
      {32922, "违纪记录", {6}, {}, kClass, 14, -1, Op::OnViolations, 0, 5, T::Users, S::OneRow},
      {32987, "毕业销户", {6}, {}, kClass, 18, -1, Op::OnCloseAccounts, 0, 5, T::Users, S::Rows},

      // ---- the teaching classes (教学班管理, and their rows 教学班) ----
      {33000, "新建", {61, 62}, {}, kClass, 17, -1, Op::OnEditTeachGroup, 1, 1, T::Global, S::Any},
      {33001, "修改", {62}, {}, kClass, 17, -1, Op::OnEditTeachGroup, 0, 1, T::Global, S::OneRow},
      {33002, "删除", {62}, {}, kClass, 17, -1, Op::OnDeleteTeachGroups, 0, 1, T::Global, S::Rows},

      // ---- the main menu's 账户 ----
      // Swipe mode takes deposits and refunds at the desk: either right opens it.
      {32915,
       "账户开通/刷卡上机(&C)...\tCtrl+C",
       {},
       {{kAccountMenu, 100}},
       kMoney,
       2,
       1,
       Op::OnSwipeMode,
       0,
       0,
       T::Global,
       S::Any},
      {32919,
       "账号存退款(&D)...\tCtrl+D",
       {},
       {{kAccountMenu, 110}},
       kMoney,
       1,
       2,
       Op::OnCardDesk,
       32,
       0,
       T::Global,
       S::Any},
      {32923,
       "持卡其它消费(&Q)...\tCtrl+Q",
       {},
       {{kAccountMenu, 120}},
       kMoney,
       5,
       -1,
       Op::OnCardDesk,
       5,
       0,
       T::Global,
       S::Any},
      {32924,
       "银行卡转帐(&Y)...\tCtrl+Y",
       {},
       {{kAccountMenu, 130}},
       kMoney,
       6,
       -1,
       Op::OnCardTransfer,
       0,
       0,
       T::Global,
       S::Any},
      {32926,
       "查找用户(&F)...\tCtrl+F",
       {},
       {{kAccountMenu, 200}},
       kMoney,
       3,
       4,
       Op::OnFindUser,
       0,
       0,
       T::Global,
       S::Any},
      {32990,
       "持卡加减机时/补助(&J)...\tCtrl+J",
       {},
       {{kAccountMenu, 210}},
       kMoney,
       3,
       4,
       Op::OnCardDesk,
       9,
       0,
       T::Global,
       S::Any},
      {33009,
       "账号加减个性化机时(&J)...\tCtrl+J",
       {},
       {{kAccountMenu, 220}},
       kMoney,
       3,
       4,
       Op::OnCardDesk,
       16,
       0,
       T::Global,
       S::Any},
      {33010,
       "持卡加减个性化机时(&J)...\tCtrl+J",
       {},
       {{kAccountMenu, 230}},
       kMoney,
       3,
       -1,
       Op::OnCardDesk,
       17,
       0,
       T::Global,
       S::Any},
      {32982,
       "与一卡通对帐",
       {},
       {{kAccountMenu, 330}},
       kMoney,
       1,
       -1,
       Op::OnReconcileOneCard,
       0,
       0,
       T::Global,
       S::Any},
  };
  // The static vector is returned by reference, so pointers to its elements stay valid until the
  // program ends.
  return table;
}

// The list shows users (a class or a course class, or one user found): the
// user commands are not offered over rows of another kind.
bool ListShowsUsers(const CommandContext& ctx) {
  // Kinds 13 and 123 are the nodes whose list holds user rows; without a node the answer is false.
  return ctx.node && (ctx.node->NodeKind == 13 || ctx.node->NodeKind == 123);
}

}  // namespace

const std::vector<UserCommandSpec>& UserCommandSpecs() {
  return Table();
}

// Searches from the top of the table and returns the first match, or null for an id that is not a
// user command, such as 34001 of the fees. The pointer goes into the static table and must not be
// freed.
const UserCommandSpec* FindUserCommandSpec(UINT id) {
  for (const UserCommandSpec& s : Table()) {
    if (s.id == id)
      return &s;
  }
  return nullptr;
}

// Compares the rule with the number of selected rows: with 3 rows selected, Any and Rows allow the
// command and OneRow does not; with none, only Any does. A command for a single account, such as
// 换卡, depends on OneRow to be offered for exactly one row.
bool UserSelectionAllows(UserSelection rule, const CommandContext& ctx) {
  switch (rule) {
    case UserSelection::Any:
      return true;
    case UserSelection::Rows:
      return ctx.selectedRows > 0;
    case UserSelection::OneRow:
      return ctx.selectedRows == 1;
  }
  // Reached when rule holds none of the listed values: the command then stays disabled.
  return false;
}

// Adds one menu row for each spec, in table order. user may be null, and the rows then ask their
// right without a class. run is copied into each handler, so what it refers to must stay valid as
// long as the command table.
void AddUserCommandRows(CCommandTable& table, const CRookUser* user, const UserCommandRunner& run, const char* area) {
  for (const UserCommandSpec& spec : Table()) {
    CommandRow row;
    row.id = spec.id;
    row.text = spec.text;
    row.popups = spec.popups;
    row.mainMenu = spec.mainMenu;
    row.group = spec.menuGroup;
    row.area = area;
    // The right is only described here. The class id is fetched through the lambda below at each
    // check, so a later change of the current class counts.
    row.right.group = spec.group;
    row.right.bit = spec.bit;
    row.right.bit2 = spec.bit2;
    // The class the command acts on; the whole-group and all-user commands
    // are asked for any class here and for each class they touch when run.
    if (user && (spec.target == UserTarget::Class || spec.target == UserTarget::Users ||
                 spec.target == UserTarget::CourseClass))
      row.right.object = [user](const CommandContext&) { return user->GetCurrentClassId(); };
    const UserSelection selection = spec.selection;
    // 32991 targets a course class but works on selected member rows, so it needs the same check
    // on the kind of list as the user commands. For it, 2 rows selected under node kind 123 enable
    // the command, while 2 rows under kind 12 do not.
    const bool users = spec.target == UserTarget::Users || spec.id == 32991;
    row.enabled = [selection, users](const CommandContext& ctx) {
      return (!users || ListShowsUsers(ctx)) && UserSelectionAllows(selection, ctx);
    };
    // spec is captured by reference, which works because it names an element of the static table
    // and not a loop copy. run is captured by value, as the parameter is gone when the command
    // runs.
    row.handler = [&spec, run](UINT id, const CommandContext& ctx) { return run(spec, id, ctx); };
    table.Add(std::move(row));
  }
}

namespace {

// One fee or time-kind command. It has no target, second bit or main menu place, so its row is
// enabled by the selection alone.
struct PlainRow {
  UINT id;
  const char* text;
  std::vector<int> popups;
  // The right group, not the menu group: AddPlainRows writes it to right.group and leaves the
  // row's menu group at its default.
  int group;
  int bit;
  UserSelection selection;
};

// Builds rows for commands that depend on neither a class nor a kind of list. The vector may be a
// temporary, as in both callers, because the lambdas copy the selection rule and run instead of
// referring to it.
void AddPlainRows(CCommandTable& table, const std::vector<PlainRow>& rows, const std::function<BOOL(UINT)>& run,
                  const char* area) {
  for (const PlainRow& r : rows) {
    CommandRow row;
    row.id = r.id;
    row.text = r.text;
    row.popups = r.popups;
    row.area = area;
    row.right.group = r.group;
    row.right.bit = r.bit;
    const UserSelection selection = r.selection;
    row.enabled = [selection](const CommandContext& ctx) { return UserSelectionAllows(selection, ctx); };
    // The context is dropped here, so run learns nothing but the id and has to find the list and
    // its selected rows by itself.
    row.handler = [run](UINT id, const CommandContext&) { return run(id); };
    table.Add(std::move(row));
  }
}

}  // namespace

// Each fee command names bit 6 of right group 257. 修改 needs exactly one selected row, 删除收费类别 takes
// one or more, and 新建收费类别 needs none.
void AddFeeCommandRows(CCommandTable& table, const std::function<BOOL(UINT)>& run, const char* area) {
  // 9 收费类别, 10 标准设置 (the rows of the fee-class list).
  AddPlainRows(table,
               {{34001, "新建收费类别", {9, 10}, 257, 6, UserSelection::Any},
                {34002, "修改", {9, 10}, 257, 6, UserSelection::OneRow},
                {34003, "删除收费类别", {9, 10}, 257, 6, UserSelection::Rows}},
               run, area);
}

// 新建机时类别 appears in both popups, 修改 and 删除 just over the rows. These commands carry right group -1
// with bit 0, in place of a group such as 257 of the fees.
void AddTimeKindCommandRows(CCommandTable& table, const std::function<BOOL(UINT)>& run, const char* area) {
  // 69 机时类别管理, 70 机时类别 (the rows of the machine-time kinds).
  AddPlainRows(table,
               {{41005, "新建机时类别", {69, 70}, -1, 0, UserSelection::Any},
                {41006, "修改", {70}, -1, 0, UserSelection::OneRow},
                {41007, "删除", {70}, -1, 0, UserSelection::Rows}},
               run, area);
}
