/*
 * Holds the shared base of the query dialogs, the helpers that fill their combos, and the dialogs
 * for usage sums and the manager log. A constructor fills the model's maps and presets the period;
 * OnOK validates them, builds the statement in a local string and assigns m_sql only once the
 * checks have passed. The caller's QUERYCOND then receives the period and the caption texts. All
 * dialogs read the time through one replaceable clock.
 */
#include "console/queries/QueryDialogs.h"

#include "console/queries/QueryFormat.h"
#include "console/queries/QuerySql.h"
#include "platform/win/CodePage.h"

namespace {

CQueryDialogModel::Clock& TheClock() {
  // A single instance for the whole program, created on first use, so replacing it affects every
  // dialog model.
  static CQueryDialogModel::Clock c = [] { return std::time(nullptr); };
  return c;
}

std::string Int(long long v) {
  return std::to_string(v);
}

// The record class of the usage sums: "全部记录" 20, "上机记录" 2, "上网记录" none.
const char* const kRecordClasses[] = {"全部记录", "上机记录", "上网记录"};

QueryCombo RecordClassCombo() {
  QueryCombo c;
  c.label = "类别选择：";
  // The items carry no data of their own; readers go by position, which ties them to the order of
  // kRecordClasses.
  for (const char* t : kRecordClasses)
    c.items.push_back({t, 0});
  return c;
}

}  // namespace

std::string UsedDateCondition(std::time_t begin, std::time_t end) {
  // Both days are included. The column has no table alias, so only one table of the statement may
  // have a UsedDate.
  return " UsedDate >= " + Int(QueryYmdOf(begin)) + " AND UsedDate <= " + Int(QueryYmdOf(end));
}

QueryCombo QueryComboWithFirst(const char* label, const char* first, DWORD firstData,
                               const std::function<std::vector<QueryComboItem>()>& items) {
  QueryCombo c;
  c.label = label;
  c.items.push_back({first, firstData});
  // Without a lookup the combo still offers its first entry. Looked-up items begin at position 1,
  // which is why callers test for sel >= 1.
  if (items)
    for (QueryComboItem& i : items())
      c.items.push_back(std::move(i));
  c.sel = 0;
  return c;
}

QueryCombo QueryGroupCombo(const char* label, const std::function<std::vector<QueryComboItem>()>& groups) {
  QueryCombo c;
  c.label = label;
  if (groups)
    c.items = groups();
  // Position -1 means no choice, and Selected then gives null.
  c.sel = c.items.empty() ? -1 : 0;
  return c;
}

void RefillClassCombo(QueryCombo* classes, const QueryCombo& groups,
                      const std::function<std::vector<QueryComboItem>(DWORD)>& lookup, bool everyWithoutGroups) {
  classes->items.clear();
  const QueryComboItem* g = groups.Selected();
  // Group 5 selected asks for lookup(5). Having no groups at all asks for lookup(0), meaning every
  // class, if the caller allows it. Groups without a selection give an empty list.
  if ((g || (everyWithoutGroups && groups.items.empty())) && lookup)
    classes->items = lookup(g ? g->data : 0);
  // The earlier choice is dropped, because its position means nothing in the new list.
  classes->sel = classes->items.empty() ? -1 : 0;
}

const QueryComboItem* QueryCombo::Selected() const {
  // The pointer leads into items and is no longer valid once the list is refilled.
  return sel >= 0 && sel < static_cast<int>(items.size()) ? &items[sel] : nullptr;
}

std::string QueryCombo::Text() const {
  // An editable combo answers with its typed text, even if it matches no item.
  if (editable)
    return text;
  const QueryComboItem* s = Selected();
  return s ? s->text : std::string();
}

void CQueryDialogModel::SetClock(Clock clock) {
  // An empty clock restores the system time.
  TheClock() = clock ? std::move(clock) : Clock([] { return std::time(nullptr); });
}

std::time_t CQueryDialogModel::Now() {
  return TheClock()();
}

// The record is only pointed to: it belongs to the caller and must live until OnOK has run.
CQueryDialogModel::CQueryDialogModel(UINT templateId, std::string caption, QUERYCOND* cond)
    : m_cond(cond), m_templateId(templateId), m_caption(std::move(caption)) {}

void CQueryDialogModel::PresetPeriod() {
  // Read once for both ends, so a call around midnight cannot yield two different days.
  const std::time_t now = Now();
  times[IDC_Q_BEGIN] = QueryDayStart(now);
  times[IDC_Q_END] = QueryDayEnd(now);
}

BOOL CQueryDialogModel::PeriodOk(const char* text) {
  // Compares to the second, and equal times pass. From 18:00 to 09:00 on one day is refused here
  // but accepted by PeriodDaysOk.
  if (times[IDC_Q_END] < times[IDC_Q_BEGIN]) {
    message = text;
    return FALSE;
  }
  return TRUE;
}

