/*
 * Shows the room-use model as a dialog: combos and a calendar for the selection, a Qt chart for
 * the curve and a label for the notice. Each handler passes the new selection to the model, which
 * queries at once, and then redraws from the model's series and notice. The dialog keeps no
 * results of its own. It does not call the model's Init, so the model must be initialised before
 * the dialog opens.
 */
#include "console/queries/QueryRoomUseDlg.h"

#include "COMMON/trace/Trace.h"

#include "console/queries/QueryCondDlg.h"

#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/AfxQt.h"

#include <QCalendarWidget>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QWidget>

namespace {

// Reverse of DayOf: 20240305 becomes 5 March 2024, and back through 2024 x 10000 + 3 x 100 + 5.
QDate DateOf(int day) {
  return QDate(day / 10000, day / 100 % 100, day % 100);
}

int DayOf(const QDate& d) {
  return d.year() * 10000 + d.month() * 100 + d.day();
}

// The layout is installed on the host's widget, which then owns it. A widget takes one layout, so
// call this once per host.
QVBoxLayout* HostLayout(CWnd* host) {
  auto* layout = new QVBoxLayout(host->GetWidget());
  layout->setContentsMargins(0, 0, 0, 0);
  return layout;
}

}  // namespace

// Rebuilds the chart's contents on each call, so the same QChart serves every redraw. A series
// without values still gives the title and axes, with no curve.
void DrawRoomUseChart(QChart* chart, const RoomUseSeries& s, const std::string& axisTitle) {
  chart->removeAllSeries();
  // removeAxis hands ownership back to the caller, so each axis must be deleted here or it would
  // pile up with every redraw. removeAllSeries deletes its series itself.
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  chart->setTitle(AfxQ(kRoomUseTitle));
  chart->legend()->setVisible(true);
  auto* series = new QLineSeries(chart);
  series->setName(AfxQ(kRoomUseSeriesName));
  series->setPointsVisible(true);
  for (std::size_t i = 0; i < s.values.size(); ++i)
    series->append(static_cast<qreal>(i), s.values[i]);
  chart->addSeries(series);

  const int points = static_cast<int>(s.values.size());
  auto* x = new QCategoryAxis(chart);
  x->setTitleText(AfxQ(axisTitle));
  x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // Half a unit of margin on both sides keeps the end points off the frame: 9 points give -0.5 to
  // 8.5.
  x->setRange(-0.5, points > 0 ? points - 0.5 : 0.5);
  x->setStartValue(-0.5);
  QString last;
  // At step 45 from 08:00 the points fall in hours 8, 8, 9 and 10, so the second 8 gets no label.
  for (int r = 0; r < points; r += s.labelEvery) {
    const QString label = AfxQ(s.labels[static_cast<std::size_t>(r)]);
    if (label != last)  // one label per hour when a step does not divide the hour
      x->append(label, r);
    last = label;
  }
  auto* y = new QValueAxis(chart);
  y->setRange(0, 100);
  // Six ticks put a line at every 20 percent, and one minor tick between them marks the tens.
  y->setTickCount(6);
  y->setMinorTickCount(1);
  y->setLabelFormat(QStringLiteral("%d"));
  // The series and both axes must belong to the chart before attachAxis can link them.
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
}

BEGIN_MESSAGE_MAP(CStatRoomUseDlg, CDialog)
ON_CBN_SELCHANGE(IDC_Q_SERVER, &CStatRoomUseDlg::OnServerChange)
ON_CBN_SELCHANGE(IDC_Q_BRANCH, &CStatRoomUseDlg::OnBranchChange)
ON_CBN_SELCHANGE(IDC_Q_READROOM, &CStatRoomUseDlg::OnRoomChange)
ON_BN_CLICKED(IDC_Q_CHARTCOPY, &CStatRoomUseDlg::OnCopy)
END_MESSAGE_MAP()

CStatRoomUseDlg::CStatRoomUseDlg(CStatRoomUseModel& model, CWnd* pParent)
    : CDialog(IDD_Q_ROOMUSE, pParent), m_model(model) {
  TRACE("start CStatRoomUseDlg");
  TRACE("end CStatRoomUseDlg");
}

