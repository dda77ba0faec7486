#include "console/print/ListPrinter.h"
#include "console/print/Page.h"
#include "console/print/PrintRegion.h"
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

// Regions: made inside the page only, their right and bottom inside the limits;
// a title moves the first text row; the region forms offset and clamp.
TEST_F(PageFixture, RegionsOffsetClampAndTakeTheirTitle) {
  EXPECT_EQ(page.CreateRegion(-1, 0, 100, 100), nullptr);
  EXPECT_EQ(page.CreateRegion(0, -1, 100, 100), nullptr);
  EXPECT_EQ(page.CreateRegion(0, 0, 1001, 100), nullptr);
  EXPECT_EQ(page.CreateRegion(0, 0, 100, 1001), nullptr);
  page.SetRightLimit(500);
  CPrintRegion* clamped = page.CreateRegion(0, 0, 100, 900);
  ASSERT_NE(clamped, nullptr);
  EXPECT_EQ(clamped->Right(), 500);
  page.SetRightLimit(-1);

  CPrintRegion* r = page.CreateRegion(100, 200, 400, 600);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->FirstRow(), 101);
  EXPECT_EQ(r->FirstColumn(), 201);
  const auto& ops = dev.pages[0].ops;

  // A plain title takes two lines of its size (10 pt at 72 dpi: 20).
  r->PrintTitle("标题", 10, kTextPlain, 0);
  EXPECT_EQ(r->FirstRow(), 121);
  const Op* title = dev.pages[0].FindText("标题");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->rect, (PrintRect{200, 100, 600, 120}));
  // A boxed one ends where its text does, in white on black.
  CPrintRegion* boxed = page.CreateRegion(500, 0, 900, 400);
  ASSERT_NE(boxed, nullptr);
  boxed->PrintTitle("黑", 12, kTextBoxed | kTextSingleLine, kFillBlack);
  EXPECT_EQ(boxed->FirstRow(), page.LastDrawnRect().bottom + 1);
  EXPECT_EQ(dev.pages[0].FindText("黑")->colour, 0xFFFFFFu);
  EXPECT_EQ(page.State().fillFlags, 0u);  // the fill is the title's only

  // Text: the next row comes back relative to the region; the font stays.
  const int fontBefore = page.State().fontSize;
  const int next = page.PrintInRegion(r, 10, 5, kTextPlain, 14, "abc");
  const Op* abc = dev.pages[0].FindText("abc");
  ASSERT_NE(abc, nullptr);
  EXPECT_EQ(abc->rect.left, 206);
  EXPECT_EQ(abc->rect.top, 131);
  EXPECT_EQ(abc->rect.right, 600);
  EXPECT_EQ(next, 131 + 14 - 121);
  EXPECT_EQ(page.State().fontSize, fontBefore);

  // Boxes, lines and texts in boxes are clamped to the region.
  const std::size_t before = ops.size();
  page.DrawBox(r, 0, 0, 1000, 1000, 2, kFillGrey, 0);
  page.DrawLine(r, 10, 10, 20, 900, 1, kLineDash);
  page.PrintInBox(r, 5, 5, 900, 900, kTextPlain, 10, "box");
  ASSERT_EQ(ops.size(), before + 3);
  EXPECT_EQ(ops[before].rect, (PrintRect{201, 121, 600, 400}));
  EXPECT_EQ(ops[before].brush, PrintBrush::Grey);
  EXPECT_EQ(ops[before + 1].rect, (PrintRect{211, 131, 600, 141}));
  EXPECT_EQ(ops[before + 1].pen, PrintPen::Dash);
  EXPECT_EQ(ops[before + 2].rect, (PrintRect{206, 126, 600, 400}));
  EXPECT_EQ(page.State().fillFlags, 0u);

  r->DrawFrame();
  EXPECT_EQ(ops.back().kind, Op::Polygon);
  EXPECT_EQ(ops.back().rect, (PrintRect{200, 100, 600, 400}));
  EXPECT_EQ(ops.back().brush, PrintBrush::Hollow);
}

