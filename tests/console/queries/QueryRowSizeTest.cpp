// Every row layout the query families read, from 24 to 332 bytes: two rows
// are stored; a reply whose length does not fit its count keeps them and says so.
#include "console/queries/DepositQuery.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Answers each request with two zeroed rows of `rowSize` bytes and puts the row count in `status`.
// With `extra` at 1 the reply claims three rows but carries bytes for two: at 24 bytes a row, 48
// instead of 72.
struct RowSizeFixture : PrintingFixture {
  std::size_t rowSize = 0;
  int extra = 0;  // added to the count: a length that does not fit
  void SetUp() override {
    PrintingFixture::SetUp();
    QueryLookups l;
    l.rooms = [] { return std::vector<QueryComboItem>{{"一室", 1}}; };
    mgr.SetLookups(l);
    ui.selected = 0;
    answer = [this](CQueryRunner::Reply* r) {
      r->data.assign(2 * rowSize, 0);
      r->status = 2 + extra;
      return TRUE;
    };
  }
};

TEST_F(RowSizeFixture, EveryLayoutWithAGoodAndAMismatchedReply) {
  struct Case {
    const char* name;
    UINT command;
    std::size_t size;
    std::function<std::size_t()> stored;
  };
  // The order matters: the roll call needs lessons in AttendanceRows, which the entry just before
  // it loads. Commands that share a container also show that a good reply replaces the rows, since
  // the count stays 2 and does not grow to 4.
  const std::vector<Case> cases = {
      {"one-card days", 35048, 24, [&] { return mgr.IcRows().size(); }},
      {"usage rates", 35026, 40, [&] { return mgr.UsageRates().size(); }},
      {"card sums", 35032, 56, [&] { return mgr.CardRows().size(); }},
      {"machine-time sums", 35041, 104, [&] { return mgr.TimeSums().size(); }},
      {"card stays", 35031, 168, [&] { return mgr.CardRows().size(); }},
      {"one-card submissions", 35047, 172, [&] { return mgr.IcRows().size(); }},
      {"machine-time details", 35039, 212, [&] { return mgr.TimeDetails().size(); }},
      {"room summary", 35022, 220, [&] { return mgr.AttendanceRows().size(); }},
      {"lessons", 35021, 296, [&] { return mgr.AttendanceRows().size(); }},
      {"roll call", 35024, 332, [&] { return mgr.AttendanceRows().size(); }},
      {"reservation sums", 35008, 44, [&] { return mgr.PreSums().size(); }},
      {"reserved machine time", 35037, 172, [&] { return mgr.PreStatistics().size(); }},
      {"lessons held on reservations", 35007, 320, [&] { return mgr.PreDetails().size(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rowSize = c.size;
    extra = 0;
    ui.messages.clear();
    ASSERT_TRUE(mgr.OnCommand(c.command));
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(c.stored(), 2u);
    // The good roll call has just put its own rows where the lessons were. They are loaded again
    // at their own size of 296 while `extra` is still 0; `rowSize` then goes back to 332 for the
    // mismatched reply.
    if (c.command == 35024) {
      // A roll call is asked of the lessons on screen.
      rowSize = 296;
      mgr.OnCommand(35021);
      rowSize = c.size;
    }
    extra = 1;
    ui.messages.clear();
    mgr.OnCommand(c.command);
    EXPECT_EQ(c.stored(), 2u);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.front(), kBadReplyText);
  }
}

TEST_F(RowSizeFixture, TheDepositLayouts) {
  CDepositQuery dep(nullptr);
  dep.SetUi(&ui);
  // The deposit query has its own sender, which ignores the command and its payload and uses the
  // same `answer`, so `rowSize` and `extra` steer it too.
  dep.SetSender([this](DWORD, const void*, DWORD, CQueryRunner::Reply* r) { return answer(r); });
  struct Case {
    UINT command;
    std::size_t size;
    std::function<std::size_t()> stored;
  } cases[] = {{35207, 36, [&] { return dep.Statements().size(); }},
               {35208, 192, [&] { return dep.ClosedAccounts().size(); }}};
  for (const Case& c : cases) {
    rowSize = c.size;
    extra = 0;
    ui.messages.clear();
    dep.OnCommand(c.command);
    EXPECT_TRUE(ui.messages.empty()) << c.command;
    EXPECT_GE(c.stored(), 1u) << c.command;
    // The count after the good reply is the reference: the mismatched reply must neither add nor
    // drop a row.
    const std::size_t before = c.stored();
    extra = 1;
    dep.OnCommand(c.command);
    EXPECT_EQ(c.stored(), before) << c.command;
    EXPECT_FALSE(ui.messages.empty()) << c.command;
  }
}

}  // namespace
