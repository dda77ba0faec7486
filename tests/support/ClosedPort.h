#pragma once
// A loopback TCP port with nothing listening on it, for connects that must be
// refused.

int ClosedPort();
