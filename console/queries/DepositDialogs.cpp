/*
 * Turns the choices made in the deposit dialogs into SQL statements. The constructors fill the
 * combos with what the administrator's rights and the system mode allow. Each OnOK first runs
 * CheckConditions, which yields the administrator and category conditions or stops with a message,
 * then builds m_sql around them, and last calls StoreTexts so that the result's caption can name
 * the conditions. The condition record therefore carries both the period and texts for the caption
 * and the category in selector, which later decides how sums are shown.
 */
#include "console/queries/DepositDialogs.h"

#include <algorithm>

#include "console/core/Admin.h"
#include "console/core/FrameHost.h"
#include "console/queries/QuerySql.h"
#include "platform/win/CodePage.h"

namespace {

constexpr int kOtherRight = 4;
constexpr int kTimeRight = 11;

std::string Int(long long v) {
  return std::to_string(v);
}

struct KindEntry {
  DWORD kind;
  const char* text;
};

// The top hex digit of a kind is its group: 0x1002 & 0xF000 = 0x1000, the money group. The order
// here is also the order of the single kinds in the combo.
const KindEntry kKinds[] = {{0x1001, "存款"},   {0x1002, "退款"},   {0x1003, "罚款"},   {0x1004, "转帐"},
                            {0x2001, "加机时"}, {0x2002, "减机时"}, {0x8001, "加补助"}, {0x8002, "减补助"}};

BOOL HasRight(int right) {
  return GetFrameHost()->CheckRight(0, 1028, right);
}

// The money entries follow the system mode: every mode but those without
// the money desk; the details also show them in mode 8.
bool MoneyShown(bool details) {
  const DWORD mode = GetFrameHost()->GetSystemModeWord();
  // Mode 0 and every odd mode show the money entries. Mode 8 shows them in the details only, and
  // mode 2 in neither.
  return mode == 0 || (mode & 1) != 0 || (details && (mode & 8) != 0);
}

}  // namespace

std::string DepositKindText(DWORD kind, const std::vector<QueryComboItem>& consumeTypes) {
  for (const KindEntry& k : kKinds)
    if (k.kind == kind)
      return k.text;
  // Both bounds are exclusive, so 0x4000 itself gets no text. Kind 0x4003 takes the text of the
  // entry whose data is 3.
  if (kind > kDepOtherGroup && kind < kDepSubsidyGroup)
    for (const QueryComboItem& c : consumeTypes)
      if (c.data + kDepOtherGroup == kind)
        return c.text;
  return std::string();
}

std::vector<QueryComboItem> DepositCategoryItems(bool details, const std::vector<QueryComboItem>& consumeTypes) {
  const bool money = MoneyShown(details);
  const bool other = HasRight(kOtherRight);
  const bool time = HasRight(kTimeRight);
  std::vector<QueryComboItem> items;
  auto add = [&items](bool shown, const char* text, DWORD data) {
    if (shown)
      items.push_back({text, data});
  };
  // The whole groups come first, so the dialog, which preselects entry 0, starts with the widest
  // category allowed.
  add(money, "全部存退罚款", kDepMoneyGroup);
  add(other, "全部其它消费", kDepOtherGroup);
  add(time, "全部机时", kDepTimeGroup);
  add(details && time, "全部补助", kDepSubsidyGroup);
  for (const KindEntry& k : kKinds) {
    const DWORD group = k.kind & 0xF000;
    if (k.kind == 0x1004)
      continue;  // transfers are chosen with their group only
    // What is neither money nor time in kKinds is a subsidy, which needs the details dialog and
    // the machine time right.
    add(group == kDepMoneyGroup ? money : group == kDepTimeGroup ? time : details && time, k.text, k.kind);
  }
  // The category id is stored with the group added, so the value can be compared with OpKind
  // directly and DepositKindText finds its name again.
  for (const QueryComboItem& c : consumeTypes)
    add(other, c.text.c_str(), kDepOtherGroup + c.data);
  return items;
}

std::string DepositCategoryCondition(DWORD data, bool details) {
  const bool group = data == kDepMoneyGroup || data == kDepTimeGroup || data == kDepOtherGroup ||
                     (details && data == kDepSubsidyGroup);
  // A group is tested by its bit: 0x1000 gives "(OpKind & 4096 = 4096)", which also finds
  // transfers (0x1004) although they have no entry of their own. The single kind 0x1002 gives
  // "OpKind = 4098".
  const std::string v = Int(static_cast<std::int32_t>(data));
  return group ? "(OpKind & " + v + " = " + v + ")" : "OpKind = " + v;
}

