#include "console/core/CommandRules.h"

#include <initializer_list>
#include <vector>

namespace {

struct Range {
  UINT first;
  UINT last;
  RookManagerId owner;
  bool ignored;
  const char* area;
};

const Range kRanges[] = {
    {32800, 32900, RookManagerId::Machine, false, "机房与机器"},
    {32901, 33020, RookManagerId::User, false, "用户管理"},
    {33021, 33100, RookManagerId::Admin, false, "安全机制"},
    {33101, 33200, RookManagerId::FtpGroup, false, "作业管理"},
    {34001, 34100, RookManagerId::Fee, false, "上机规则"},
    {34201, 34299, RookManagerId::Precontract, false, "预约管理"},
    {35000, 35100, RookManagerId::Query, false, "查询统计"},
    {35200, 35300, RookManagerId::DepositQuery, false, "查询统计"},
    {35400, 35499, RookManagerId::SysParam, false, "系统设置"},
    {35500, 35550, RookManagerId::CardUser, false, "刷卡用户"},
    {35601, 35700, RookManagerId::ClientMsg, false, "用户消息"},
    {35701, 35800, RookManagerId::Course, false, "课程管理"},
    {35801, 35900, RookManagerId::CardTerm, false, "管理端组"},
    {35951, 35970, RookManagerId::Admin, true, ""},
    {36001, 36020, RookManagerId::Admin, true, ""},
    {36021, 36040, RookManagerId::Admin, true, ""},
    {37000, 37100, RookManagerId::DoorRule, false, "门禁规则"},
    {41001, 41050, RookManagerId::Kind, false, "类别管理"},
    {42001, 42100, RookManagerId::News, false, "资讯信息管理"},
    {43100, 43150, RookManagerId::Site, false, "站点管理"},
    {44000, 44100, RookManagerId::CtrlLib, false, "上网与软件监控"},
    {44201, 44299, RookManagerId::CtrlLib, false, "上网与软件监控"},
};

using Op = RookUserOp;
constexpr int kG258 = 258;
constexpr int kG259 = 259;

// Each row: ids, group, bit, second bit, operation, argument.
struct Row {
  std::vector<UINT> ids;
  int group;
  int bit;
  int bit2;
  std::vector<std::pair<Op, int>> ops;  // one per id, in order
};

const std::vector<UserCommandRule>& Rules() {
  static const std::vector<UserCommandRule> rules = [] {
    const Row rows[] = {
        {{32901, 32925, 32937, 32971},
         kG259,
         2,
         -1,
         {{Op::OnBatchCreateUsers, 0}, {Op::OnNewUser, 0}, {Op::OnNewClass, 1}, {Op::OnNewClassGroup, 1}}},
        {{32902, 32938, 32972, 32995, 32996, 32997},
         kG259,
         16,
         -1,
         {{Op::OnChangeCard, 0},
          {Op::OnClassProperties, 0},
          {Op::OnClassGroupProperties, 0},
          {Op::DiskQuota, 32995},
          {Op::DiskQuota, 32996},
          {Op::DiskQuota, 32997}}},
        {{32903, 32939, 32973, 32991},
         kG259,
         3,
         -1,
         {{Op::DeleteUser, 0}, {Op::DeleteUserClass, 0}, {Op::OnDeleteClassGroups, 0}, {Op::DeleteUser, 1}}},
        {{32904}, kG259, 12, -1, {{Op::OnAddToOtherClass, 0}}},
        {{32906, 32931}, kG259, 7, -1, {{Op::OnReportLoss, 0}, {Op::OnEnableDisable, 0}}},
        {{32907, 32932}, kG258, 0, -1, {{Op::OnDeposit, 0}, {Op::OnClassDeposit, 0}}},
        {{32909}, kG259, 13, -1, {{Op::OnChangeClass, 0}}},
        {{32910, 32933, 32942},
         kG259,
         8,
         -1,
         {{Op::OnChangePassword, 0}, {Op::OnChangeClassPassword, 0}, {Op::OnImportFromFile, 2}}},
        {{32911, 32935}, kG259, 10, -1, {{Op::OnSetFeeClass, 0}, {Op::OnSetClassFeeClass, 0}}},
        {{32912, 32934, 32984, 32985, 32992, 32999},
         kG258,
         3,
         4,
         {{Op::OnAdjustUserTime, 0},
          {Op::OnAdjustClassTime, 0},
          {Op::OnAdjustAllTime, 0},
          {Op::OnAdjustClassGroupTime, 0},
          {Op::OnAdjustCourseClassTime, 0},
          {Op::OnImportFromFile, 1}}},
        {{32913, 32936}, kG259, 11, -1, {{Op::OnSetDisabledMachines, 0}, {Op::OnSetClassDisabledMachines, 0}}},
        {{32916, 32978}, kG259, 9, -1, {{Op::OnSetUserCategory, 0}, {Op::OnSetClassUserCategory, 0}}},
        {{32918}, kG259, 15, -1, {{Op::OnSetCardNo, 0}}},
        {{32921}, kG258, 5, -1, {{Op::OnOtherConsumption, 0}}},
        {{32922}, kG259, 14, -1, {{Op::OnViolations, 0}}},
        {{32924}, kG258, 6, -1, {{Op::OnCardTransfer, 0}}},
        {{32927, 32928, 32980, 32986, 32989, 33011},
         kG259,
         6,
         -1,
         {{Op::OnClearClassGroupTime, 0},
          {Op::OnClearAllTime, 0},
          {Op::OnClearClassTime, 0},
          {Op::None, 0},
          {Op::OnImportFromFile, 0},
          {Op::OnImportFromFile, 3}}},
        {{32929, 32930, 32993, 32994, 32998},
         kG259,
         19,
         -1,
         {{Op::DiskQuota, 32929},
          {Op::DiskQuota, 32930},
          {Op::DiskQuota, 32993},
          {Op::DiskQuota, 32994},
          {Op::DiskQuota, 32998}}},
        {{32940, 32947, 32948, 32951, 33000, 33001, 33002},
         kG259,
         17,
         -1,
         {{Op::OnImportCourseClass, 0},
          {Op::OnNewClassGroup, 2},
          {Op::OnNewClass, 2},
          {Op::OnAddCourseMembers, 0},
          {Op::OnEditTeachGroup, 1},
          {Op::OnEditTeachGroup, 0},
          {Op::OnDeleteTeachGroups, 0}}},
        {{32941}, kG259, 5, -1, {{Op::UserInformation, 0}}},
        {{32975, 32981, 33003},
         kG259,
         4,
         -1,
         {{Op::OnImportAccounts, 0}, {Op::OnSyncOneCardAccounts, 0}, {Op::OnSyncTeachingInfo, 0}}},
        {{32982}, kG258, 1, -1, {{Op::OnReconcileOneCard, 0}}},
        // Swipe mode takes deposits and refunds at the desk: either right opens it.
        {{32915}, kG258, 1, 2, {{Op::None, 0}}},
        {{32987, 32988}, kG259, 18, -1, {{Op::OnCloseAccounts, 0}, {Op::OnGraduateClass, 0}}},
        {{33004, 33005, 33006, 33007, 33008},
         kG258,
         3,
         -1,
         {{Op::OnAdjustAllTime, 1},
          {Op::OnAdjustClassGroupTime, 1},
          {Op::OnAdjustClassTime, 1},
          {Op::OnAdjustUserTime, 1},
          {Op::OnAdjustCourseClassTime, 1}}},
    };
    std::vector<UserCommandRule> out;
    for (const Row& r : rows) {
      auto op = r.ops.begin();
      for (UINT id : r.ids) {
        out.push_back(UserCommandRule{id, r.group, r.bit, r.bit2, op->first, op->second, TRUE});
        ++op;
      }
    }
    // Commands of the card desk and the user search run without the check.
    const std::pair<UINT, std::pair<Op, int>> unchecked[] = {
        {32919, {Op::OnCardDesk, 32}}, {32923, {Op::OnCardDesk, 5}},  {32990, {Op::OnCardDesk, 9}},
        {33009, {Op::OnCardDesk, 16}}, {33010, {Op::OnCardDesk, 17}}, {32926, {Op::OnFindUser, 0}},
        {32976, {Op::OnFindUser, 0}},  {32979, {Op::OnFindUser, 1}},
    };
    for (const auto& [id, op] : unchecked)
      out.push_back(UserCommandRule{id, 0, 0, -1, op.first, op.second, FALSE});
    return out;
  }();
  return rules;
}

// The mode-word condition of a gated command.
enum class ModeRule {
  Any,
  ZeroOrBit1,        // 0, or bit 0x1 set
  Clear0x20,         // bit 0x20 clear
  Bit1,              // bit 0x1 set
  Clear0x200,        // bit 0x200 clear
  NonzeroClear0x10,  // nonzero with bit 0x10 clear
};

struct GatedRow {
  std::initializer_list<UINT> ids;
  int group;
  std::initializer_list<int> bits;  // any of them
  ModeRule mode;
};

const GatedRow kGated[] = {
    {{32915, 32919}, 258, {2, 1}, ModeRule::Any},
    {{32920}, 258, {0}, ModeRule::ZeroOrBit1},
    {{32921, 32923}, 258, {5}, ModeRule::Clear0x20},
    {{32924}, 258, {6}, ModeRule::Bit1},
    {{32926, 32990}, 258, {3, 4}, ModeRule::Clear0x200},
    {{32981, 33003}, 259, {4}, ModeRule::Any},
    {{32982}, 258, {1}, ModeRule::NonzeroClear0x10},
    {{33007, 33010}, 258, {3}, ModeRule::Clear0x200},
    {{35401, 35402, 35403, 35404}, 257, {1}, ModeRule::Any},
    {{35405}, 257, {4}, ModeRule::Any},
    {{35406}, 257, {2}, ModeRule::Any},
    {{35407, 35414}, 261, {6}, ModeRule::Any},
    {{35409}, 261, {5}, ModeRule::Any},
    {{35410}, 257, {7}, ModeRule::Any},
    {{35411}, 257, {3}, ModeRule::Any},
    {{35412, 35413}, 257, {5}, ModeRule::Any},
};

bool ModeAllows(ModeRule rule, DWORD m) {
  switch (rule) {
    case ModeRule::Any:
      return true;
    case ModeRule::ZeroOrBit1:
      return m == 0 || (m & 1);
    case ModeRule::Clear0x20:
      return !(m & 0x20);
    case ModeRule::Bit1:
      return (m & 1) != 0;
    case ModeRule::Clear0x200:
      return !(m & 0x200);
    case ModeRule::NonzeroClear0x10:
      return m > 0 && !(m & 0x10);
  }
  return false;
}

}  // namespace

