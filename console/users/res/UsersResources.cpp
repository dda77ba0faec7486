// This area's dialog templates and strings.
#include "console/users/res/UsersResource.h"

void RegisterUsersResources() {}
