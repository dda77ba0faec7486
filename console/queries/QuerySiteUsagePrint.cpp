// The printout of the machine-use records of a reading room (35015 with kind
// 0): the rows the site manager answered, as the list shows them.
#include "console/print/ListPrinter.h"
#include "console/queries/QueryManager.h"

BOOL CQueryManager::PrintSiteUsage() {
  if (m_siteKind != kSiteUsageDetails)
    return FALSE;
  return PrintQueryTable(kPrintKindSiteUsage, &m_usageCond, m_siteTable, {1, 2, 3, 4, 5, 6, 7, 8, 9}, "RRRLLLLLL");
}
