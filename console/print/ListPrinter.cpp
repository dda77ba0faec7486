/*
 * Prints a list of rows as ruled tables over as many pages as the rows need. BeginPrint opens the
 * job and picks the columns by kind, the caller feeds cells through SetCell with pages in rising
 * order, and EndPrint closes the job; PrintRows runs the whole sequence itself for a list whose
 * columns the caller describes. Pages begin on demand from the row number, and each gets its
 * headings and empty grid before any cell lands in it. Measures are held in 1/600 inch and scaled
 * once the device is open and its resolution known.
 */
#include "console/print/ListPrinter.h"

#include "console/core/FrameHost.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <initializer_list>

namespace {

// All printers share this one clock. It is returned by reference so that SetClock can replace it,
// and the static is built on first use.
CListPrinter::Clock& TheClock() {
  static CListPrinter::Clock c = [] { return std::time(nullptr); };
  return c;
}

// The width is unscaled: 400 is two thirds of an inch, and LayoutKind turns it into 200 dots at
// 300 dpi.
struct Col {
  const char* title;
  int width;
};

// The layout of one print kind. A column count above the number of titles makes room for untitled
// columns after the titled ones.
struct KindLayout {
  int kind;
  int columns;  // 0: the number of titles
  std::vector<Col> cols;
};

// Kinds 4 and 5 had no columns of their own: 4 prints the temporary-fee sums
// (six cells a row), 5 the machine-use sums (number, name, two times, two sums).
const std::vector<KindLayout>& Layouts() {
  // Built once, on the first call. LayoutKind stops at the first entry whose kind matches, so a
  // second entry with the same kind would never be reached.
  static const std::vector<KindLayout> t = {
      {4, 0, {{"编号", 400}, {"名称", 1300}, {"上机时间", 600}, {"机时", 600}, {"费用", 600}, {"补助", 600}}},
      {5, 0, {{"编号", 400}, {"名称", 1300}, {"上机时间", 600}, {"机时", 600}, {"费用", 600}, {"补助", 600}}},
      {6,
       10,
       {{"编号", 200},
        {"预约班级", 600},
        {"预约课程", 600},
        {"预约日期", 600},
        {"开始时间", 600},
        {"预约时间", 400},
        {"管理员", 400},
        {"预约机房", 400},
        {"收费", 200}}},
      {7, 0, {{"编号", 400}, {"名称", 2000}, {"预约次数", 500}, {"预约时间", 600}, {"收费", 500}}},
      {8, 8, {{"编号", 300}, {"机器名", 1000}, {"管理员", 1000}, {"开始时间", 700}, {"上机时间", 500}, {"费用", 500}}},
      // Kind 9 prints five cells a row (number, name, use time, machine time,
      // fee): the machine time has its own title.
      {9, 0, {{"编号", 500}, {"名称", 1500}, {"上机时间", 700}, {"机时", 700}, {"费用", 700}}},
      {10, 0, {{"编号", 500}, {"班级名", 900}, {"余额合计", 800}, {"机时合计", 900}, {"补助合计", 900}}},
      {11, 0, {{"编号", 400}, {"管理员", 700}, {"时间", 800}, {"操作类别", 600}, {"说明", 1500}}},
      {12,
       0,
       {{"编号", 300},
        {"学号", 600},
        {"姓名", 600},
        {"考勤", 400},
        {"进入时间", 500},
        {"离开时间", 500},
        {"设备编号", 500},
        {"考勤者", 600}}},
      {13,
       0,
       {{"编号", 300},
        {"机房", 500},
        {"班级", 800},
        {"课程", 500},
        {"教师", 400},
        {"班级人数", 400},
        {"课时数", 400},
        {"总人次", 400},
        {"总人时数", 400}}},
      {14, 0, {{"编号", 500}, {"学号", 800}, {"姓名", 800}, {"余额", 600}, {"机时", 600}, {"补助", 600}}},
      {15, 0, {{"机房", 1000}, {"机器数", 750}, {"可用时间", 750}, {"使用时间", 750}, {"使用率", 750}}},
      {16, 0, {{"课程", 1300}, {"上机人数", 900}, {"上机人次", 900}, {"机时数", 900}}},
      {17, 0, {{"编号", 400}, {"预约时间", 1200}, {"预约机房", 800}, {"预约班级", 800}, {"预约课程", 800}}},
      {18, 0, {{"机房", 1000}, {"机器", 1000}, {"状态", 800}, {"说明", 1200}}},
      {19, 0, {{"机房", 1000}, {"正常机器数", 600}, {"维修机器数", 600}, {"损坏机器数", 600}, {"可用率", 1200}}},
      {20,
       0,
       {{"编号", 400},
        {"日期", 600},
        {"用户名", 1000},
        {"真实姓名", 1100},
        {"班级", 1000},
        {"进入时间", 500},
        {"退出时间", 500},
        {"费用", 500},
        {"机时", 500},
        {"补助", 500}}},
      {21,
       0,
       {{"编号", 300},
        {"机房", 600},
        {"刷卡人数", 600},
        {"刷卡人次", 500},
        {"总时间", 500},
        {"费用", 500},
        {"机时", 500},
        {"补助", 500}}},
      {22,
       0,
       {{"日期", 500},
        {"充值额", 450},
        {"消费额", 450},
        {"存入机时", 450},
        {"消费机时", 450},
        {"存入补助", 450},
        {"消费补助", 450},
        {"充值人数", 450},
        {"消费人数", 450}}},
      {23,
       0,
       {{"编号", 300},
        {"班级", 500},
        {"教师", 500},
        {"课程", 500},
        {"预约次数", 500},
        {"人数", 500},
        {"机学时数", 500},
        {"人机时数", 500}}},
      {29,
       0,
       {{"编号", 250},
        {"用户名", 400},
        {"真实姓名", 450},
        {"机器名", 400},
        {"文档名", 800},
        {"打印日期", 450},
        {"打印时间", 350},
        {"页数", 300},
        {"使用金额", 300},
        {"免费金额", 300}}},
      {30, 0, {{"编号", 800}, {"打印日期", 800}, {"打印页数", 800}, {"使用金额", 800}, {"免费金额", 800}}},
      {31, 0, {{"编号", 400}, {"用户名", 800}, {"时间", 700}, {"免费打印额", 600}, {"类别", 800}, {"管理员", 700}}},
      {32,
       0,
       {{"编号", 300},
        {"用户名", 500},
        {"真实姓名", 500},
        {"卡号", 500},
        {"下机时间", 700},
        {"提交时间", 700},
        {"费用", 400},
        {"状态", 400}}},
      {33,
       0,
       {{"日期", 800},
        {"总上机人次", 700},
        {"总上机费用", 700},
        {"总提交人次", 600},
        {"今日提交额", 600},
        {"今日补提额", 600}}},
      {34,
       0,
       {{"编号", 400},
        {"班级", 1000},
        {"课程", 800},
        {"教师", 500},
        {"机房", 700},
        {"日期", 500},
        {"课次", 500},
        {"应到", 500},
        {"实到", 500},
        {"时数", 500},
        {"人时数", 500}}},
      // The unsettled amounts of the balance family.
      {36, 0, {{"编号", 500}, {"学号", 900}, {"姓名", 900}, {"卡号", 900}, {"未结算额", 900}}},
      // The machine-use records of a reading room (landscape).
      {37,
       0,
       {{"编号", 300},
        {"站点", 400},
        {"机器编号", 500},
        {"机器名", 800},
        {"证件号", 1000},
        {"真实姓名", 700},
        {"开始时间", 950},
        {"结束时间", 950},
        {"机器IP", 800}}},
  };
  return t;
}

// Formats in local time. The buffer starts out empty, so a time that localtime_r cannot convert
// gives an empty string. The literal text in the format counts towards the 64 bytes too, and a
// Chinese character takes three of them in UTF-8.
std::string FormatTime(const char* format, std::time_t t) {
  std::tm tm{};
  char buf[64] = "";
  if (localtime_r(&t, &tm))
    std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

// Taking the array by reference lets only 32-byte fields through and keeps their size known to the
// conversion.
std::string Text(const char (&field)[32]) {
  return GbkFieldToUtf8(field);
}

}  // namespace

void CListPrinter::SetClock(Clock clock) {
  // An empty function brings back the system time, so PrintHeadings can call the clock without
  // testing it.
  TheClock() = clock ? std::move(clock) : Clock([] { return std::time(nullptr); });
}

CListPrinter::CListPrinter() = default;

// A job given up before EndPrint is aborted. EndPrint and a failed StartPage clear m_inDoc, so a
// document that has ended or was already aborted is not aborted again.
CListPrinter::~CListPrinter() {
  if (m_inDoc && m_device)
    m_device->AbortDoc();
}

// Writes the table definition in device dots, each measure multiplied by scale and truncated. In
// portrait at 300 dpi the scale is 0.5, so the left margin of 288 becomes 144 and the right edge
// (4676 - 288) * 0.5 = 2194.
void CListPrinter::LayoutKind(int kind, PRINTTABLEDEF* def, double scale, int leftMargin, int tableTop, int pageWidth) {
  def->inInches = 0;
  def->equalWidths = 0;
  def->headerFill = 0;
  def->fontSize = 12;
  def->drawBox = 1;
  def->rowRules = 1;
  def->columnRules = 1;
  def->top = static_cast<int>(tableTop * scale);
  def->left = static_cast<int>(leftMargin * scale);
  def->right = static_cast<int>((pageWidth - leftMargin) * scale);
  // Clears what an earlier layout left in the definition; columns without a title keep these
  // defaults.
  for (PRINTCOLUMN& c : def->column)
    c = PRINTCOLUMN{};
  // Stays in force for a kind without a layout. PrintRows passes -1 to get just the common
  // settings and then sets its own columns.
  def->columns = 2;
  for (const KindLayout& l : Layouts()) {
    if (l.kind != kind)
      continue;
    for (std::size_t i = 0; i < l.cols.size() && i < kPrintTableMaxColumns; ++i) {
      def->column[i].title = l.cols[i].title;
      def->column[i].width = static_cast<int>(l.cols[i].width * scale);
    }
    // Kind 6 asks for 10 columns but has nine titles, so its tenth keeps the cleared PRINTCOLUMN;
    // kind 7 gives 0 and gets five from its titles.
    def->columns = l.columns ? l.columns : static_cast<int>(l.cols.size());
    return;
  }
}

// m_cond and m_rowCount must be set before this call, since the document title and the page total
// come from them. After a FALSE no document is open, and SetCell and EndPrint do nothing.
BOOL CListPrinter::Start(bool landscape) {
  m_landscape = landscape;
  m_device = CreatePrintDevice(landscape);
  if (!m_device) {
    PrintMessage(kNoPrinterText);
    return FALSE;
  }
  // The portrait measures are the members' initial values, so only landscape sets any. The row
  // count must be in place before the page total is worked out below.
  if (landscape) {
    m_pageWidth = 6814, m_pageHeight = 4676, m_leftMargin = 207, m_topMargin = 238, m_tableTop = 838;
    m_rowsPerPage = 23;
  }
  if (!m_device->StartDoc(m_cond ? GbkFieldToUtf8(m_cond->title) : std::string())) {
    PrintMessage(kPrinterInitFailedText);
    m_device.reset();
    return FALSE;
  }
  m_inDoc = true;
  // 600 dpi gives 1.0 and 300 dpi gives 0.5. The factors exist only from here on, which is why
  // LayoutKind is called after Start.
  m_xf = m_device->LogPixelsX() / 600.0;
  m_yf = m_device->LogPixelsY() / 600.0;
  // The page gets a plain pointer to the device; m_device keeps ownership and has to outlive
  // m_page.
  m_page = std::make_unique<CPage>(0, 0, static_cast<int>(m_pageWidth * m_xf), static_cast<int>(m_pageHeight * m_yf),
                                   m_device.get(), kMapText);
  m_currentRow = 0;
  m_pagesPrinted = 0;
  m_failed = false;
  // Rounds up: 40 rows at 34 a page give (40 + 33) / 34 = 2 pages, and no rows give 0.
  m_totalPages = (m_rowCount + m_rowsPerPage - 1) / m_rowsPerPage;
  return TRUE;
}

// Only the pointer cond is kept and it is read again on each page, so the condition must stay
// valid until EndPrint. Null leaves out the title, the period and the condition lines. rowCount
// fixes the page total, and SetCell ignores rows outside it.
BOOL CListPrinter::BeginPrint(int kind, int rowCount, const QUERYCOND* cond) {
  m_cond = cond;
  m_kind = kind;
  m_rowCount = rowCount;
  if (!Start(kind == 20 || kind == 34 || kind == kPrintKindSiteUsage))
    return FALSE;
  LayoutKind(kind, &m_def, m_xf, m_leftMargin, m_tableTop, m_pageWidth);
  return TRUE;
}

BOOL CListPrinter::PrintRows(const QUERYCOND* cond, const std::vector<ListPrintColumn>& columns,
                             const std::vector<std::vector<std::string>>& rows) {
  // Column 0 is not printed, so a single column would leave nothing to show.
  if (rows.empty() || columns.size() < 2)
    return FALSE;
  m_cond = cond;
  // A negative kind matches no layout and makes StartPage leave out the condition lines.
  m_kind = -1;
  m_rowCount = static_cast<int>(rows.size());
  if (!Start(false))
    return FALSE;
  LayoutKind(-1, &m_def, m_xf, m_leftMargin, m_tableTop, m_pageWidth);
  const int n = std::min(static_cast<int>(columns.size()) - 1, kPrintTableMaxColumns);
  m_def.columns = n;
  for (int i = 0; i < n; ++i) {
    const ListPrintColumn& c = columns[i + 1];
    m_def.column[i].title = CutToGbkLength(c.title, 31);
    // A screen pixel counts as 5/600 inch: a column of 100 pixels takes 500 units, or 250 dots at
    // 300 dpi.
    m_def.column[i].width = static_cast<int>(c.width * 5 * m_xf);
  }
  for (int r = 0; r < m_rowCount && !m_failed; ++r)
    for (int i = 0; i < n; ++i) {
      const std::vector<std::string>& row = rows[r];
      // A row shorter than the column list prints empty cells at its end.
      const std::string text = static_cast<std::size_t>(i + 1) < row.size() ? row[i + 1] : std::string();
      SetCell(r, i, text, columns[i + 1].right ? kCellRight : kCellLeft);
    }
  return EndPrint();
}

int CListPrinter::SetCell(int row, int column, const std::string& text, UINT align) {
  if (!m_page || m_failed)
    return 1;
  if (row < 0 || row >= m_rowCount)
    return 1;
  // A row's page begins with the first cell printed on it, whichever column
  // that is and whether or not the rows before it printed anything, so that an
  // empty cell never leaves a page unbegun and no row is drawn over another
  // page's.
  while (row / m_rowsPerPage >= m_pagesPrinted) {
    // StartPage counts the rows of the grid from m_currentRow, so this must be the page's first
    // row, not the row asked for. Asking for row 70 before any page exists runs the loop three
    // times and leaves two pages with empty grids.
    m_currentRow = m_pagesPrinted * m_rowsPerPage;
    if (!StartPage())
      return 0;
  }
  if (row / m_rowsPerPage != m_pagesPrinted - 1)
    return 1;  // a row of a page already ended: its place is gone
  m_currentRow = row;
  m_rowInPage = row % m_rowsPerPage;
  // Text that begins with a space counts as padded already. The cut comes after the padding, so
  // the added spaces are part of the 199.
  const std::string cell = !text.empty() && text[0] == ' ' ? text : " " + text + " ";
  m_page->PrintTableCell(&m_def, m_rowInPage, column, 10, align, CutToGbkLength(cell, 199));
  return 1;
}

BOOL CListPrinter::StartPage() {
  if (m_pagesPrinted > 0)
    m_device->EndPage();
  if (!m_device->StartPage()) {
    PrintMessage(kPrintFailedText);
    // m_failed turns later SetCell calls into no-ops, and the cleared m_inDoc makes EndPrint
    // return FALSE.
    m_device->AbortDoc();
    m_inDoc = false;
    m_failed = true;
    return FALSE;
  }
  PrintHeadings();
  if (m_kind >= 0)
    PrintConditionLines();
  // The last grid has only the rows that are left: of 40 rows, the second page gets min(34, 40 -
  // 34) = 6. PrintTable makes a new table from m_def for each page, and the cells that follow go
  // into that one.
  m_def.rows = std::min(m_rowsPerPage, m_rowCount - m_currentRow);
  m_page->PrintTable(&m_def);
  // Counted before the number is formatted, so the first page shows 1.
  ++m_pagesPrinted;
  char number[32];
  std::snprintf(number, sizeof number, "%d/%d", m_pagesPrinted, m_totalPages);
  m_page->Print(S(m_pageHeight - 300), S(4000), kTextPlain, 10, number);
  return TRUE;
}

void CListPrinter::PrintHeadings() {
  const std::string title = m_cond ? GbkFieldToUtf8(m_cond->title) : std::string();
  m_page->PrintInBox(S(m_topMargin), 0, S(m_topMargin + 300), S(m_pageWidth), kTextBold | kTextCenter | kTextSingleLine,
                     16, title);
  if (m_kind == 12) {
    // The lesson whose roll call this is, in place of the period.
    m_page->Print(S(m_topMargin + 250), S(m_leftMargin), kTextPlain, 10, m_attendLines[0]);
    m_page->Print(S(m_topMargin + 400), S(m_leftMargin), kTextPlain, 10, m_attendLines[1]);
    // This kind also goes without the line of the administrator and the print time.
    return;
  }
  if (m_cond) {
    std::string range = FormatTime("(%Y/%m/%d", m_cond->begin);
    // An end of 0 closes the bracket right after the begin date.
    range += m_cond->end ? FormatTime("  -  %Y/%m/%d)", m_cond->end) : ")";
    m_page->PrintInBox(S(m_topMargin + 200), 0, S(m_topMargin + 400), S(m_pageWidth), kTextCenter | kTextSingleLine, 10,
                       range);
  }
  const std::string who =
      "打印者:" + GetFrameHost()->GetAdminText() + FormatTime("    打印时间:%Y/%m/%d %H:%M", TheClock()());
  // Fills the strip just above the table: 907 to 1007 in portrait, 738 to 838 in landscape.
  m_page->PrintInBox(S(m_topMargin + 500), S(m_leftMargin), S(m_tableTop), S(m_pageWidth - m_leftMargin),
                     kTextRight | kTextSingleLine, 8, who);
}

// The print kind chooses the labels for the two texts of the condition. Both go on one row, the
// second 1000 units to the right of the first.
void CListPrinter::PrintConditionLines() {
  if (!m_cond)
    return;
  const std::string t1 = Text(m_cond->text1);
  const std::string t2 = Text(m_cond->text2);
  const int row = S(m_topMargin + 400);
  int x = m_leftMargin;
  bool printedFirst = false;
  // Prints nothing for an empty value and tells whether it printed, which some cases use to place
  // or drop the second text.
  auto line = [&](const std::string& label, const std::string& value, int at) {
    if (value.empty())
      return false;
    m_page->Print(row, S(at), kTextPlain, 10, label + value);
    return true;
  };
  const int ck = m_cond->kind;
  switch (m_kind) {
    case 4:
      line("用户名:", t1, x);
      line("机器名:", t2, x + 1000);
      break;
    case 5:
      // In kinds 5, 7 and 9 the condition's own kind decides what text1 stands for; with any other
      // value no line is printed.
      if (ck == 1)
        line("班级:", t1, x);
      else if (ck == 2)
        line("机房:", t1, x);
      break;
    case 6:
      printedFirst = line("班级:", t1, x);
      // Without a class the course moves to the left margin. Kinds 8, 11 and 29 drop the second
      // text instead when the first is empty.
      line("课程:", t2, printedFirst ? x + 1000 : x);
      break;
    case 7:
      if (ck == 3)
        line("课程:", t1, x);
      else if (ck == 5)
        line("班级:", t1, x);
      break;
    case 8:
      if (line("管理员:", t1, x))
        line("机房:", t2, x + 1000);
      break;
    case 9:
      if (ck == 6)
        line("机房:", t1, x);
      else if (ck == 4)
        line("管理员:", t1, x);
      break;
    case 11:
      if (line("管理员:", t1, x))
        line("机器名:", t2, x + 1000);
      break;
    case 14:
      line("班  级:", t1, x);
      break;
    case kPrintKindSiteUsage:
      printedFirst = line("站点:", t1, x);
      line("条件:", t2, printedFirst ? x + 1000 : x);
      break;
    case 17:
      line("教  师:", t1, x);
      break;
    case 20:
      line("用户名:", t1, x);
      break;
    case 29:
      if (line("用户:", t1, x))
        line("文档:", t2, x + 1000);
      break;
    case 32:
    case 33:
      line("机房:", t1, x);
      break;
    case 34:
      line("机  房:", t1, x);
      break;
    default:
      break;
  }
}

// Returns FALSE at once when the job never started, was aborted or has already ended. With no rows
// no page is begun, and the document ends without one.
BOOL CListPrinter::EndPrint() {
  if (!m_device || !m_inDoc)
    return FALSE;
  // Pages whose rows printed nothing still come out: their numbers were promised.
  while (m_pagesPrinted < m_totalPages) {
    m_currentRow = m_pagesPrinted * m_rowsPerPage;
    if (!StartPage())
      return FALSE;
  }
  if (m_pagesPrinted > 0)
    m_device->EndPage();
  // Cleared before EndDoc, so the destructor does not abort the document even if EndDoc reports a
  // failure.
  m_inDoc = false;
  return m_device->EndDoc();
}
