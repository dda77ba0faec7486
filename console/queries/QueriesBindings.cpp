#include "console/queries/QueriesBindings.h"

#include "console/core/MgrBindings.h"
#include "console/queries/QueryManager.h"
#include "console/queries/DepositQuery.h"

namespace {

const char kArea[] = "查询统计与报表";

// Operations of this area that are not built yet.
const MgrOp kWaiting[] = {
    MgrOp::QuerySetTreeView,
    MgrOp::DepositQueryShowResult,
    MgrOp::QueryShowResult,
    MgrOp::QuerySetListView,
    MgrOp::QueryGetCurrentResultKind,
    MgrOp::QueryGetExportHeaderText,
    MgrOp::ListPrintListView,
};

}  // namespace

void BindQueriesArea(CMgrBindings& bindings, CQueryManager*, CDepositQuery*) {
  for (MgrOp op : kWaiting)
    bindings.MarkWaiting(op, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::Query, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::DepositQuery, kArea);
}
