// The utilisation chart headless: the chart drawn from a known day shows its
// point where the series puts it, another day in the calendar asks again and
// retitles the axis, "拷贝" puts the picture on the clipboard, and a failed
// query shows its text instead of a curve.
#include "console/queries/QueryRoomUseDlg.h"

#include "console/queries/QueryCondDlg.h"
#include "console/queries/QuerySiteUsage.h"

#include "console/queries/res/QueriesResource.h"
#include "platform/afx/AfxTest.h"
#include "tests/console/queries/FakeSites.h"

#include <QCalendarWidget>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QLineSeries>

#include <gtest/gtest.h>

#include <vector>

namespace {

class RoomUseGui : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterQueriesResources();
    UseFlatRooms(lookups, {{"社区电子阅览室", 1002}});
    lookups.lessonPeriods = [] {
      LessonPeriodList l;
      l.periods = {{"第1节", 8 * 60, 8 * 60 + 45}, {"第6节", 14 * 60 + 55, 15 * 60 + 40}};
      return l;
    };
    lookups.siteUtilisation = [this](SiteUtilisationCall* q) {
      days.push_back(q->day);
      if (fail) {
        q->result = 0x1000001;
        q->error = "查询使用统计超时";
        return TRUE;
      }
      CKelStruct<STAUTILISATION> rec;
      rec[0].SetValue(20);
      for (int m = 10 * 60; m < 11 * 60; ++m)  // 10:00 fully used
        rec[static_cast<std::size_t>(3 + m)].SetValue(20);
      q->result = 0;
      rec.PackNew(q->record);
      return TRUE;
    };
  }
  QueryLookups lookups;
  std::vector<int> days;
  bool fail = false;
};

TEST_F(RoomUseGui, TheKnownPointCalendarAndCopy) {
  CAfxTestSeams seams;
  CStatRoomUseModel model(lookups, 1002, 60, 20241001);
  model.Init();
  CStatRoomUseDlg dlg(model);
  ASSERT_TRUE(dlg.Create(IDD_Q_ROOMUSE));
  ASSERT_TRUE(dlg.ChartView() && dlg.Calendar());
  QChart* chart = dlg.ChartView()->chart();
  EXPECT_EQ(chart->title().toStdString(), "机器利用率曲线");
  ASSERT_EQ(chart->series().size(), 1);
  auto* line = static_cast<QLineSeries*>(chart->series().first());
  EXPECT_EQ(line->name().toStdString(), "阅览室");
  ASSERT_EQ(line->count(), 8);
  EXPECT_EQ(line->at(2), QPointF(2, 100));
  auto* x = static_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).first());
  EXPECT_EQ(x->titleText().toStdString(), "2024/10/01");
  EXPECT_EQ(x->categoriesLabels().first().toStdString(), "8");

  // The rendered chart: the 10:00 point at the top in the series' colour.
  dlg.ChartView()->resize(640, 360);
  AfxTestProcessEvents();
  const QImage image = dlg.ChartImage();
  ASSERT_FALSE(image.isNull());
  const QPointF at = chart->mapToPosition(QPointF(2, 100), line);
  const QPointF low = chart->mapToPosition(QPointF(2, 0), line);
  EXPECT_LT(at.y(), low.y() - 100);
  const qreal dpr = image.devicePixelRatio();
  const QColor seen = image.pixelColor(QPoint(qRound(at.x() * dpr), qRound(at.y() * dpr)));
  const QColor want = line->color();
  EXPECT_LT(
      std::abs(seen.red() - want.red()) + std::abs(seen.green() - want.green()) + std::abs(seen.blue() - want.blue()),
      60)
      << seen.name().toStdString() << " vs " << want.name().toStdString();

  dlg.Calendar()->setSelectedDate(QDate(2024, 10, 2));
  EXPECT_EQ(days, (std::vector<int>{20241001, 20241002}));
  x = static_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).first());
  EXPECT_EQ(x->titleText().toStdString(), "2024/10/02");

  QGuiApplication::clipboard()->clear();
  AfxTestClick(&dlg, IDC_Q_CHARTCOPY);
  EXPECT_EQ(seams.LastMessageBoxText(), kRoomUseCopiedText);
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

  fail = true;
  dlg.Calendar()->setSelectedDate(QDate(2024, 10, 3));
  EXPECT_EQ(dlg.NoticeText().toStdString(), "查询使用统计超时");
  EXPECT_EQ(static_cast<QLineSeries*>(chart->series().first())->count(), 0);
  dlg.DestroyWindow();
}

