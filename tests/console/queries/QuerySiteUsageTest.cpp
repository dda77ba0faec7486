/*
 * Checks the site-usage and web-log queries at three levels: the dialog model that turns its
 * controls into call arguments, the parser that turns a packed collection into table rows, and the
 * query manager that shows and prints those rows. Records are filled by field index and packed by
 * Collection, then go straight to ParseSiteUsageReply or come back through the siteUsage lookup
 * that the print fixture installs. Both fixtures pin the time zone before any Moment is computed
 * and hold the dialog clock at noon on 2024-10-01, so expected dates do not depend on the day of
 * the run.
 */
#include "console/queries/QuerySiteUsage.h"

#include "COMMON/codec/KelField.h"
#include "console/queries/QueryFormat.h"
#include "platform/win/CodePage.h"
#include "tests/console/queries/FakeSites.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Packs the records under keys 0, 1, 2 and so on, then overwrites the count in the packed bytes. A
// count equal to records.size() leaves a good reply; any other gives a header that contradicts its
// contents. One byte is written, so the count has to stay below 256.
template <class T>
Bytes Collection(DWORD count, const std::vector<CKelStruct<T>>& records) {
  CKelSMap<int, T> map;
  for (std::size_t i = 0; i < records.size(); ++i)
    map[static_cast<int>(i)] = records[i];
  Bytes b;
  map.PackNew(b);
  b[4] = static_cast<BYTE>(count);  // a count that may disagree with the records
  return b;
}

// Reads the arguments as local wall-clock time, so PinTz must have run first. A tm counts years
// from 1900 and months from 0: October 2024 is stored as 124 and 9.
std::time_t Moment(int y, int m, int d, int h, int min) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = min;
  // A negative value lets mktime work out whether daylight saving applies; the 0 left by tm{}
  // would assert that it does not.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// The field order is not the column order: the parsed row shows fields 1, 9, 15, 2, 3, 12, 13 and
// 8 after its row number. Fields not set here keep their defaults.
CKelStruct<STAUSERECORD> UseRecord() {
  CKelStruct<STAUSERECORD> r;
  r[1].SetValue(3007);
  r[2].SetTextUtf8("2024001");
  r[3].SetTextUtf8("O'Brien");
  // The address is held with its first octet in the highest byte: 7F 00 01 05 reads as 127.0.1.5.
  r[8].SetValue(0x7F000105);
  r[9].SetValue(12);
  r[12].SetValue(static_cast<LONG>(Moment(2024, 10, 1, 8, 5)));
  r[13].SetValue(static_cast<LONG>(Moment(2024, 10, 1, 9, 30)));
  r[15].SetTextUtf8("Y003_12");
  return r;
}

class SiteUsage : public ::testing::Test {
 protected:
  void SetUp() override {
    PinTz();
    CQueryDialogModel::SetClock([] { return Moment(2024, 10, 1, 12, 0); });
  }
  // The clock is set on the class, not on one dialog, so leaving it in place would carry 2024 into
  // later tests of the same process.
  void TearDown() override { CQueryDialogModel::SetClock(nullptr); }
  static QueryLookups Rooms(const std::vector<QueryComboItem>& r) {
    QueryLookups l;
    UseFlatRooms(l, r);
    return l;
  }
  std::vector<QueryComboItem> rooms{{"城东一号阅览室", 3001}, {"O'Neil阅览室", 3007}};
  QUERYCOND cond{};
};

}  // namespace

