#include "console/core/MgrOp.h"

#include "COMMON/codec/KelRecords.h"
#include "COMMON/records/QueryCond.h"
#include "COMMON/records/RoomRecords.h"
#include "COMMON/records/UserRecords.h"
#include "console/core/CardDeskCall.h"
#include "console/core/ConsumeTypeCall.h"
#include "console/core/CourseList.h"
#include "console/core/DoorRuleCall.h"
#include "console/core/MonitorModeCall.h"
#include "console/core/ObjectNameList.h"
#include "console/core/RoomsCalls.h"
#include "console/core/SiteCalls.h"
#include "console/core/SysParamCalls.h"
#include "console/core/UserCalls.h"
#include "platform/afx/AfxTypes.h"

#include <string>
#include <vector>

namespace {

template <class T>
constexpr const std::type_info* PayloadOf() {
  return &typeid(T);
}
template <>
constexpr const std::type_info* PayloadOf<void>() {
  return nullptr;
}

struct OpInfo {
  const char* name;
  MgrOpKind kind;
  const std::type_info* payload;
};

const OpInfo kOps[] = {
#define MGR_OP(name, kind, ...) {#name, MgrOpKind::kind, PayloadOf<__VA_ARGS__>()},
#include "console/core/MgrOps.def"
#undef MGR_OP
};
static_assert(sizeof(kOps) / sizeof(kOps[0]) == kMgrOpCount, "one row per operation");

bool ValidOp(MgrOp op) {
  const int i = static_cast<int>(op);
  return i >= 0 && i < kMgrOpCount;
}

}  // namespace

const std::type_info* MgrPayloadType(MgrOp op) {
  return ValidOp(op) ? kOps[static_cast<int>(op)].payload : nullptr;
}

const char* MgrOpName(MgrOp op) {
  return ValidOp(op) ? kOps[static_cast<int>(op)].name : "";
}

MgrOpKind MgrOpKindOf(MgrOp op) {
  return ValidOp(op) ? kOps[static_cast<int>(op)].kind : MgrOpKind::Background;
}

bool MgrCall::PayloadMatches() const {
  const std::type_info* want = MgrPayloadType(op);
  if (!m_data)
    return true;
  return want && m_type && *want == *m_type;
}
