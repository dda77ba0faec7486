#pragma once
// Condition dialogs of the attendance family (dialogs 145 and 148): a room
// and a period of days.

#include "console/queries/QueryDialogs.h"

class CQClassDetailModel : public CQueryDialogModel {
 public:
  // summary: dialog 148 "机房上机汇总表" (the room summary), else 145 "班级上课统计".
  CQClassDetailModel(QUERYCOND* cond, const QueryLookups& lookups, bool summary);
  BOOL OnOK() override;

 private:
  bool m_summary;
};

// The roll call of one lesson, without the users of identity bit 512.
std::string RollCallSql(std::int32_t preId);
// The text of a roll-call status, first rule that applies.
std::string RollCallStatusText(std::int32_t status);