// Check boxes: a square of the text's size, the text after it (two box
// widths on) or before it; marked: filled, or crossed when there is no fill.
TEST_F(PageFixture, CheckBoxesInTheirFourForms) {
  struct Case {
    const char* name;
    BOOL marked;
    BOOL textFirst;
    UINT fill;
    std::vector<Op::Kind> kinds;  // in drawing order
    PrintRect box;
    int textLeft;
  } cases[] = {
      {"empty, text after", FALSE, FALSE, 0, {Op::Polygon, Op::Text}, {100, 50, 110, 60}, 120},
      {"crossed", TRUE, FALSE, 0, {Op::Polygon, Op::Line, Op::Line, Op::Text}, {100, 50, 110, 60}, 120},
      {"filled", TRUE, FALSE, kFillDarkGrey, {Op::Polygon, Op::Polygon, Op::Text}, {100, 50, 110, 60}, 120},
      // "是" is 10 wide; the box follows after the widest character (10).
      {"text first", FALSE, TRUE, 0, {Op::Text, Op::Polygon}, {120, 50, 130, 60}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dev.pages.clear();
    dev.StartPage();
    page.PrintCheckBox("是", c.marked, 50, 100, 10, c.textFirst, 1, c.fill, kTextPlain);
    const auto& ops = dev.pages.back().ops;
    ASSERT_EQ(ops.size(), c.kinds.size());
    for (std::size_t i = 0; i < ops.size(); ++i)
      EXPECT_EQ(ops[i].kind, c.kinds[i]) << i;
    const Op* box = nullptr;
    for (const Op& op : ops)
      if (op.kind == Op::Polygon && !box)
        box = &op;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->rect, c.box);
    EXPECT_EQ(box->brush, PrintBrush::Hollow);
    if (c.fill) {
      EXPECT_EQ(ops[1].brush, PrintBrush::DarkGrey);
    }
    if (c.marked && !c.fill) {
      EXPECT_EQ(ops[1].rect, c.box);
      EXPECT_EQ(ops[2].rect, c.box);
    }
    EXPECT_EQ(dev.pages.back().FindText("是")->rect.left, c.textLeft);
  }
  // In a region: offsets from its first row and column.
  CPrintRegion* r = page.CreateRegion(300, 300, 500, 500);
  ASSERT_NE(r, nullptr);
  dev.pages.clear();
  dev.StartPage();
  page.PrintCheckBox(r, "否", TRUE, 0, 0, 10, FALSE, 1, kFillBlack, kTextPlain);
  EXPECT_EQ(dev.pages.back().ops[0].rect, (PrintRect{301, 301, 311, 311}));
  EXPECT_EQ(dev.pages.back().ops[1].brush, PrintBrush::Black);
  EXPECT_EQ(dev.pages.back().FindText("否")->rect.right, 500);
  // A box at the region's edge is cut at it.
  page.PrintCheckBox(r, "边", FALSE, 195, 195, 10, FALSE, 1, 0, kTextPlain);
  EXPECT_EQ(dev.pages.back().ops.back().kind, Op::Polygon);
  EXPECT_EQ(dev.pages.back().ops.back().rect, (PrintRect{496, 496, 500, 500}));
}

