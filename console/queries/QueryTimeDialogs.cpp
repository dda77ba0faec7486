/*
 * Turns the choices made in three condition dialogs into SQL over tblJSLog. Each constructor fills
 * its combos and presets the period; OnOK checks the input, builds m_sql, and only then writes the
 * period and the display texts into the QUERYCOND it was given. An OnOK that returns FALSE
 * therefore leaves both the statement and the condition as they were. In CQueryJSByLogic the
 * course group combo also drives the content of the course class combo through OnComboChanged.
 */
#include "console/queries/QueryTimeDialogs.h"

#include "console/queries/QueryFormat.h"
#include "console/queries/QuerySql.h"
#include "platform/win/CodePage.h"

namespace {

// Item data of the "all" entry that heads a combo. OnComboChanged compares against it, while the
// OnOK methods recognise the same entry by its position, index 0.
constexpr DWORD kAll = static_cast<DWORD>(-1);

std::string Int(long long v) {
  return std::to_string(v);
}

// Both ends are included, so an equal begin and end select that one day. The text starts with a
// space because callers append it straight after WHERE or AND.
std::string UseDateCondition(std::time_t begin, std::time_t end) {
  return " UseDate >= " + Int(QueryYmdOf(begin)) + " AND UseDate <= " + Int(QueryYmdOf(end));
}

}  // namespace

CQPerJSDlg::CQPerJSDlg(QUERYCOND* cond) : CQueryDialogModel(1064, "机时明细查询", cond) {
  edits[IDC_Q_TEXT] = "";
  PresetPeriod();
}

BOOL CQPerJSDlg::OnOK() {
  if (!PeriodDaysOk(kPeriodDaysText))
    return FALSE;
  const std::string logon = edits[IDC_Q_TEXT];
  std::string sql =
      "SELECT LogonName,TrueName,RoomName,UseDate,BeginTime,EndTime,UseJS,JSType,CourseName,TeacherName FROM "
      "tblJSLog WHERE ";
  // An empty user name adds no filter, so the statement then covers every user in the period.
  if (!logon.empty())
    sql += " LogonName=" + SqlQuote(logon) + " AND ";
  sql += UseDateCondition(times[IDC_Q_BEGIN], times[IDC_Q_END]) + " ORDER BY BeginTime";
  m_sql = sql;
  StorePeriod();
  // The text is kept for the list caption, which leaves the name out when it is empty. text2 is
  // cleared because the statistics dialogs write a room name into the same condition record.
  CopyToGbkField(m_cond->text1, logon);
  CopyToGbkField(m_cond->text2, "");
  return TRUE;
}

// The group combo falls back to classGroups when no adminGroups lookup is set.
CQGetDepSum::CQGetDepSum(QUERYCOND* cond, const QueryLookups& lookups) : CQueryDialogModel(1046, "机时统计", cond) {
  // The colleges: the administrative class groups.
  combos[IDC_Q_KIND] =
      QueryComboWithFirst("班级组:", "全部学院", kAll, lookups.adminGroups ? lookups.adminGroups : lookups.classGroups);
  combos[IDC_Q_ROOMNAME] = QueryComboWithFirst("机房:", "所有机房", kAll, lookups.rooms);
  PresetPeriod();
}

BOOL CQGetDepSum::OnOK() {
  if (!PeriodDaysOk(kPeriodDaysText))
    return FALSE;
  const QueryComboItem* group = combos[IDC_Q_KIND].Selected();
  const QueryComboItem* room = combos[IDC_Q_ROOMNAME].Selected();
  if (!group || !room)
    return FALSE;
  // The user's class is c and its parent department is d, so the sums are grouped under the
  // parent's name. A user whose class has no parent row drops out of the join.
  std::string sql =
      "SELECT d.DepName,a.RoomName,SUM(a.UseJS) AS SumJS,a.JSType FROM tblJSLog a,tblUser b,tblDepartment "
      "c,tblDepartment d WHERE a.LogonName=b.LogonName AND b.ClassID=c.depId AND c.ParentID=d.depId AND " +
      UseDateCondition(times[IDC_Q_BEGIN], times[IDC_Q_END]);
  // Index 0 is the "all" entry and adds no filter. The id goes through a signed 32-bit cast, so
  // item data 0xFFFFFFFE would be written as -2.
  if (combos[IDC_Q_KIND].sel >= 1)
    sql += " AND d.DepID=" + Int(static_cast<std::int32_t>(group->data));
  if (combos[IDC_Q_ROOMNAME].sel >= 1)
    sql += " AND a.RoomName=" + SqlQuote(room->text);
  // JSType is part of the grouping, so one department and room can come back as two rows, one per
  // type.
  sql += " GROUP BY d.DepName, a.JSType, a.RoomName ORDER BY d.DepName, a.RoomName";
  m_sql = sql;
  StorePeriod();
  CopyToGbkField(m_cond->text1, group->text);
  CopyToGbkField(m_cond->text2, room->text);
  return TRUE;
}

