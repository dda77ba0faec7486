// The cell-selection list's rules without a screen: which press picks a cell,
// when losing the focus drops the pick, and what a row's drawing does.
#include "platform/kits/SpListModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kIcon = 0x0002, kLabel = 0x0004, kStateIcon = 0x0008, kNowhere = 0x0001;
constexpr COLORREF kHighlight = 0xC08000, kHighlightText = 0xFFFFFF, kBlack = 0x000000;

TEST(SpListState, PressesPickCellsAndTheRightButtonTheContextCell) {
  struct Case {
    bool right;
    int row, col;
    UINT flags;
    SpCell selected;
    SpCell context;
  };
  // One control through a sequence of presses.
  const Case cases[] = {
      {false, 2, 3, kLabel, {3, 2}, {0, 0}},      // left on a label: picked, context untouched
      {true, 1, 0, kIcon, {0, 1}, {0, 1}},        // right on an icon: picked and context
      {false, -1, -1, kNowhere, {0, 1}, {0, 1}},  // below the last row: nothing changes
      {true, 4, 2, kNowhere, {0, 1}, {0, 1}},     // a row hit beside its cells: nothing either
      {false, 0, 5, kStateIcon, {5, 0}, {0, 1}},
  };
  CSpListState s;
  EXPECT_EQ(s.Selected(), (SpCell{-1, -1}));
  EXPECT_EQ(s.Context(), (SpCell{0, 0}));
  EXPECT_FALSE(s.IsActive());
  for (const Case& c : cases) {
    s.ButtonDown(c.right, c.row, c.col, c.flags);
    EXPECT_TRUE(s.IsActive());
    EXPECT_TRUE(s.IsSelected());
    EXPECT_EQ(s.Selected(), c.selected) << c.row << "," << c.col;
    EXPECT_EQ(s.Context(), c.context) << c.row << "," << c.col;
  }
  CSpListState fresh;
  fresh.ButtonDown(false, -1, -1, kNowhere);
  EXPECT_TRUE(fresh.IsActive()) << "a click outside any row still activates";
  EXPECT_FALSE(fresh.IsSelected());
}

TEST(SpListState, LosingTheFocusDropsThePickOnlyWithTheCursorOutside) {
  struct Case {
    bool cursorInside, someFocus, dropped;
  };
  for (const Case& c :
       {Case{true, true, false}, Case{true, false, false}, Case{false, false, false}, Case{false, true, true}}) {
    CSpListState s;
    s.ButtonDown(true, 1, 2, kLabel);
    EXPECT_EQ(s.FocusLost(c.cursorInside, c.someFocus), c.dropped);
    EXPECT_EQ(s.IsSelected(), !c.dropped);
    EXPECT_EQ(s.IsActive(), !c.dropped);
    EXPECT_EQ(s.Selected(), c.dropped ? SpCell{} : (SpCell{2, 1}));
    EXPECT_EQ(s.Context(), (SpCell{2, 1})) << "the context cell stays";
  }
}

// Records what the drawing does, with the text colour at each step.
class RecordingPainter : public ISpRowPainter {
 public:
  struct Op {
    std::string what;
    RECT rect;
    COLORREF color;
    std::string text;
  };
  COLORREF GetTextColor() override { return m_color; }
  void SetTextColor(COLORREF color) override { m_color = color; }
  void FillRect(const RECT& r, COLORREF color) override { ops.push_back({"fill", r, color, {}}); }
  void DrawFocusRect(const RECT& r) override { ops.push_back({"focus", r, m_color, {}}); }
  void DrawCentredText(const RECT& r, const std::string& text) override { ops.push_back({"text", r, m_color, text}); }
  std::vector<Op> ops;
  COLORREF m_color = kBlack;
};

std::vector<RecordingPainter::Op> Draw(const CSpListState& s, int row, RecordingPainter& p) {
  const std::vector<int> widths = {40, 60, 80};
  // Row 1, column 2 has no value.
  s.DrawRow(
      row, RECT{10, 100, 300, 150}, widths, [](int col) { return "c" + std::to_string(col); },
      [](int r, int c) { return r == 1 && c == 2 ? 0 : 7; }, kHighlight, kHighlightText, p);
  return p.ops;
}

TEST(SpListState, RowsAreDrawnCellByCellWithEmptyCellsRedEvenWhenPicked) {
  CSpListState s;
  RecordingPainter plain;
  auto ops = Draw(s, 1, plain);
  ASSERT_EQ(ops.size(), 3u);
  const RECT cells[] = {{10, 100, 50, 150}, {50, 100, 110, 150}, {110, 100, 190, 150}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ops[i].what, "text");
    EXPECT_EQ(ops[i].text, "c" + std::to_string(i));
    EXPECT_EQ(ops[i].rect.left, cells[i].left);
    EXPECT_EQ(ops[i].rect.right, cells[i].right);
  }
  EXPECT_EQ(ops[2].color, SPLIST_EMPTY_COLOR);
  EXPECT_EQ(ops[1].color, kBlack);
  EXPECT_EQ(plain.m_color, kBlack) << "the colour is given back after each cell";

  // The empty cell picked: highlighted, framed, and still red.
  s.ButtonDown(false, 1, 2, kLabel);
  RecordingPainter picked;
  ops = Draw(s, 1, picked);
  ASSERT_EQ(ops.size(), 5u);
  EXPECT_EQ(ops[2].what, "fill");
  EXPECT_EQ(ops[2].color, kHighlight);
  EXPECT_EQ(ops[2].rect.left, 110);
  EXPECT_EQ(ops[3].what, "focus");
  EXPECT_EQ(ops[4].what, "text");
  EXPECT_EQ(ops[4].color, SPLIST_EMPTY_COLOR);
  EXPECT_EQ(picked.m_color, kBlack);

  // A picked cell with a value takes the highlight text colour; other rows are plain.
  s.ButtonDown(false, 1, 0, kLabel);
  RecordingPainter valued;
  ops = Draw(s, 1, valued);
  ASSERT_EQ(ops.size(), 5u);
  EXPECT_EQ(ops[2].color, kHighlightText);
  RecordingPainter other;
  EXPECT_EQ(Draw(s, 0, other).size(), 3u);

  // After the focus went elsewhere nothing is highlighted.
  s.FocusLost(false, true);
  RecordingPainter after;
  EXPECT_EQ(Draw(s, 1, after).size(), 3u);
}

}  // namespace