TEST_F(SiteUsage, TheSearchTextGoesWholeIntoItsFieldAndNoSqlIsBuilt) {
  // The last argument is a preset site; 0 means none, which leaves the reading-room list open for
  // choice.
  CQStaUserRec m(&cond, kSiteUsageDetails, Rooms(rooms), 0);
  EXPECT_EQ(m.Caption(), "上机记录明细");
  EXPECT_TRUE(m.combos[IDC_Q_READROOM].enabled);
  m.combos[IDC_Q_READROOM].sel = 1;
  m.combos[IDC_Q_KIND].sel = 2;  // 根据姓名
  m.edits[IDC_Q_SEARCH] = "O'Brien' OR '1'='1";
  ASSERT_TRUE(m.OnOK()) << m.message;
  EXPECT_TRUE(m.Sql().empty());
  EXPECT_EQ(m.Args().text, "O'Brien' OR '1'='1");
  EXPECT_EQ(m.Args().by, 2);
  EXPECT_EQ(m.Args().siteId, 3007);
  // The period was not touched, so it is the clock's day. The arguments carry it as yyyymmdd
  // numbers, while the condition keeps moments, beginning at midnight.
  EXPECT_EQ(m.Args().begin, 20241001);
  EXPECT_EQ(m.Args().end, 20241001);
  EXPECT_EQ(cond.kind, kSiteUsageDetails);
  EXPECT_EQ(GbkFieldToUtf8(cond.text1, sizeof cond.text1), "O'Neil阅览室");
  EXPECT_EQ(GbkFieldToUtf8(cond.text2, sizeof cond.text2), "O'Brien' OR '1'='1");
  EXPECT_EQ(cond.begin, Moment(2024, 10, 1, 0, 0));
  EXPECT_EQ(SiteUsageCaption(cond, 2), "上机记录查询明细 记录数:2 条件: 站点:O'Neil阅览室  条件:O'Brien' OR '1'='1 " +
                                           QueryPeriodText(cond.begin, cond.end));
}

TEST_F(SiteUsage, RefusalsKeepTheDialogOpen) {
  struct Case {
    const char* name;
    std::vector<QueryComboItem> rooms;
    std::string search;
    bool reversed;
    const char* message;
  };
  // The limit is measured in GBK, not UTF-8: these 129 characters take 383 bytes in UTF-8 but 256
  // in GBK, one more than is accepted.
  std::string over = "a";
  for (int i = 0; i < 127; ++i)
    over += "阅";
  over += "a";  // 1 + 254 + 1 = 256 GBK bytes
  const std::vector<Case> cases = {
      {"reversed period", rooms, "", true, kPeriodMustText},
      {"no reading room", {}, "", false, kNoReadingRoomText},
      {"search text of 256 GBK bytes", rooms, over, false, kSearchTooLongText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QUERYCOND before{};
    // A marker value: if a refused dialog wrote its own kind into the condition, 99 would be gone
    // after OnOK.
    before.kind = 99;
    cond = before;
    CQStaUserRec m(&cond, kSiteUsageDetails, Rooms(c.rooms), 0);
    m.edits[IDC_Q_SEARCH] = c.search;
    if (c.reversed)
      m.times[IDC_Q_END] = m.times[IDC_Q_BEGIN] - 1;
    EXPECT_FALSE(m.OnOK());
    EXPECT_EQ(m.message, c.message);
    EXPECT_EQ(cond.kind, 99);
  }
  CQStaUserRec m(&cond, kSiteUsageDetails, Rooms(rooms), 0);
  m.edits[IDC_Q_SEARCH] = std::string(kSiteSearchMax, '\'');
  EXPECT_TRUE(m.OnOK()) << "255 bytes are accepted";
  EXPECT_EQ(m.Args().text.size(), kSiteSearchMax);
  // The call gets the whole 255 bytes while the condition keeps 31 characters for the heading, so
  // a long search is shortened in the caption but not in the query.
  EXPECT_EQ(GbkFieldToUtf8(cond.text2, sizeof cond.text2), std::string(31, '\''));
}

TEST_F(SiteUsage, NodePresetAndTheWebLog) {
  // Site 3007 is the second room, so the preset selects index 1 and locks the list.
  CQStaUserRec node(&cond, kSiteUsageDetails, Rooms(rooms), 3007);
  EXPECT_EQ(node.combos[IDC_Q_READROOM].sel, 1);
  EXPECT_FALSE(node.combos[IDC_Q_READROOM].enabled);
  CQStaUserRec web(&cond, kSiteWebVisits, Rooms(rooms), 0);
  EXPECT_EQ(web.Caption(), "上网日志记录");
  EXPECT_FALSE(web.combos[IDC_Q_READROOM].enabled);
  EXPECT_FALSE(web.combos[IDC_Q_SERVER].enabled);
  EXPECT_TRUE(web.combos[IDC_Q_BRANCH].enabled);
  web.OnComboChanged(IDC_Q_BRANCH);  // refilled, still locked
  EXPECT_FALSE(web.combos[IDC_Q_READROOM].enabled);
  EXPECT_EQ(web.combos[IDC_Q_KIND].items[1].text, "根据网址");
  web.combos[IDC_Q_KIND].sel = 1;
  ASSERT_TRUE(web.OnOK());
  // List position and search code are separate: position 1 of the web list gives code 5, whereas
  // position 2 of the usage list gave code 2.
  EXPECT_EQ(web.Args().by, 5);
  EXPECT_EQ(cond.kind, kSiteWebVisits);
  EXPECT_EQ(SiteSearchKindCombo(kSiteUsageDetails).items.size(), 6u);
}

TEST_F(SiteUsage, RowsOfAGoodReplyAndMismatchedOnesKeepTheOldRows) {
  CKelStruct<STAUSERECORD> empty;
  QueryTable table;
  ASSERT_TRUE(ParseSiteUsageReply(kSiteUsageDetails, Collection<STAUSERECORD>(2, {UseRecord(), empty}), &table));
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0], (std::vector<std::string>{"1", "3007", "12", "Y003_12", "2024001", "O'Brien",
                                                     "2024-10-01 08:05", "2024-10-01 09:30", "127.0.1.5"}));
  // A record without values still makes a row. Its zero moments print as "0" rather than as a date
  // in 1970, and the zero address prints as 0.0.0.0.
  EXPECT_EQ(table.rows[1], (std::vector<std::string>{"2", "0", "0", "", "", "", "0", "0", "0.0.0.0"}));

  // The table is not reset between the bad replies, so a partial write by one of them would differ
  // from this copy.
  const QueryTable kept = table;
  auto bad = SpoiltCollections(Collection<STAUSERECORD>(2, {UseRecord(), empty}));
  bad.push_back({"count says three", Collection<STAUSERECORD>(3, {UseRecord(), empty})});
  for (const auto& [name, bytes] : bad) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ParseSiteUsageReply(kSiteUsageDetails, bytes, &table));
    EXPECT_EQ(table.rows, kept.rows);
  }
  // Zero records is a valid answer and empties the table, unlike a malformed reply, which leaves
  // it alone.
  EXPECT_TRUE(ParseSiteUsageReply(kSiteUsageDetails, Collection<STAUSERECORD>(0, {}), &table));
  EXPECT_TRUE(table.rows.empty());
}

