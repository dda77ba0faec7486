#include "console/print/ListPrinter.h"
#include "console/print/Page.h"
#include "console/print/PrintTable.h"
#include "console/print/RecordingPrintDevice.h"
#include "platform/win/CodePage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Op = CRecordingPrintDevice::Op;

struct PageFixture : ::testing::Test {
  CRecordingPrintDevice dev{1000, 1000, 72};
  CPage page{0, 0, 1000, 1000, &dev, kMapText};
  void SetUp() override {
    dev.StartDoc("t");
    dev.StartPage();
  }
};

TEST_F(PageFixture, EmptyTextDrawsNothingAndKeepsTheLastRect) {
  page.Print(10, 10, kTextPlain, 12, "abc");
  const PrintRect last = page.State().lastRect;
  const std::size_t ops = dev.pages[0].ops.size();
  page.Print(100, 100, kTextPlain, 12, "");
  EXPECT_EQ(dev.pages[0].ops.size(), ops);
  EXPECT_EQ(page.State().lastRect, last);
}

TEST_F(PageFixture, BoxedTextOnBlackIsWhiteAndHollowIsOnlyAFrame) {
  page.State().fillFlags = kFillBlack;
  page.PrintInBox(0, 0, 50, 200, kTextBoxed, 10, "黑底");
  page.State().fillFlags = 0;
  page.PrintInBox(60, 0, 110, 200, kTextBoxed, 10, "白底");
  const auto& ops = dev.pages[0].ops;
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[0].brush, PrintBrush::Black);
  EXPECT_EQ(ops[1].colour, 0xFFFFFFu);
  EXPECT_EQ(ops[2].brush, PrintBrush::Hollow);
  EXPECT_EQ(ops[3].colour, 0u);
}

TEST_F(PageFixture, EqualColumnsOnAThousandAreSplit333_333_334) {
  PRINTTABLEDEF def;
  def.columns = 3;
  def.rows = 2;
  def.left = 0;
  def.right = 1000;
  page.PrintTable(&def);
  EXPECT_EQ(def.column[0].width, 333);
  EXPECT_EQ(def.column[1].width, 333);
  EXPECT_EQ(def.column[2].width, 334);
  const Op* col3 = dev.pages[0].FindText("Col 3");
  ASSERT_NE(col3, nullptr);
  EXPECT_EQ(col3->rect.left, 666);
  EXPECT_EQ(col3->rect.right, 1000);
  EXPECT_TRUE(col3->font.bold);
  // A cell beyond the row count is ignored; a "%" prints as it stands.
  page.PrintTableCell(&def, 2, 0, 10, kCellLeft, "x");
  page.PrintTableCell(&def, 1, 0, 10, kCellLeft, "100%d");
  EXPECT_EQ(dev.pages[0].FindText("x"), nullptr);
  EXPECT_NE(dev.pages[0].FindText("100%d"), nullptr);
}

TEST_F(PageFixture, LimitsReadSetAndRestore) {
  EXPECT_EQ(page.SetRightLimit(500), 1000);
  EXPECT_EQ(page.SetRightLimit(0), 500);
  EXPECT_EQ(page.SetRightLimit(-1), 500);
  EXPECT_EQ(page.SetRightLimit(0), 1000);
  page.SetBottomLimit(300);
  EXPECT_EQ(page.SetBottomLimit(-1), 300);
  EXPECT_EQ(page.SetBottomLimit(0), 1000);
  // Outside the limits nothing prints and the row comes back.
  page.SetRightLimit(100);
  EXPECT_EQ(page.Print(20, 200, kTextPlain, 10, "far"), 20);
  EXPECT_EQ(dev.pages[0].FindText("far"), nullptr);
}

TEST(PageUnits, ConversionInBothMapModes) {
  CRecordingPrintDevice dev(2000, 1000, 200);
  CPage text(0, 0, 2000, 1000, &dev, kMapText);
  CPage aniso(0, 0, 2000, 1000, &dev, kMapAnisotropic);
  EXPECT_EQ(text.ToDevice(1.5, kAxisHorizontal), 300);
  EXPECT_EQ(text.ToDevice(-1, kAxisHorizontal), 0);
  EXPECT_EQ(aniso.ToDevice(5, kAxisHorizontal), 500);  // 10 inches wide
  EXPECT_EQ(aniso.ToDevice(2.5, kAxisVertical), 500);  // 5 inches high
  EXPECT_DOUBLE_EQ(aniso.ToInches(500, kAxisHorizontal), 5.0);
  EXPECT_EQ(aniso.LogicalToDevice({0, 0, 500, 500}), (PrintRect{0, 0, 1000, 500}));
}

struct ListPrinterFixture : ::testing::Test {
  CRecordingPrintDevice* dev = nullptr;
  bool landscape = false;
  std::vector<std::string> messages;
  QUERYCOND cond{};
  void SetUp() override {
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    SetPrintDeviceFactory([this](bool land) {
      landscape = land;
      auto d = std::make_unique<CRecordingPrintDevice>(4960, 7016, 600);
      dev = d.get();
      return d;
    });
    SetPrintMessageSink([this](const std::string& t) { messages.push_back(t); });
    CopyToGbkField(cond.title, "上机记录");
    cond.begin = 1767196800;  // 2026-01-01 00:00 +08
    cond.end = 0;
  }
  void TearDown() override {
    SetPrintDeviceFactory(nullptr);
    SetPrintMessageSink(nullptr);
  }
  // The printer owns its device: it is kept until the test has looked.
  std::unique_ptr<CListPrinter> PrintRows(int kind, int rows) {
    auto p = std::make_unique<CListPrinter>();
    EXPECT_TRUE(p->BeginPrint(kind, rows, &cond));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 3; ++c)
        p->SetCell(r, c, "r" + std::to_string(r), kCellLeft);
    EXPECT_TRUE(p->EndPrint());
    return p;
  }
};

