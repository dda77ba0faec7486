#pragma once
// The reservations against the simulator's demo school: the demo administrator
// logged on, a host whose rights a test grants, and the course and reservation
// managers on the scripted context and screen, their clock at `now` (the demo
// term's Tuesday of week 7, 12:00, Asia/Shanghai).

#include "console/core/FrameHost.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/PrecontractManager.h"
#include "tests/console/reservations/DemoZone.h"
#include "tests/console/reservations/ReservationsFakes.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

class ReservationsSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kZone);
    ASSERT_TRUE(sim.ok()) << sim.error();
    ASSERT_TRUE(s.LogOn(sim.port(), "admin"));
    SetFrameHost(&host);
    Wire(mgr, ui);
  }
  void TearDown() override { SetFrameHost(nullptr); }
  // A reservation manager on this test's context, courses and clock, with its screen.
  void Wire(CPrecontractManager& m, FakeUi& u) {
    m.SetContext(&ctx);
    m.SetUi(&u);
    m.SetCourseManager(&courses);
    m.SetClock([this] { return now; });
  }
  // The rows of one of the simulator's tables.
  int Count(const char* code) { return std::stoi(sim.Result(std::string("count ") + code)); }

  SimServerProcess sim{{"--demo"}};
  SimLogon s;
  RightsHost host;
  FakeContext ctx;
  FakeUi ui;
  CCourseManager courses{&s.Sock()};
  CPrecontractManager mgr{&s.Sock()};
  std::time_t now = DemoTime(20241015, 12, 0);
};