TEST_F(SiteUsage, WebVisitRows) {
  CKelStruct<VISITWEBREC> v;
  v[2].SetTextUtf8("2024001");
  v[3].SetTextUtf8("张三");
  v[4].SetTextUtf8("http://example.org/a'b");
  v[5].SetValue(0x0A000002);
  v[6].SetValue(7);
  v[7].SetValue(301);
  v[9].SetValue(static_cast<LONG>(Moment(2024, 10, 1, 10, 15)));
  // This value is above the largest 32-bit signed number, hence the cast. The octets must still
  // come out unsigned: C0 A8 01 01 is 192.168.1.1.
  v[10].SetValue(static_cast<LONG>(0xC0A80101u));
  v[11].SetValue(443);
  QueryTable table;
  ASSERT_TRUE(ParseSiteUsageReply(kSiteWebVisits, Collection<VISITWEBREC>(1, {v}), &table));
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_EQ(table.rows[0], (std::vector<std::string>{"1", "http://example.org/a'b", "2024001", "张三", "7", "10.0.0.2",
                                                     "301", "2024-10-01 10:15", "192.168.1.1", "443"}));
}

namespace {

// 35015 after the machine-use records prints them, landscape, under the
// reading room and the search text; after the web log it prints nothing.
struct SiteUsagePrint : PrintingFixture {
  int kind = kSiteUsageDetails;
  std::size_t records = 30;
  DWORD webRecords = 1;
  bool noSites = false;  // the site usage cannot be asked
  void SetUp() override {
    PrintingFixture::SetUp();
    CQueryDialogModel::SetClock([] { return Moment(2024, 10, 1, 12, 0); });
    QueryLookups l;
    UseFlatRooms(l, {{"O'Neil阅览室", 3007}});
    // The lambda reads the fixture's fields when the query runs, so a test can change webRecords
    // or noSites between two commands and the next one sees it.
    l.siteUsage = [this](SiteUsageCall* call) -> BOOL {
      if (noSites)
        return FALSE;
      call->result = 0;
      if (call->kind == kSiteWebVisits) {
        std::vector<CKelStruct<VISITWEBREC>> visits(webRecords, CKelStruct<VISITWEBREC>());
        call->collection = Collection<VISITWEBREC>(webRecords, visits);
        return TRUE;
      }
      std::vector<CKelStruct<STAUSERECORD>> rows(records, UseRecord());
      call->collection = Collection<STAUSERECORD>(static_cast<DWORD>(records), rows);
      return TRUE;
    };
    mgr.SetLookups(l);
    // RunDialog sets the period to January 2026 before calling this, so the manager's queries here
    // do not use the clock's day.
    ui.prepare = [](CQueryDialogModel& m) { m.edits[IDC_Q_SEARCH] = "O'Brien"; };
  }
  void TearDown() override {
    CQueryDialogModel::SetClock(nullptr);
    PrintingFixture::TearDown();
  }
};

TEST_F(SiteUsagePrint, TheRecordsPrintAsTheListShowsThem) {
  EXPECT_FALSE(mgr.OnCommand(35015)) << "nothing before the first query";
  EXPECT_TRUE(printed.empty());
  ASSERT_TRUE(mgr.OnCommand(35002));
  ASSERT_EQ(mgr.SiteUsage().rows.size(), 30u);
  ASSERT_TRUE(mgr.OnCommand(35015));
  EXPECT_TRUE(landscape);
  ASSERT_EQ(printed.size(), 2u) << "23 rows a page";
  EXPECT_TRUE(Printed("机器IP"));
  EXPECT_TRUE(Printed("上机记录查询明细"));
  EXPECT_TRUE(Printed("站点:O'Neil阅览室"));
  EXPECT_TRUE(Printed("条件:O'Brien"));
  EXPECT_TRUE(Printed(" Y003_12 "));
  EXPECT_TRUE(Printed(" 2024-10-01 09:30 "));
  EXPECT_TRUE(Printed(" 127.0.1.5 "));
  // With 23 rows on the first page, record 30 is the last of the seven on the second.
  EXPECT_TRUE(printed[1].FindText(" 30 "));
  EXPECT_TRUE(printed[1].FindText("2/2"));

  // Emptied so that the check below speaks only for the print command after the web log.
  printed.clear();
  ASSERT_TRUE(mgr.OnCommand(35061));
  EXPECT_FALSE(mgr.OnCommand(35015));
  EXPECT_TRUE(printed.empty());
}

// The web log has its own title, and a log without visits still shows its
// empty row and its caption: never the previous query's.
// A query that cannot be asked leaves the rows shown under their own heading.
TEST_F(SiteUsagePrint, AQueryThatCannotBeAskedKeepsTheHeading) {
  ASSERT_TRUE(mgr.OnCommand(35002));
  // A copy is needed, since the comparison below must see the condition as it was before the
  // second query.
  const QUERYCOND before = mgr.UsageCond();
  noSites = true;
  // A different search text makes a leak visible: had the new dialog's condition replaced the old
  // one, the byte comparison would fail.
  ui.prepare = [](CQueryDialogModel& m) { m.edits[IDC_Q_SEARCH] = "somebody else"; };
  mgr.OnCommand(35061);
  EXPECT_EQ(std::memcmp(&mgr.UsageCond(), &before, sizeof before), 0);
  EXPECT_EQ(mgr.SiteUsage().rows.size(), 30u);
}

TEST_F(SiteUsagePrint, AnEmptyWebLogShowsItsOwnCaption) {
  ASSERT_TRUE(mgr.OnCommand(35002));
  ASSERT_NE(ui.caption.find("上机记录查询明细 记录数:30"), std::string::npos) << ui.caption;
  for (DWORD visits : {2u, 0u}) {
    SCOPED_TRACE(visits);
    webRecords = visits;
    // Cleared before each round, so text left by the machine-use query or the previous round
    // cannot satisfy the checks.
    ui.caption.clear();
    ui.cells.clear();
    ASSERT_TRUE(mgr.OnCommand(35061));
    EXPECT_EQ(GbkFieldToUtf8(mgr.UsageCond().title), "上网记录查询明细");
    EXPECT_EQ(ui.caption.rfind("上网记录查询明细 记录数:" + std::to_string(visits) + " 条件:", 0), 0u) << ui.caption;
    EXPECT_EQ(ui.Cell(static_cast<int>(visits), 0), "");
    EXPECT_EQ(ui.layout, 101);
  }
}

}  // namespace
