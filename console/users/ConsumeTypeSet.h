#pragma once

#include "console/users/ConsumeTypeModel.h"
#include "console/users/UserUi.h"
#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <utility>
#include <vector>

class CRookUser;

// 消费类别设置: the consumption categories, edited in the keeper's cache.
class CConsumeTypeSet : public CDialog {
 public:
  explicit CConsumeTypeSet(CConsumeTypeModel::Keeper keeper, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnSelect();
  void OnAdd();
  void OnModify();
  void OnDelete();
  DECLARE_MESSAGE_MAP()

 private:
  void Refill();
  void After(const CConsumeTypeModel::Outcome& outcome, bool emptyName);
  CConsumeTypeModel m_model;
};