// The three site combos in the windows: a choice of server or branch server
// refills the combos after it (the chart asks again at once), and a branch
// server that does not answer leaves no room and a clear message on OK.
FakeSites CascadeTable() {
  FakeSites t;
  t.ownName = "中心服务器";
  t.sites = {{3, "城东分中心", 1, 0},
             {4, "城西分中心", 1, 0},
             {1002, "社区电子阅览室", 2, 0},
             {3001, "城东一号阅览室", 2, 3},
             {3002, "城东二号阅览室", 2, 3}};
  t.offline = {4};
  return t;
}

void Choose(CWnd& dlg, int id, int index) {
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
  ASSERT_NE(combo, nullptr);
  combo->SetCurSel(index);
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
}

int CountOf(CWnd& dlg, int id) {
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
  return combo ? combo->GetCount() : -1;
}

TEST_F(RoomUseGui, TheSiteCombosRefillAndTheChartFollows) {
  CAfxTestSeams seams;
  UseFakeSites(lookups, CascadeTable());
  CStatRoomUseModel model(lookups, 1002, 60, 20241001);
  model.Init();
  CStatRoomUseDlg dlg(model);
  ASSERT_TRUE(dlg.Create(IDD_Q_ROOMUSE));
  EXPECT_EQ(CountOf(dlg, IDC_Q_SERVER), 3);
  EXPECT_EQ(CountOf(dlg, IDC_Q_BRANCH), 3);
  EXPECT_FALSE(dlg.GetDlgItem(IDC_Q_READROOM)->IsWindowEnabled());  // the preset room
  Choose(dlg, IDC_Q_SERVER, 1);
  EXPECT_EQ(CountOf(dlg, IDC_Q_BRANCH), 1);
  EXPECT_EQ(CountOf(dlg, IDC_Q_READROOM), 2);
  EXPECT_TRUE(dlg.GetDlgItem(IDC_Q_READROOM)->IsWindowEnabled());
  EXPECT_EQ(days.size(), 2u);  // asked again for the new room
  Choose(dlg, IDC_Q_SERVER, 2);
  EXPECT_EQ(CountOf(dlg, IDC_Q_READROOM), 0);
  EXPECT_EQ(days.size(), 2u);
  EXPECT_EQ(dlg.NoticeText().toStdString(), std::string("无法连接IP为127.0.0.3的支服务器\n") + kNoReadingRoomText);
  EXPECT_EQ(static_cast<QLineSeries*>(dlg.ChartView()->chart()->series().first())->count(), 0);
  dlg.DestroyWindow();
}

TEST_F(RoomUseGui, TheConditionDialogOfTheUseRecords) {
  CAfxTestSeams seams;
  UseFakeSites(lookups, CascadeTable());
  QUERYCOND cond{};
  CQStaUserRec model(&cond, kSiteUsageDetails, lookups, 0);
  CQueryCondDlg dlg(model);
  ASSERT_TRUE(dlg.Create(1375));
  EXPECT_EQ(CountOf(dlg, IDC_Q_READROOM), 1);
  Choose(dlg, IDC_Q_BRANCH, 1);  // 城东分中心 below this server
  EXPECT_EQ(CountOf(dlg, IDC_Q_READROOM), 2);
  Choose(dlg, IDC_Q_BRANCH, 2);  // 城西分中心 does not answer
  EXPECT_EQ(CountOf(dlg, IDC_Q_READROOM), 0);
  AfxTestClick(&dlg, IDOK);
  EXPECT_EQ(seams.LastMessageBoxText(), std::string("无法连接IP为127.0.0.3的支服务器\n") + kNoReadingRoomText);
  EXPECT_EQ(cond.title[0], '\0');  // nothing taken
  Choose(dlg, IDC_Q_SERVER, 1);    // 城东分中心 as the server
  EXPECT_EQ(CountOf(dlg, IDC_Q_READROOM), 2);
  dlg.DestroyWindow();
}

}  // namespace