UserCommandRule FindUserCommandRule(UINT id) {
  for (const UserCommandRule& r : Rules()) {
    if (r.id == id)
      return r;
  }
  // Ids the table does not name: bit 1, and the disk-quota operation for 32949.
  return UserCommandRule{id, kG259, 1, -1, id == 32949 ? Op::DiskQuota : Op::None, id == 32949 ? 32949 : 0, TRUE};
}

BOOL FindCommandOwner(UINT id, RookManagerId* owner, BOOL* ignored) {
  for (const Range& r : kRanges) {
    if (id >= r.first && id <= r.last) {
      if (owner)
        *owner = r.owner;
      if (ignored)
        *ignored = r.ignored ? TRUE : FALSE;
      return TRUE;
    }
  }
  return FALSE;
}

std::string CommandAreaName(UINT id) {
  for (const Range& r : kRanges) {
    if (id >= r.first && id <= r.last)
      return r.area;
  }
  return std::string();
}

bool IsGatedCommand(UINT id) {
  for (const GatedRow& r : kGated) {
    for (UINT gated : r.ids) {
      if (gated == id)
        return true;
    }
  }
  return false;
}

bool IsGatedCommandEnabled(UINT id, DWORD modeWord, const RightQuery& right) {
  for (const GatedRow& r : kGated) {
    for (UINT gated : r.ids) {
      if (gated != id)
        continue;
      if (!ModeAllows(r.mode, modeWord))
        return false;
      for (int bit : r.bits) {
        if (right(r.group, bit))
          return true;
      }
      return false;
    }
  }
  // Backing up and initialising the database, and the rest.
  return right(0, 0);
}

std::vector<GatedCommandRight> GatedCommandRights() {
  std::vector<GatedCommandRight> out;
  for (const GatedRow& r : kGated) {
    for (UINT id : r.ids)
      out.push_back(GatedCommandRight{id, r.group, std::vector<int>(r.bits)});
  }
  return out;
}
