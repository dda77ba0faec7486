#pragma once
// The balances of the users of one class (balance family, kind 8): the users
// the users area keeps for the class, drawn and printed with their balances.
// Also the group and class lookups that the condition dialogs take from the
// users area's class records.

#include "console/queries/QueryDialogs.h"

#include <vector>

inline constexpr char kNoClassChosenText[] = "未选择班级";
inline constexpr char kClassUsersFailedText[] = "查询失败：未能读取该班级的用户，仍显示上次的结果。";

// The groups with a kind bit of `kindBits`, and the classes of one group (0:
// of every group) with a kind bit of `kindBits`, in the records' order.
std::vector<QueryComboItem> QueryClassGroupItems(const std::vector<USERCLASS>& records, int kindBits);
std::vector<QueryComboItem> QueryGroupClassItems(const std::vector<USERCLASS>& records, DWORD groupId, int kindBits);

// Fills the group and class lookups from `classRecords` when it is set: the
// groups of both branches with their classes (kind bits 3), the course-class
// groups (kind bit 2) with their classes (kind bits 3), and the administrative
// groups with their classes (kind bit 1). Each asks the records afresh.
void DeriveClassLookups(QueryLookups* lookups);

// Dialog 323 "用户余额查询": one administrative class.
class CQStdBalance : public CQueryDialogModel {
 public:
  CQStdBalance(QUERYCOND* cond, const QueryLookups& lookups);
  BOOL OnOK() override;
  void OnComboChanged(int id) override;
  // The class chosen on OK.
  DWORD ClassId() const { return m_classId; }

 private:
  QueryLookups m_lookups;
  DWORD m_classId = 0;
};
