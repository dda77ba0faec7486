// This area's dialog templates and strings.
#include "console/admin/res/AdminResource.h"

void RegisterAdminResources() {}
