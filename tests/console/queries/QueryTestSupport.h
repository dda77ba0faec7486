/*
 * Gives CQueryManager in-memory surroundings, so a command can run from dialog to printout without
 * a window, server or printer. RecordingUi fills in the dialog and confirms it, the sender records
 * the request and returns what the test's answer supplies, and the outcome is read back from
 * recorded cells, captions, messages and pages. The frame host and print hooks are set through
 * free functions and point into the fixture, so a derived fixture must call the base SetUp and
 * TearDown.
 */
#pragma once
// A frame host whose rights a test refuses, a list that records its cells, and
// a query manager whose requests a test answers.

#include "console/core/FrameHost.h"
#include "console/print/PrintDevice.h"
#include "console/print/RecordingPrintDevice.h"
#include "console/queries/QueryDialogs.h"
#include "console/queries/QueryManager.h"
#include "tests/console/support/TestFrameHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The expected dates are local times at +08. The 1 overwrites a TZ already set, and tzset makes
// the C library read the new value.
inline void PinTz() {
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
}

class Host : public TestFrameHost {
 public:
  // Grants whatever is not listed in refused, and logs the question first, so refused checks
  // appear in asked too.
  BOOL CheckRight(int, int group, int right) override {
    asked.push_back({group, right});
    return !refused.count({group, right});
  }
  std::set<std::pair<int, int>> refused;
  std::vector<std::pair<int, int>> asked;
};

class RecordingUi : public IQueryUi {
 public:
  BOOL HasList() override { return TRUE; }
  void SetLayout(int layout, int, const std::vector<QueryColumn>& columns) override {
    this->layout = layout;
    headers = columns.size();
    cells.clear();
  }
  void SetCell(int row, int column, const std::string& text) override { cells[{row, column}] = text; }
  void SetCaption(const std::string& text) override { caption = text; }
  void CopyCondition(const QUERYCOND& c) override { copied = c; }
  void Message(const std::string& text) override { messages.push_back(text); }
  // The period is set before prepare runs, so a test can override it. A refusal by OnOK is
  // returned to the manager as the dialog's result.
  BOOL RunDialog(CQueryDialogModel& model) override {
    model.times[IDC_Q_BEGIN] = 1767196800;  // 2026-01-01
    model.times[IDC_Q_END] = 1769875199;    // 2026-01-31 23:59:59
    if (prepare)
      prepare(model);
    return model.OnOK();
  }
  std::string Cell(int r, int c) const {
    auto it = cells.find({r, c});
    return it == cells.end() ? "<none>" : it->second;
  }
  void SetItemData(int row, DWORD data) override { itemData[row] = data; }
  BOOL GetSelectedItemData(DWORD* data) override {
    if (!itemData.count(selected))
      return FALSE;
    *data = itemData[selected];
    return TRUE;
  }
  std::function<void(CQueryDialogModel&)> prepare;
  std::map<int, DWORD> itemData;
  int selected = -1;
  int layout = -1;
  std::size_t headers = 0;
  std::map<std::pair<int, int>, std::string> cells;
  std::string caption;
  QUERYCOND copied{};
  std::vector<std::string> messages;
};

struct ManagerFixture : ::testing::Test {
  Host host;
  RecordingUi ui;
  // Declared after host and ui, so it is destroyed before the list it points to.
  CQueryManager mgr{nullptr};
  std::vector<std::string> sent;
  std::vector<DWORD> codes;
  std::function<BOOL(CQueryRunner::Reply*)> answer;
  void SetUp() override {
    PinTz();
    SetFrameHost(&host);
    mgr.SetUi(&ui);
    mgr.SetSender([this](DWORD code, const void* data, DWORD length, CQueryRunner::Reply* r) {
      // Recorded before answering, so failed requests count as well. A test must set answer first:
      // calling an empty std::function throws.
      sent.emplace_back(static_cast<const char*>(data), length);
      codes.push_back(code);
      return answer(r);
    });
  }
  void TearDown() override { SetFrameHost(nullptr); }
};

// Rows as the server sends them, back to back.
template <class Row>
std::vector<BYTE> RowBytes(std::initializer_list<Row> rows) {
  // Copies the raw object bytes, so Row must be trivially copyable.
  std::vector<BYTE> out;
  for (const Row& r : rows) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&r);
    out.insert(out.end(), p, p + sizeof r);
  }
  return out;
}

// A good collection reply spoiled: cut short, with a byte more, not a
// collection at all, and empty.
inline std::vector<std::pair<const char*, std::vector<BYTE>>> SpoiltCollections(const std::vector<BYTE>& good) {
  // The good reply must have at least three bytes, as one variant cuts that many off its end.
  std::vector<BYTE> longer = good;
  longer.push_back(0);
  return {{"cut short", std::vector<BYTE>(good.begin(), good.end() - 3)},
          {"trailing bytes", longer},
          {"not a collection", std::vector<BYTE>(12, 0)},
          {"empty", {}}};
}

// The manager with its printouts kept (the printer owns its device) and one
// canned reply for every request.
struct PrintingFixture : ManagerFixture {
  std::vector<CRecordingPrintDevice::Page> printed;
  bool landscape = false;
  void SetUp() override {
    ManagerFixture::SetUp();
    SetPrintDeviceFactory([this](bool land) {
      landscape = land;
      auto d = std::make_unique<CRecordingPrintDevice>(4960, 7016, 600);
      // The pages go into the fixture's own vector because the device is gone once its printer has
      // finished with it.
      d->keepPagesIn = &printed;
      return d;
    });
    SetPrintMessageSink([](const std::string&) {});
  }
  void TearDown() override {
    // The factory captures this fixture and must not outlive it.
    SetPrintDeviceFactory(nullptr);
    SetPrintMessageSink(nullptr);
    ManagerFixture::TearDown();
  }
  void Answer(int count, std::vector<BYTE> bytes, BOOL sentOk = TRUE) {
    answer = [count, bytes, sentOk](CQueryRunner::Reply* r) {
      r->status = count;
      r->data = bytes;
      return sentOk;
    };
  }
  bool Printed(const std::string& text) const {
    for (const auto& page : printed)
      if (page.FindText(text))
        return true;
    return false;
  }
};
