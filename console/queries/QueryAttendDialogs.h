#pragma once
// Condition dialogs of the attendance family (dialogs 145 and 148): a room
// and a period of days.

#include "console/queries/QueryDialogs.h"

// What the two share: the room combo, the period of days and the conditions.
class CQClassDialogModel : public CQueryDialogModel {
 public:
  BOOL OnOK() override;

 protected:
  // summary: dialog 148 "机房上机汇总表" (the room summary), else 145 "班级上课统计".
  CQClassDialogModel(QUERYCOND* cond, const QueryLookups& lookups, bool summary);

 private:
  bool m_summary;
};

// Dialog 145 "班级上课统计": every lesson of the period (request 0x29020A).
class CQClassDetail final : public CQClassDialogModel {
 public:
  CQClassDetail(QUERYCOND* cond, const QueryLookups& lookups) : CQClassDialogModel(cond, lookups, false) {}
};

// Dialog 148 "机房上机汇总表": the lessons summed by room, class, teacher and course (0x29020B).
class CQClassSum final : public CQClassDialogModel {
 public:
  CQClassSum(QUERYCOND* cond, const QueryLookups& lookups) : CQClassDialogModel(cond, lookups, true) {}
};

// The roll call of one lesson, without the users of identity bit 512.
std::string RollCallSql(std::int32_t preId);
// The text of a roll-call status, first rule that applies.
std::string RollCallStatusText(std::int32_t status);
