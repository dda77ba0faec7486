#pragma once
// The condition dialog of the door swipes (dialog 1056); its record is a DOORSWIPECOND.

#include "console/queries/QueryDialogs.h"

inline constexpr int IDC_Q_DOORROOM = 1313;
inline constexpr int IDC_Q_DOOREVENT = 1331;
inline constexpr int IDC_Q_ENTRYKIND = 1332;
inline constexpr int IDC_Q_DOORUSER = 1333;

class CQDoorCardDetail : public CQueryDialogModel {
 public:
  CQDoorCardDetail(QUERYCOND* cond, const QueryLookups& lookups);
  BOOL OnOK() override;
};