CDepositDialogModel::CDepositDialogModel(UINT templateId, std::string caption, QUERYCOND* cond,
                                         const QueryLookups& lookups, bool details)
    : CQueryDialogModel(templateId, std::move(caption), cond), m_lookups(lookups), m_details(details) {
  QueryCombo kinds;
  kinds.label = "类别:";
  kinds.items =
      DepositCategoryItems(details, lookups.consumeTypes ? lookups.consumeTypes() : std::vector<QueryComboItem>());
  // With no entry allowed nothing is selected, and CategoryCondition then refuses the query.
  kinds.sel = kinds.items.empty() ? -1 : 0;
  combos[IDC_Q_DEPKIND] = kinds;
  combos[IDC_Q_ADMIN] = QueryAdminCombo(lookups);
  PresetPeriod();
}

BOOL VisibleAdminCondition(const QueryLookups& lookups, const std::string& typed, const char* column,
                           const char* equals, std::string* out, std::string* message) {
  // A missing admins callback leaves the list empty, so a typed name is refused and an empty one
  // has nobody to stand for.
  std::vector<std::string> names;
  if (lookups.admins)
    for (const QueryComboItem& a : lookups.admins())
      names.push_back(a.text);
  if (!typed.empty()) {
    // A typed name must be one the logged-on administrator may see; the
    // statement alone would otherwise show anybody's bookings.
    if (std::find(names.begin(), names.end(), typed) == names.end()) {
      *message = kNotVisibleAdminText;
      return FALSE;
    }
    *out = std::string(column) + equals + SqlQuote(typed);
    return TRUE;
  }
  // No typed name means every visible administrator, not every administrator. An empty condition
  // must stop here, or the statement would lose its restriction.
  const std::string visible = CAdmin::AdminConditionOf(names);
  if (visible.empty()) {
    *message = kNoDepositRightText;
    return FALSE;
  }
  *out = std::string(column) + " " + visible;
  return TRUE;
}

BOOL CDepositDialogModel::AdminCondition(const char* column, const char* equals, std::string* out) {
  return VisibleAdminCondition(m_lookups, AdminText(), column, equals, out, &message);
}

BOOL CDepositDialogModel::CheckConditions(const char* column, const char* equals, std::string* admin,
                                          std::string* category) {
  // The checks stop at the first failure. The category comes last because it also writes the
  // record's selector, which stays untouched when an earlier check fails.
  return AdminCondition(column, equals, admin) && PeriodOk(kPeriodText) && CategoryCondition(category);
}

void CDepositDialogModel::StoreTexts(const std::string& text1) {
  StorePeriod();
  // Longer texts are cut for the caption only; the statement carries them whole.
  CopyToGbkField(m_cond->text1, text1);
  CopyToGbkField(m_cond->text2, AdminText());
}

BOOL CDepositDialogModel::CategoryCondition(std::string* out) {
  const QueryComboItem* kind = combos[IDC_Q_DEPKIND].Selected();
  if (!kind) {
    message = kNoCategoryText;
    return FALSE;
  }
  *out = " AND " + DepositCategoryCondition(kind->data, m_details);
  // The sums come back without a kind, so CDepositQuery::SumTable reads this value to choose
  // between minutes and money.
  m_cond->selector = static_cast<std::int32_t>(kind->data);
  return TRUE;
}

CDepNameDlg::CDepNameDlg(QUERYCOND* cond, const QueryLookups& lookups)
    : CDepositDialogModel(192, "存退款明细", cond, lookups, true) {
  edits[IDC_Q_USER] = "";
}

