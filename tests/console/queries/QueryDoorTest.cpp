// Door-card swipes: the condition record, the cells and the texts the
// door-rule manager gives.
#include "console/queries/QueryDoorDialogs.h"
#include "console/queries/QueryRows.h"
#include "platform/win/CodePage.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

namespace {

QueryLookups Doors() {
  QueryLookups l;
  l.roomNumbers = [] { return std::vector<QueryComboItem>{{"一室", 101}}; };
  l.doorEvents = [] { return std::vector<QueryComboItem>{{"全部", 0}, {"门外刷卡", 1}, {"门内按钮", 0x1002}}; };
  l.entryKinds = [] { return std::vector<QueryComboItem>{{"全部", 0}, {"管理员进入", 1}}; };
  // The texts are written into the swipes in place and repeat the raw numbers in decimal, so a
  // cell shows which field reached it: event flags 0x1001 become e4097 and entry flags 0x109
  // become k265. Rule 0 means no rule.
  l.describeSwipes = [](std::vector<DoorSwipeTexts::Swipe>* swipes) {
    for (auto& s : *swipes) {
      s.event = "e" + std::to_string(s.eventFlags);
      s.entry = "k" + std::to_string(s.entryFlags);
      s.rule = s.ruleId ? "r" + std::to_string(s.ruleId) : "无";
    }
  };
  return l;
}

TEST(DoorDialog, TheDefaultConditionAsBytes) {
  PinTz();
  // The clock has to be replaced before the dialog is built, because the default period is taken
  // then; it is put back before OnOK.
  CQueryDialogModel::SetClock([] { return std::time_t{1767240000}; });  // 2026-01-01 12:00 +08
  QUERYCOND cond{};
  CQDoorCardDetail dlg(&cond, Doors());
  CQueryDialogModel::SetClock(nullptr);
  ASSERT_TRUE(dlg.OnOK());
  // The record is compared byte by byte, so fields without a condition must be zero as well as the
  // two dates being right.
  DOORSWIPECOND expected{};
  expected.beginDate = expected.endDate = 20260101;
  const BYTE* p = reinterpret_cast<const BYTE*>(&expected);
  EXPECT_EQ(dlg.Record(), std::vector<BYTE>(p, p + sizeof expected));
  EXPECT_EQ(GbkFieldToUtf8(cond.text1), "所有机房");
  EXPECT_EQ(GbkFieldToUtf8(cond.text2), "全部/全部");
  dlg.times[IDC_Q_END] = dlg.times[IDC_Q_BEGIN] - 1;
  EXPECT_FALSE(dlg.OnOK());
}

// Date and time are decimal digits, not seconds: 80105 is 8:1:5 and 20260105 is 2026.1.5, both
// shown without padding.
DOORSWIPEROW Swipe(std::uint32_t event, std::uint32_t entry, std::uint32_t time, int room, int rule) {
  DOORSWIPEROW r{};
  CopyToGbkField(r.userName, "s1");
  r.eventFlags = event, r.entryFlags = entry, r.date = 20260105, r.time = time, r.roomNumber = room, r.ruleId = rule;
  return r;
}

TEST_F(PrintingFixture, DoorSwipeCells) {
  mgr.SetLookups(Doors());
  // The second swipe names room 7, which the lookup does not know; its room cell stays empty and
  // the row is still listed.
  Answer(2, RowBytes({Swipe(0x1001, 0x109, 80105, 101, 0), Swipe(0x2, 0, 130000, 7, 3)}));
  ASSERT_TRUE(mgr.OnCommand(35052));
  EXPECT_EQ(codes, std::vector<DWORD>{0x29036E});
  EXPECT_EQ(sent.back().size(), 84u);
  EXPECT_EQ(ui.layout, 76);
  EXPECT_EQ((std::vector<std::string>{ui.Cell(0, 4), ui.Cell(0, 5), ui.Cell(0, 6), ui.Cell(0, 7), ui.Cell(0, 8),
                                      ui.Cell(0, 9)}),
            (std::vector<std::string>{"一室", "2026.1.5", "8:1:5", "e4097", "k265", "无"}));
  EXPECT_EQ((std::vector<std::string>{ui.Cell(1, 4), ui.Cell(1, 9)}), (std::vector<std::string>{"", "r3"}));
  EXPECT_EQ(ui.Cell(3, 1), "<none>");  // no totals row
  EXPECT_EQ(ui.caption, "门禁刷卡明细 记录数:2 ");
  // A bad reply keeps the rows and says so.
  Answer(3, RowBytes({Swipe(1, 1, 1, 1, 1)}));
  mgr.OnCommand(35052);
  // The reply announced three rows and brought one, so the two earlier swipes must survive.
  EXPECT_EQ(mgr.DoorSwipes().size(), 2u);
  EXPECT_EQ(ui.messages.back(), kBadReplyText);
}

}  // namespace
