#pragma once
// Condition dialogs of the deposit statistics: the single operations of a
// period (dialog 192), the per-user sums of one class (250) and the sums of
// all classes (251). Each offers the operation categories the administrator
// may see and an administrator: a typed name, or every administrator he may
// see when left empty.

#include "console/queries/QueryDialogs.h"

#include <string>
#include <vector>

inline constexpr int IDC_Q_DEPKIND = 1035;

inline constexpr char kNoDepositRightText[] = "没有存退款查询权限";
inline constexpr char kNotVisibleAdminText[] = "不能查询该管理员的存退款记录";
inline constexpr char kNoCategoryText[] = "未选择查询类别";
inline constexpr char kNoClassText[] = "请选择班级";

// The kind groups of the operations, and the kinds with texts of their own.
inline constexpr DWORD kDepMoneyGroup = 0x1000;
inline constexpr DWORD kDepTimeGroup = 0x2000;
inline constexpr DWORD kDepOtherGroup = 0x4000;
inline constexpr DWORD kDepSubsidyGroup = 0x8000;

// The text of an operation kind; a consumption kind (0x4000 + category id)
// takes its category's name from `consumeTypes` (empty when unknown).
std::string DepositKindText(DWORD kind, const std::vector<QueryComboItem>& consumeTypes);

// The category entries the logged-on administrator may choose (system mode
// and rights through the frame host); the details offer the subsidies too.
std::vector<QueryComboItem> DepositCategoryItems(bool details, const std::vector<QueryComboItem>& consumeTypes);

// "(OpKind & g = g)" for a whole group, else "OpKind = k".
std::string DepositCategoryCondition(DWORD data, bool details);

// The administrator condition of a deposit statement: a typed name must be one
// of the administrators the logged-on one may see (`column` + `equals` + the
// quoted name); no name: all of them (`column` + " = 'x' " or " IN (...) ").
// FALSE with the message when the name is not visible or none is.
BOOL VisibleAdminCondition(const QueryLookups& lookups, const std::string& typed, const char* column,
                           const char* equals, std::string* out, std::string* message);

// What the three dialogs share: the category and administrator combos, the
// period, and the administrator's condition after `column`.
class CDepositDialogModel : public CQueryDialogModel {
 protected:
  CDepositDialogModel(UINT templateId, std::string caption, QUERYCOND* cond, const QueryLookups& lookups, bool details);
  // `column` = 'name' of a typed name, else `column` + " " + the visible
  // administrators; FALSE with "没有存退款查询权限" when there are none.
  BOOL AdminCondition(const char* column, const char* equals, std::string* out);
  // " AND " + the chosen category's condition; FALSE without a choice.
  BOOL CategoryCondition(std::string* out);
  // The checks in their order: administrator, period, category.
  BOOL CheckConditions(const char* column, const char* equals, std::string* admin, std::string* category);
  // The period, text1 and the administrator text into the record.
  void StoreTexts(const std::string& text1);
  std::string AdminText() const { return combos.at(IDC_Q_ADMIN).Text(); }
  QueryLookups m_lookups;
  bool m_details;
};

// Dialog 192 "存退款明细".
class CDepNameDlg : public CDepositDialogModel {
 public:
  CDepNameDlg(QUERYCOND* cond, const QueryLookups& lookups);
  BOOL OnOK() override;
};

// Dialog 250 "班级内个人存退款合计".
class CDepPerAll : public CDepositDialogModel {
 public:
  CDepPerAll(QUERYCOND* cond, const QueryLookups& lookups);
  BOOL OnOK() override;
  void OnComboChanged(int id) override;
};

// Dialog 251 "所有班级存退款合计".
class CDepClassAll : public CDepositDialogModel {
 public:
  CDepClassAll(QUERYCOND* cond, const QueryLookups& lookups);
  BOOL OnOK() override;
};