BOOL CDepNameDlg::OnOK() {
  std::vector<std::string> conds;
  const std::string user = edits[IDC_Q_USER];
  if (!user.empty())
    conds.push_back(" a.LogonName=" + SqlQuote(user));
  std::string admin, category;
  if (!CheckConditions(" AdminName", "=", &admin, &category))
    return FALSE;
  // This condition is present even without a user name, so the WHERE clause is never left empty.
  conds.push_back(admin);
  // Both ends of the period are included.
  conds.push_back(" OpTime >= " + Int(times[IDC_Q_BEGIN]) + " AND OpTime <= " + Int(times[IDC_Q_END]));
  // The outer join keeps bookings whose user has no row in tblUser; their class, true name and
  // card number come back as NULL.
  std::string sql =
      "SELECT OpTime,OpMoney,OpKind,b.ClassID,CurBalance,a.LogonName,AdminName,b.TrueName,b.CardNo FROM tblDeposit a "
      "LEFT OUTER JOIN tblUser b ON  a.LogonName=b.LogonName WHERE  ";
  // AND goes between the conditions only. The category brings its own leading " AND " and is
  // therefore appended after the loop.
  for (std::size_t i = 0; i < conds.size(); ++i)
    sql += (i ? " AND " : "") + conds[i];
  m_sql = sql + category + " ORDER BY OpTime";
  StoreTexts(user);
  return TRUE;
}

CDepPerAll::CDepPerAll(QUERYCOND* cond, const QueryLookups& lookups)
    : CDepositDialogModel(250, "班级内个人存退款合计", cond, lookups, false) {
  combos[IDC_Q_CLASSGROUP] = QueryGroupCombo("班级组:", lookups.classGroups);
  combos[IDC_Q_CLASS].label = "班级:";
  // Fills the class list for the group selected at the start; both combos must be set up before
  // this call.
  OnComboChanged(IDC_Q_CLASSGROUP);
}

void CDepPerAll::OnComboChanged(int id) {
  if (id == IDC_Q_CLASSGROUP)
    RefillClassCombo(&combos[IDC_Q_CLASS], combos[IDC_Q_CLASSGROUP], m_lookups.classes, true);
}

BOOL CDepPerAll::OnOK() {
  // Without a class the text would hold no class to sum.
  const QueryComboItem* cls = combos[IDC_Q_CLASS].Selected();
  if (!cls) {
    message = kNoClassText;
    return FALSE;
  }
  std::string admin, category;
  if (!CheckConditions(" AdminName", " =", &admin, &category))
    return FALSE;
  // The inner join counts only bookings whose user is still in tblUser with the chosen class. The
  // largest sum comes first.
  m_sql =
      "SELECT tblDeposit.LogonName,SUM(tblDeposit.OpMoney) \t\tFROM tblDeposit,tblUser  WHERE "
      "\t\ttblDeposit.LogonName=tblUser.LogonName AND tblUser.ClassID=" +
      Int(static_cast<std::int32_t>(cls->data)) + " AND " + admin + " AND " +
      " tblDeposit.OpTime >= " + Int(times[IDC_Q_BEGIN]) + " AND tblDeposit.OpTime <= " + Int(times[IDC_Q_END]) +
      category + " GROUP BY tblDeposit.LogonName" + " ORDER BY SUM(tblDeposit.OpMoney) DESC";
  // CDepositQuery::FillSums prints text1 as the class name for this kind of result.
  StoreTexts(cls->text);
  return TRUE;
}

CDepClassAll::CDepClassAll(QUERYCOND* cond, const QueryLookups& lookups)
    : CDepositDialogModel(251, "所有班级存退款合计", cond, lookups, false) {}

BOOL CDepClassAll::OnOK() {
  std::string admin, category;
  if (!CheckConditions(" tblDeposit.AdminName", " =", &admin, &category))
    return FALSE;
  // A booking counts only if its user exists and the user's class has a row in tblDepartment.
  // Grouping is by name, so classes with the same name share one line.
  m_sql =
      "SELECT tblDepartment.DepName,SUM(tblDeposit.OpMoney) \t\tFROM tblDeposit,tblUser,tblDepartment  WHERE "
      "\t\ttblUser.LogonName=tblDeposit.LogonName AND \t\ttblUser.ClassID=tblDepartment.DepID " +
      std::string(" AND ") + admin + " AND " + " tblDeposit.OpTime >= " + Int(times[IDC_Q_BEGIN]) +
      " AND tblDeposit.OpTime <= " + Int(times[IDC_Q_END]) + category + " GROUP BY tblDepartment.DepName" +
      " ORDER BY SUM(tblDeposit.OpMoney) DESC";
  // The record starts as a copy of the previous one, so text1 is emptied to drop an old user or
  // class name.
  StoreTexts("");
  return TRUE;
}