BOOL CStatRoomUseDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadCombos();
  CWnd* calendarHost = GetDlgItem(IDC_Q_CALENDAR);
  CWnd* chartHost = GetDlgItem(IDC_Q_CHART);
  // Without both host controls the dialog still opens with its combos. Redraw and ChartImage test
  // the chart view for this case.
  if (!calendarHost || !calendarHost->GetWidget() || !chartHost || !chartHost->GetWidget())
    return TRUE;
  m_pCalendar = new QCalendarWidget(calendarHost->GetWidget());
  m_pCalendar->setGridVisible(true);
  m_pCalendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
  m_pCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // The date is set before the signal is connected, so presetting the model's day does not start a
  // second query.
  m_pCalendar->setSelectedDate(DateOf(m_model.Day()));
  HostLayout(calendarHost)->addWidget(m_pCalendar);
  QObject::connect(m_pCalendar, &QCalendarWidget::selectionChanged, m_pCalendar, [this] {
    const int day = DayOf(m_pCalendar->selectedDate());
    // A signal for the day already shown is dropped, which saves a query to the server.
    if (day == m_model.Day())
      return;
    m_model.SelectDay(day);
    Redraw();
  });

  TRACE("start InitChart");
  auto* chart = new QChart();
  m_pChartView = new QChartView(chart, chartHost->GetWidget());
  m_pChartView->setRenderHint(QPainter::Antialiasing);
  m_pChartView->setMinimumSize(560, 300);
  m_pNotice = new QLabel(chartHost->GetWidget());
  m_pNotice->setWordWrap(true);
  QVBoxLayout* layout = HostLayout(chartHost);
  // The chart takes all spare height; the notice below it gets only what its text needs.
  layout->addWidget(m_pChartView, 1);
  layout->addWidget(m_pNotice);
  TRACE("end InitChart");
  Redraw();
  return TRUE;
}

void CStatRoomUseDlg::Redraw() {
  if (!m_pChartView)
    return;
  DrawRoomUseChart(m_pChartView->chart(), m_model.Series(), m_model.AxisTitle());
  m_pNotice->setText(AfxQ(m_model.Notice()));
  m_pNotice->setVisible(!m_model.Notice().empty());
}

QString CStatRoomUseDlg::NoticeText() const {
  return m_pNotice ? m_pNotice->text() : QString();
}

void CStatRoomUseDlg::LoadCombos() {
  for (const auto& [id, combo] : m_model.Combos())
    ShowQueryCombo(this, id, combo);
}

// -1 stands for a missing control as well as for no selection, and the model stores both as no
// selection.
int CStatRoomUseDlg::SelectionOf(int id) {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
  return combo ? combo->GetCurSel() : -1;
}

// A new server changes the lists of the combos after it, so all combos are reloaded from the model
// before the redraw.
void CStatRoomUseDlg::OnServerChange() {
  m_model.SelectServer(SelectionOf(IDC_Q_SERVER));
  LoadCombos();
  Redraw();
}

void CStatRoomUseDlg::OnBranchChange() {
  m_model.SelectBranch(SelectionOf(IDC_Q_BRANCH));
  LoadCombos();
  Redraw();
}

// The room is the last combo of the chain, so no list needs reloading.
void CStatRoomUseDlg::OnRoomChange() {
  m_model.SelectRoom(SelectionOf(IDC_Q_READROOM));
  Redraw();
}

// Grabs the chart view as it is drawn on screen, at its current size; the notice label is not part
// of the picture.
QImage CStatRoomUseDlg::ChartImage() const {
  return m_pChartView ? m_pChartView->grab().toImage() : QImage();
}

void CStatRoomUseDlg::OnCopy() {
  const QImage image = ChartImage();
  // With no picture there is nothing to copy, so the message about the copied chart must not
  // appear.
  if (image.isNull())
    return;
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    clipboard->setImage(image);
  AfxMessageBox(kRoomUseCopiedText, MB_OK | MB_ICONINFORMATION);
}
