#pragma once
// The editors of the organisation tree and the change of card: new class
// groups and classes (the dialog stays open for the next one), the properties
// of a group or class (name and note), and a user's new logon name and card
// number with the photo carried over. Each hands its record to the manager.

#include "console/users/ClassDialogSupport.h"
#include "console/users/UserClassCreate.h"
#include "console/users/UserClassProp.h"
#include "console/users/UserGroupCreate.h"
#include "console/users/UserProp.h"