BOOL CQueryDialogModel::PeriodDaysOk(const char* text) {
  if (QueryYmdOf(times[IDC_Q_END]) < QueryYmdOf(times[IDC_Q_BEGIN])) {
    message = text;
    return FALSE;
  }
  return TRUE;
}

// Called once the period has passed its check, so a refused one never reaches the caller's record.
void CQueryDialogModel::StorePeriod() {
  m_cond->begin = static_cast<std::int32_t>(times[IDC_Q_BEGIN]);
  m_cond->end = static_cast<std::int32_t>(times[IDC_Q_END]);
}

CGroupAll::CGroupAll(QUERYCOND* cond, int mode) : CQueryDialogModel(253, "上机记录查询", cond), m_mode(mode) {
  QueryCombo kinds = RecordClassCombo();
  kinds.sel = 1;
  // The class is shown but cannot be changed, in line with the fixed FeeType limit in OnOK.
  kinds.enabled = false;
  combos[IDC_Q_KIND] = kinds;
  PresetPeriod();
}

BOOL CGroupAll::OnOK() {
  // Mode 0 sums by department through the user's class; any other mode sums by room. Both select
  // five columns in the same order.
  std::string sql = m_mode == 0
                        ? "SELECT c.DepName,SUM(a.UsedTime),SUM(a.UsedJS),SUM(a.Fee),SUM(a.UsedSubsidy) \t\t\tFROM "
                          "tblUserUsed a, tblUser b,tblDepartment c WHERE \t\t\tb.LogonName=a.LogonName AND "
                          "\t\t\tb.ClassID=c.DepID "
                        : "SELECT b.RoomName,SUM(a.UsedTime),SUM(a.UsedJS),SUM(a.Fee),SUM(a.UsedSubsidy) \t\t\tFROM "
                          "tblUserUsed a, tblRoom b WHERE \t\t\ta.RoomID=b.RoomID  ";
  if (!PeriodOk(kPeriodText))
    return FALSE;
  sql += " AND " + UsedDateCondition(times[IDC_Q_BEGIN], times[IDC_Q_END]);
  sql += " AND a.FeeType <= 2 ";
  sql += m_mode == 0 ? " GROUP BY c.DepName" : " GROUP BY b.RoomName";
  sql += " ORDER BY SUM(a.UsedTime) DESC";
  m_sql = sql;
  StorePeriod();
  return TRUE;
}

CQueryClassPerAll::CQueryClassPerAll(QUERYCOND* cond, const QueryLookups& lookups)
    : CQueryDialogModel(294, "班级内个人合计", cond), m_lookups(lookups) {
  combos[IDC_Q_KIND] = RecordClassCombo();
  combos[IDC_Q_CLASSGROUP] = QueryGroupCombo("班级组:", m_lookups.classGroups);
  combos[IDC_Q_CLASS].label = "班级:";
  // Fills the class combo for the preselected group; it has to come after the group combo is set.
  OnComboChanged(IDC_Q_CLASSGROUP);
  PresetPeriod();
}

void CQueryClassPerAll::OnComboChanged(int id) {
  if (id != IDC_Q_CLASSGROUP)
    return;
  // Without class groups to choose from, every class is offered.
  RefillClassCombo(&combos[IDC_Q_CLASS], combos[IDC_Q_CLASSGROUP], m_lookups.classes, true);
}

QueryCombo QueryAdminCombo(const QueryLookups& lookups) {
  QueryCombo admins;
  admins.label = "管理员:";
  // The list only suggests names: one that is not in it can be typed.
  admins.editable = true;
  if (lookups.admins)
    admins.items = lookups.admins();
  return admins;
}

BOOL CQueryClassPerAll::OnOK() {
  const QueryComboItem* cls = combos[IDC_Q_CLASS].Selected();
  // The class is required, since its id goes straight into the WHERE clause.
  if (!cls) {
    message = "请选择班级";
    return FALSE;
  }
  std::string sql =
      "SELECT a.LogonName,SUM(a.UsedTime),SUM(a.UsedJS),SUM(a.Fee),SUM(a.UsedSubsidy) \t\tFROM tblUserUsed a,tblUser b "
      " WHERE \t\ta.LogonName=b.LogonName AND b.ClassID=" +
      Int(static_cast<std::int32_t>(cls->data));
  if (!PeriodOk(kPeriodText))
    return FALSE;
  sql += " AND " + UsedDateCondition(times[IDC_Q_BEGIN], times[IDC_Q_END]);
  const int kind = combos[IDC_Q_KIND].sel;
  if (kind == 0 || kind == 1) {
    sql += " AND a.FeeType <= " + Int(kind == 0 ? 20 : 2) + " ";
    CopyToGbkField(m_cond->title, kind == 0 ? "班内个人合计(全部)" : "班内个人合计(上机)");
  } else {
    // No record class of its own: never the title of an earlier query.
    CopyToGbkField(m_cond->title, "班内个人合计");
  }
  sql += " GROUP BY a.LogonName ORDER BY SUM(a.UsedTime) DESC";
  m_sql = sql;
  StorePeriod();
  CopyToGbkField(m_cond->text1, cls->text);
  return TRUE;
}