// The inch forms convert first (72 dpi: one inch is 72) and answer in inches.
TEST_F(PageFixture, InchFormsConvertAndAnswerInInches) {
  const auto& ops = dev.pages[0].ops;
  const double next = page.PrintInches(1.0, 0.5, kTextPlain, 10, "in");
  EXPECT_EQ(dev.pages[0].FindText("in")->rect.left, 36);
  EXPECT_EQ(dev.pages[0].FindText("in")->rect.top, 72);
  EXPECT_DOUBLE_EQ(next, 82.0 / 72.0);
  double column = 2.0;
  page.PrintInches(2.0, &column, kTextPlain, 10, "ab");
  EXPECT_DOUBLE_EQ(column, (144.0 + 10.0) / 72.0);
  int deviceColumn = 10;
  page.Print(300, &deviceColumn, kTextPlain, 10, "abcd");
  EXPECT_EQ(deviceColumn, 30);

  page.DrawBoxInches(1.0, 1.0, 2.0, 2.0, 1, 0, 0);
  EXPECT_EQ(ops.back().rect, (PrintRect{72, 72, 144, 144}));
  page.DrawLineInches(0.5, 0.0, 0.5, 3.0, 1, kLineDot);
  EXPECT_EQ(ops.back().rect, (PrintRect{0, 36, 216, 36}));
  EXPECT_EQ(ops.back().pen, PrintPen::Dot);
  page.PrintInBoxInches(4.0, 4.0, 5.0, 6.0, kTextCenter, 10, "inbox");
  EXPECT_EQ(dev.pages[0].FindText("inbox")->rect, (PrintRect{288, 288, 432, 360}));

  CPrintRegion* r = page.CreateRegionInches(1.0, 1.0, 3.0, 3.0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Top(), 72);
  EXPECT_EQ(r->Right(), 216);
  EXPECT_EQ(page.CreateRegionInches(0, 0, 20.0, 1.0), nullptr);  // below the page
  const double rel = page.PrintInRegionInches(r, 0.5, 0.5, kTextPlain, 10, "rin");
  EXPECT_EQ(dev.pages[0].FindText("rin")->rect.top, 73 + 36);
  EXPECT_DOUBLE_EQ(rel, (36.0 + 10.0) / 72.0);
  page.DrawBoxInches(r, 0, 0, 10.0, 10.0, 1, 0, 0);
  EXPECT_EQ(ops.back().rect, (PrintRect{73, 73, 216, 216}));
  page.DrawLineInches(r, 0, 0, 0, 10.0, 1, 0);
  EXPECT_EQ(ops.back().rect.right, 216);
  page.PrintInBoxInches(r, 1.0, 0, 10.0, 10.0, kTextPlain, 10, "rbox");
  EXPECT_EQ(dev.pages[0].FindText("rbox")->rect, (PrintRect{73, 145, 216, 216}));
  page.PrintCheckBoxInches("ci", FALSE, 6.0, 1.0, 10, FALSE, 1, 0, kTextPlain);
  EXPECT_EQ(dev.pages[0].FindText("ci")->rect.left, 72 + 20);
  page.PrintCheckBoxInches(r, "cr", FALSE, 0, 0, 10, FALSE, 1, 0, kTextPlain);
  EXPECT_EQ(dev.pages[0].FindText("cr")->rect.top, 73);

  // Limits in inches: 0 reads, > 0 sets, -1 restores; the previous one in inches.
  EXPECT_DOUBLE_EQ(page.SetRightLimitInches(5.0), 1000.0 / 72.0);
  EXPECT_EQ(page.SetRightLimit(0), 360);
  EXPECT_DOUBLE_EQ(page.SetRightLimitInches(0), 5.0);
  EXPECT_DOUBLE_EQ(page.SetRightLimitInches(-1), 5.0);
  EXPECT_EQ(page.SetRightLimit(0), 1000);
  EXPECT_DOUBLE_EQ(page.SetBottomLimitInches(2.0), 1000.0 / 72.0);
  EXPECT_EQ(page.SetBottomLimit(0), 144);
  page.SetBottomLimitInches(-1);
  EXPECT_EQ(page.SetBottomLimit(0), 1000);
}

// The Print family keeps what it is given current; wider spacing adds its share.
TEST_F(PageFixture, PrintKeepsItsFlagsAndSpacesItsLines) {
  page.Print(0, 0, kTextBold, 12, "one");
  EXPECT_EQ(page.Print(100, 0, "two"), 112);
  EXPECT_TRUE(dev.pages[0].FindText("two")->font.bold);
  EXPECT_EQ(page.SetLineSpacing(2.0), 1.0);
  EXPECT_EQ(page.Print(200, 0, kTextPlain, 10, "three"), 210 + 10);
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
      {"rows past the count print nothing", {{0, 0}, {36, 0}, {70, 0}}, {{0, " r0 "}, {1, "2/2"}}},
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
    for (const auto& page : dev->pages) {
      EXPECT_EQ(page.FindText(" r36 "), nullptr);
      EXPECT_EQ(page.FindText(" r70 "), nullptr);
    }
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
