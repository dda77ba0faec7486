#pragma once
// Every manager the application owns, in the order of its managers' table.

#include "console/framework/Admin.h"
#include "console/framework/ManagerStubs.h"
#include "console/framework/QueryServices.h"
#include "console/framework/ReservationServices.h"