CQueryPerAll::CQueryPerAll(QUERYCOND* cond, const QueryLookups& lookups)
    : CQueryDialogModel(252, "机房内机器合计", cond) {
  QueryCombo kinds = RecordClassCombo();
  kinds.sel = 1;
  kinds.enabled = false;
  combos[IDC_Q_KIND] = kinds;
  QueryCombo rooms;
  rooms.label = "机房:";
  if (lookups.rooms)
    rooms.items = lookups.rooms();
  // There is no entry for all rooms here, so without rooms nothing is selected and OnOK refuses.
  rooms.sel = rooms.items.empty() ? -1 : 0;
  combos[IDC_Q_ROOM] = rooms;
  PresetPeriod();
}

BOOL CQueryPerAll::OnOK() {
  const QueryComboItem* room = combos[IDC_Q_ROOM].Selected();
  if (!room) {
    message = "请选择机房";
    return FALSE;
  }
  std::string sql =
      "SELECT a.MachineName,SUM(a.UsedTime),SUM(a.UsedJS),SUM(a.Fee),SUM(a.UsedSubsidy) \t\tFROM tblUserUsed a  WHERE "
      "a.RoomID=" +
      Int(static_cast<std::int32_t>(room->data));
  if (!PeriodOk(kPeriodMustText))
    return FALSE;
  sql += " AND " + UsedDateCondition(times[IDC_Q_BEGIN], times[IDC_Q_END]);
  sql += " AND a.FeeType <= 2 ";
  CopyToGbkField(m_cond->title, "机房内机器合计(上机)");
  sql += " GROUP BY a.MachineName ORDER BY SUM(a.UsedTime) DESC";
  m_sql = sql;
  StorePeriod();
  CopyToGbkField(m_cond->text1, room->text);
  return TRUE;
}

CQAdminDlg::CQAdminDlg(QUERYCOND* cond, const QueryLookups& lookups) : CQueryDialogModel(319, "系统日志", cond) {
  combos[IDC_Q_ADMIN] = QueryAdminCombo(lookups);
  QueryCombo kinds;
  kinds.label = "操作类别:";
  // The position is the OpType value: "删除用户" at position 3 becomes OpType=3, which
  // ManagerLogKindText also names "删除用户". Entry 0 means no filter.
  for (const char* t : {"全部", "登录学生机", "用户管理", "删除用户", "系统初始化", "学期初始化", "机器信息变更",
                        "登录管理机", "预约管理", "机器管理", "收费管理", "安全机制", "系统配置"})
    kinds.items.push_back({t, 0});
  kinds.sel = 0;
  combos[IDC_Q_KIND] = kinds;
  PresetPeriod();
}

BOOL CQAdminDlg::OnOK() {
  std::vector<std::string> conds;
  const std::string admin = combos[IDC_Q_ADMIN].Text();
  if (!admin.empty())
    conds.push_back(" AdminName=" + SqlQuote(admin));
  const int kind = combos[IDC_Q_KIND].sel;
  if (kind > 0)
    conds.push_back(" OpType=" + Int(kind) + " ");
  if (!PeriodOk(kPeriodText))
    return FALSE;
  // Compared in seconds, so the time of day counts, unlike the whole days of UsedDateCondition. It
  // is added in every case, so WHERE is never left without a term.
  conds.push_back(" OpTime >= " + Int(times[IDC_Q_BEGIN]) + " AND OpTime <= " + Int(times[IDC_Q_END]));
  std::string sql = "SELECT OpType,AdminName,OpTime,Memo FROM tblManagerLog WHERE ";
  for (std::size_t i = 0; i < conds.size(); ++i)
    sql += (i ? " AND " : "") + conds[i];
  sql += " ORDER BY OpTime";
  m_sql = sql;
  StorePeriod();
  // A name longer than the record's field is cut for the caption only; the
  // statement carries it whole.
  CopyToGbkField(m_cond->text1, admin);
  return TRUE;
}

std::string ManagerLogKindText(int kind) {
  static const char* const texts[] = {"登录客户机", "用户管理", "删除用户", "系统初始化", "学期初始化", "机器信息变更",
                                      "登录管理机", "预约管理", "机器管理", "收费标准",   "安全机制",   "系统配置"};
  // Kinds start at 1 and the array at 0, so kind 12 reads texts[11]. Anything outside 1 to 12,
  // including 0, gets the general text.
  return kind >= 1 && kind <= 12 ? texts[kind - 1] : "其它操作";
}
