#pragma once
// CStatRoomUseDlg (dialog 414 "机器利用率统计"): the month calendar 1290, the
// chart 1291 (Qt Charts), the server, branch-server and e-reading-room
// combos 1385, 1387, 1386, "拷贝" 1292 putting
// the chart on the clipboard as a picture, and "关闭". It draws its model.

#include "console/queries/QueryRoomUse.h"
#include "console/queries/QuerySiteUsage.h"
#include "platform/afx/Afx.h"

#include <QImage>
#include <QSize>

class QCalendarWidget;
class QChart;
class QChartView;
class QLabel;

// Draws the series into a chart: title "机器利用率曲线", one line "阅览室"
// with its points, the value axis fixed at 0 to 100 and the category axis
// titled with the day, a label every labelEvery points.
void DrawRoomUseChart(QChart* chart, const RoomUseSeries& series, const std::string& axisTitle);

class CStatRoomUseDlg : public CDialog {
 public:
  explicit CStatRoomUseDlg(CStatRoomUseModel& model, CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  QCalendarWidget* Calendar() const { return m_pCalendar; }
  QChartView* ChartView() const { return m_pChartView; }
  QString NoticeText() const;
  // The chart as a picture, as "拷贝" puts it on the clipboard.
  QImage ChartImage() const;

 protected:
  void OnServerChange();
  void OnBranchChange();
  void OnRoomChange();
  void OnCopy();
  DECLARE_MESSAGE_MAP()

 private:
  void LoadCombos();
  int SelectionOf(int id);
  void Redraw();

  CStatRoomUseModel& m_model;
  QCalendarWidget* m_pCalendar = nullptr;
  QChartView* m_pChartView = nullptr;
  QLabel* m_pNotice = nullptr;
};
