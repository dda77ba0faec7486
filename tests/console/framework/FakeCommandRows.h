#pragma once
// A small command table for the frame's tests, in place of the areas' rows: the
// popup items and main-menu entries the frame used to hold itself. Each row
// asks the right of its command and, when run, makes the manager call an area
// would (the user commands their user operation, the others the owner's
// command operation), so that the host records what reached the areas.

#include "tests/console/support/FrameTestSupport.h"

void AddFakeCommandRows(FakeHost& host);