TEST_F(ListPrinterFixture, PagesByRowCountAndOrientation) {
  struct Case {
    int kind, rows, pages;
    bool landscape;
    const char* firstNumber;
  } cases[] = {{5, 34, 1, false, "1/1"}, {5, 35, 2, false, "1/2"}, {20, 23, 1, true, "1/1"}, {34, 24, 2, true, "1/2"}};
  for (const Case& c : cases) {
    auto job = PrintRows(c.kind, c.rows);
    ASSERT_EQ(static_cast<int>(dev->pages.size()), c.pages) << c.kind << "/" << c.rows;
    EXPECT_EQ(landscape, c.landscape);
    EXPECT_NE(dev->pages[0].FindText(c.firstNumber), nullptr);
    EXPECT_TRUE(dev->ended);
  }
  // The second page of 35 portrait rows holds a one-row table.
  auto job = PrintRows(5, 35);
  EXPECT_NE(dev->pages[1].FindText(" r34 "), nullptr);
  EXPECT_EQ(dev->pages[1].FindText(" r33 "), nullptr);
}

// A page begins with the first cell of its rows that is printed, whatever its
// column; pages whose rows print nothing still come out with their number.
TEST_F(ListPrinterFixture, PagesBeginWithoutTheirFirstCell) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> cells;           // row, column
    std::vector<std::pair<int, std::string>> expect;  // page, text
  } cases[] = {
      {"no column 0 anywhere",
       {{0, 1}, {33, 2}, {34, 1}, {35, 2}},
       {{0, " r0 "}, {0, " r33 "}, {1, " r34 "}, {1, " r35 "}}},
      {"the page's first row left out", {{0, 0}, {35, 0}}, {{0, " r0 "}, {1, " r35 "}}},
      {"a last page without cells", {{0, 0}, {1, 1}}, {{1, "2/2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CListPrinter p;
    ASSERT_TRUE(p.BeginPrint(5, 36, &cond));
    for (const auto& [row, column] : c.cells)
      p.SetCell(row, column, "r" + std::to_string(row), kCellLeft);
    ASSERT_TRUE(p.EndPrint());
    ASSERT_EQ(dev->pages.size(), 2u);
    for (const auto& [page, text] : c.expect)
      EXPECT_NE(dev->pages[page].FindText(text), nullptr) << text;
    EXPECT_EQ(dev->pages[0].FindText(" r34 "), nullptr);
    EXPECT_EQ(dev->pages[0].FindText(" r35 "), nullptr);
  }
}

TEST_F(ListPrinterFixture, HeadingsAndCellPadding) {
  CListPrinter p;
  ASSERT_TRUE(p.BeginPrint(5, 1, &cond));
  p.SetCell(0, 0, " lead", kCellLeft);
  p.SetCell(0, 1, "50%", kCellLeft);
  EXPECT_TRUE(p.EndPrint());
  const auto& page = dev->pages.at(0);
  EXPECT_NE(page.FindText("上机记录"), nullptr);
  EXPECT_NE(page.FindText("(2026/01/01)"), nullptr);  // no end time
  EXPECT_NE(page.FindText(" lead"), nullptr);
  EXPECT_NE(page.FindText(" 50% "), nullptr);
}

TEST_F(ListPrinterFixture, FailuresGiveTheirMessagesAndEndPrintReportsThem) {
  SetPrintDeviceFactory([](bool) { return nullptr; });
  {
    CListPrinter p;
    EXPECT_FALSE(p.BeginPrint(5, 3, &cond));
  }
  SetPrintDeviceFactory([this](bool) {
    auto d = std::make_unique<CRecordingPrintDevice>(4960, 7016, 600);
    d->failStartPage = 2;
    d->failEndDoc = false;
    dev = d.get();
    return d;
  });
  {
    CListPrinter p;
    ASSERT_TRUE(p.BeginPrint(5, 40, &cond));
    for (int r = 0; r < 40; ++r)
      p.SetCell(r, 0, "x", kCellLeft);
    EXPECT_FALSE(p.EndPrint());
    EXPECT_TRUE(dev->aborted);
  }
  SetPrintDeviceFactory([this](bool) {
    auto d = std::make_unique<CRecordingPrintDevice>(4960, 7016, 600);
    d->failEndDoc = true;
    dev = d.get();
    return d;
  });
  {
    CListPrinter p;
    ASSERT_TRUE(p.BeginPrint(5, 1, &cond));
    p.SetCell(0, 0, "x", kCellLeft);
    EXPECT_FALSE(p.EndPrint());
  }
  EXPECT_EQ(messages, (std::vector<std::string>{kNoPrinterText, kPrintFailedText}));
}

}  // namespace
