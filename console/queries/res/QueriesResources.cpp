// This area's dialog templates and strings.
#include "console/queries/res/QueriesResource.h"

void RegisterQueriesResources() {}