CQueryJSByLogic::CQueryJSByLogic(QUERYCOND* cond, const QueryLookups& lookups)
    : CQueryDialogModel(1053, "机时统计", cond), m_lookups(lookups) {
  combos[IDC_Q_COURSEGROUP] = QueryComboWithFirst("课程班组:", "全体用户", kAll, lookups.courseGroups);
  combos[IDC_Q_ROOMNAME] = QueryComboWithFirst("机房:", "所有机房", kAll, lookups.rooms);
  // Called by hand so that the class combo has its items before the user changes anything; it
  // needs the group combo filled first.
  OnComboChanged(IDC_Q_COURSEGROUP);
  PresetPeriod();
}

void CQueryJSByLogic::OnComboChanged(int id) {
  if (id != IDC_Q_COURSEGROUP)
    return;
  QueryCombo& classes = combos[IDC_Q_COURSECLASS];
  classes.label = "课程班:";
  classes.items.clear();
  // With no group or the "all" group chosen, the class combo gets a single "all" entry. With a
  // real group but no courseClasses lookup it stays empty, and the selection becomes -1.
  const QueryComboItem* g = combos[IDC_Q_COURSEGROUP].Selected();
  if (!g || g->data == kAll)
    classes.items.push_back({"全体用户", kAll});
  else if (m_lookups.courseClasses)
    classes.items = m_lookups.courseClasses(g->data);
  classes.sel = classes.items.empty() ? -1 : 0;
}

BOOL CQueryJSByLogic::OnOK() {
  if (!PeriodDaysOk(kPeriodDaysText))
    return FALSE;
  const QueryComboItem* group = combos[IDC_Q_COURSEGROUP].Selected();
  const QueryComboItem* cls = combos[IDC_Q_COURSECLASS].Selected();
  const QueryComboItem* room = combos[IDC_Q_ROOMNAME].Selected();
  if (!group || !room) {
    // Kept open, as the dialog always was; the person is told why.
    message = "请选择课程班和机房";
    return FALSE;
  }
  std::string cond = UseDateCondition(times[IDC_Q_BEGIN], times[IDC_Q_END]);
  // A class is required only once a real group is chosen; with all users selected no class filter
  // is added.
  if (combos[IDC_Q_COURSEGROUP].sel >= 1) {
    if (!cls) {
      message = "请选择课程班和机房";
      return FALSE;
    }
    cond += " AND d.ClassID=" + Int(static_cast<std::int32_t>(cls->data));
  }
  if (combos[IDC_Q_ROOMNAME].sel >= 1)
    cond += " AND a.RoomName=" + SqlQuote(room->text);
  cond += " GROUP BY c.DepName, a.JSType, a.RoomName ORDER BY c.DepName, a.RoomName";
  // tblLogicClass links members in two ways: for Kind=2 its UserID column is matched with the
  // user's ClassID, for Kind=1 with the user's own UserID. The outer brackets keep the OR
  // together, so the period and filters in cond apply to both.
  m_sql =
      "SELECT c.DepName,a.RoomName,SUM(a.UseJS) AS SumJS,a.JSType  FROM tblJSLog a,tblUser b,tblDepartment "
      "c,tblLogicClass d WHERE ((a.LogonName=b.LogonName AND d.Kind=2 AND b.ClassID=d.UserID AND d.ClassID=c.depID) "
      "OR  (a.LogonName=b.LogonName AND d.Kind=1 AND  b.UserID=d.UserID AND d.ClassID=c.depID ))  AND " +
      cond;
  StorePeriod();
  CopyToGbkField(m_cond->text1, cls ? cls->text : group->text);
  CopyToGbkField(m_cond->text2, room->text);
  return TRUE;
}
