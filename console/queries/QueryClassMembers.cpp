/*
 * Derives group and class choices from the users area's class records, and shows the balances of
 * one class's users. The dialog picks a class, QueryClassMembers fetches its users, and
 * MemberTable turns them into the rows that are drawn or printed. The state shared between these
 * steps is m_balanceCond, m_memberClass and m_members, which are replaced together and only after
 * a successful read.
 */
#include "console/queries/QueryClassMembers.h"

#include "console/queries/QueryFormat.h"
#include "console/queries/QueryManager.h"
#include "platform/win/CodePage.h"

#include <utility>

namespace {

// A record matches when it has at least one of the bits asked for, so this mask accepts either
// branch.
constexpr std::int32_t kBothBranches = CLASSKIND_ADMINISTRATIVE | CLASSKIND_COURSE;

std::string Num(long long v) {
  return std::to_string(v);
}

}  // namespace

std::vector<QueryComboItem> QueryClassGroupItems(const std::vector<USERCLASS>& records, int kindBits) {
  std::vector<QueryComboItem> out;
  for (const USERCLASS& c : records)
    if (c.type == USERCLASS_GROUP && (c.kind & kindBits))
      out.push_back({GbkFieldToUtf8(c.name, sizeof c.name), static_cast<DWORD>(c.id)});
  return out;
}

std::vector<QueryComboItem> QueryGroupClassItems(const std::vector<USERCLASS>& records, DWORD groupId, int kindBits) {
  std::vector<QueryComboItem> out;
  // Group 0 switches the parent test off. With group 5, only classes whose parentId is 5 pass.
  for (const USERCLASS& c : records)
    if (c.type == USERCLASS_CLASS && (c.kind & kindBits) && (groupId == 0 || static_cast<DWORD>(c.parentId) == groupId))
      out.push_back({GbkFieldToUtf8(c.name, sizeof c.name), static_cast<DWORD>(c.id)});
  return out;
}

void DeriveClassLookups(QueryLookups* l) {
  if (!l->classRecords)
    return;
  // The lambdas hold their own copy of the function, so they do not depend on *l and stay usable
  // in copies of the lookups.
  auto records = l->classRecords;
  auto groups = [records](int bits) {
    return [records, bits] { return QueryClassGroupItems(records(nullptr), bits); };
  };
  auto classes = [records](int bits) {
    return [records, bits](DWORD group) { return QueryGroupClassItems(records(nullptr), group, bits); };
  };
  l->classGroups = groups(kBothBranches);
  l->classes = classes(kBothBranches);
  l->courseGroups = groups(CLASSKIND_COURSE);
  l->courseClasses = classes(kBothBranches);
  l->adminGroups = groups(CLASSKIND_ADMINISTRATIVE);
  l->adminClasses = classes(CLASSKIND_ADMINISTRATIVE);
}

CQStdBalance::CQStdBalance(QUERYCOND* cond, const QueryLookups& lookups)
    : CQueryDialogModel(323, "用户余额查询", cond), m_lookups(lookups) {
  combos[IDC_Q_CLASSGROUP] = QueryGroupCombo("班级组:", m_lookups.adminGroups);
  combos[IDC_Q_CLASS].label = "预约班级:";
  // Run by hand once the group combo is filled, since the class list depends on the group selected
  // there.
  OnComboChanged(IDC_Q_CLASSGROUP);
}

void CQStdBalance::OnComboChanged(int id) {
  if (id != IDC_Q_CLASSGROUP)
    return;
  // With false as the last argument, no groups means no classes, and OnOK then refuses for lack of
  // a choice.
  RefillClassCombo(&combos[IDC_Q_CLASS], combos[IDC_Q_CLASSGROUP], m_lookups.adminClasses, false);
}

BOOL CQStdBalance::OnOK() {
  const QueryComboItem* cls = combos[IDC_Q_CLASS].Selected();
  if (!cls) {
    message = kNoClassChosenText;
    return FALSE;
  }
  m_classId = cls->data;
  CopyToGbkField(m_cond->text1, cls->text);
  return TRUE;
}

// ---- the query manager's part ----

BOOL CQueryManager::OnMemberCommand(UINT nID) {
  // FALSE leaves the command to other handlers. From here on TRUE means it was dealt with, even if
  // the user cancels.
  if (nID != 35025)
    return FALSE;
  if (!m_lookups.classUsers) {
    m_ui->Message(kQueryNotBuiltText);
    return TRUE;
  }
  // The dialog works on a copy: a class whose users cannot be read leaves the
  // family's record and its last result as they were.
  QUERYCOND cond = m_balanceCond;
  CQStdBalance dlg(&cond, m_lookups);
  if (!RunConditionDialog(dlg))
    return TRUE;
  QueryClassMembers(dlg.ClassId(), cond);
  return TRUE;
}

int CQueryManager::QueryClassMembers(DWORD classId, const QUERYCOND& cond) {
  ClassUserList list;
  // The true flag asks for a fresh read. An answer without list.loaded counts as a failure, so an
  // unread class is not shown as an empty one.
  if (!m_lookups.classUsers || !m_lookups.classUsers(static_cast<int>(classId), true, &list) || !list.loaded) {
    m_ui->Message(kClassUsersFailedText);
    return QUERY_NO_REPLY;
  }
  // The caller's copy brings the class name in text1; the time, kind and title are set over it.
  m_balanceCond = cond;
  m_balanceCond.begin = static_cast<std::int32_t>(CQueryDialogModel::Now());
  m_balanceCond.end = 0;
  m_balanceCond.kind = 8;
  CopyToGbkField(m_balanceCond.title, "班内个人余额");
  m_memberClass = classId;
  m_members = std::move(list.users);
  FillBalances();
  return 0;
}

QueryTable CQueryManager::MemberTable() const {
  QueryTable t;
  std::int64_t balance = 0, minutes = 0, subsidy = 0;
  for (const ClassUserList::User& u : m_members) {
    // The row number is taken before the row is added, so the first user gets 1.
    t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), u.logonName, u.trueName,
                      QueryMoneyText(u.balance), QueryMinutesText(u.machineTime), QueryMoneyText(u.subsidy)});
    // Summed from the raw amounts, not from the formatted texts, in 64 bits.
    balance += u.balance, minutes += u.machineTime, subsidy += u.subsidy;
  }
  t.totals = {"总余额", "", "", QueryMoneyText(balance), QueryMinutesText(minutes), QueryMoneyText(subsidy)};
  return t;
}

void CQueryManager::FillMembers() {
  // Drawn again from what the users area keeps now (no request).
  ClassUserList now;
  // If the lookup is unset or answers false, the users of the last read stay and are drawn again.
  if (m_lookups.classUsers && m_lookups.classUsers(static_cast<int>(m_memberClass), false, &now))
    m_members = std::move(now.users);
  const QueryTable t = MemberTable();
  const std::string caption = GbkFieldToUtf8(m_balanceCond.title, sizeof m_balanceCond.title) +
                              " 记录数:" + Num(static_cast<long long>(t.rows.size())) + " ";
  DrawQueryTable(*m_ui, 34, 7, {}, t, caption, m_balanceCond);
}

// Prints m_members as the last read or redraw left them, without asking the users area again.
BOOL CQueryManager::PrintMembers() {
  // A class without users has nothing to print: no job is started.
  return PrintQueryTable(14, &m_balanceCond, MemberTable(), {1, 2, 3, 4, 5, 6}, "RLLRRR");
}
