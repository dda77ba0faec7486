#pragma once
// CListPrinter: prints a result list as paged ruled tables on the default
// printer: the title, the period and the printing administrator at the top of
// each page, the query's condition lines, a table of at most 34 rows (23 in
// landscape) and the page number. One job per object.
//
//   CListPrinter p;
//   if (p.BeginPrint(kind, rows + 2, &cond)) { ... p.SetCell(r, c, text, 32); ... p.EndPrint(); }

#include "COMMON/records/QueryCond.h"
#include "console/print/Page.h"
#include "console/print/PrintTable.h"

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The print kind of the machine-use records of a reading room (landscape).
inline constexpr int kPrintKindSiteUsage = 37;
inline constexpr char kNoPrinterText[] = "本机没有安装打印机!";
inline constexpr char kPrinterInitFailedText[] = "打印机初始化失败，请检查打印机是否可用。";
inline constexpr char kPrintFailedText[] = "打印失败，请检查打印机是否可用。";

// Alignment of SetCell.
inline constexpr UINT kCellRight = 64;
inline constexpr UINT kCellLeft = 32;
inline constexpr UINT kCellCenter = 128;

// A column of a list printed as it stands on screen.
struct ListPrintColumn {
  std::string title;
  int width = 0;  // screen pixels
  bool right = false;
};

class CListPrinter {
 public:
  CListPrinter();
  ~CListPrinter();
  CListPrinter(const CListPrinter&) = delete;
  CListPrinter& operator=(const CListPrinter&) = delete;

  // Starts a job with the layout of the print kind; FALSE (with its message)
  // when there is no printer or it does not start.
  BOOL BeginPrint(int kind, int rowCount, const QUERYCOND* cond);
  // The two lines of the attendance heading (print kind 12), set before the first cell.
  void SetAttendanceHeading(std::string lesson, std::string times) {
    m_attendLines[0] = std::move(lesson);
    m_attendLines[1] = std::move(times);
  }
  // Prints one cell; column 0 of a page's first row starts the page.
  int SetCell(int row, int column, const std::string& text, UINT align);
  // TRUE when the document ended well.
  BOOL EndPrint();
  // Prints every row of a list (column 0 of the screen left out), portrait.
  BOOL PrintRows(const QUERYCOND* cond, const std::vector<ListPrintColumn>& columns,
                 const std::vector<std::vector<std::string>>& rows);

  bool IsLandscape() const { return m_landscape; }
  int RowsPerPage() const { return m_rowsPerPage; }
  int TotalPages() const { return m_totalPages; }
  int PagesPrinted() const { return m_pagesPrinted; }

  // The clock of the "打印时间" line (tests pin it).
  using Clock = std::function<std::time_t()>;
  static void SetClock(Clock clock);

  // The table layout of a print kind (its column titles and widths in 1/600 inch).
  static void LayoutKind(int kind, PRINTTABLEDEF* def, double scale, int leftMargin, int tableTop, int pageWidth);

 private:
  BOOL Start(bool landscape);
  BOOL StartPage();
  void PrintHeadings();
  void PrintConditionLines();
  int S(int v) const { return static_cast<int>(v * m_xf); }

  std::string m_attendLines[2];
  std::unique_ptr<CPrintDevice> m_device;
  std::unique_ptr<CPage> m_page;
  PRINTTABLEDEF m_def;
  const QUERYCOND* m_cond = nullptr;
  int m_kind = -1;  // -1: a list printed as it stands
  int m_rowCount = 0;
  int m_currentRow = 0;
  int m_rowInPage = 0;
  int m_pagesPrinted = 0;
  int m_totalPages = 0;
  bool m_landscape = false;
  bool m_failed = false;
  bool m_inDoc = false;
  int m_pageWidth = 4676;
  int m_pageHeight = 6814;
  int m_leftMargin = 288;
  int m_topMargin = 407;
  int m_tableTop = 1007;
  int m_rowsPerPage = 34;
  double m_xf = 1.0;
  double m_yf = 1.0;
};
