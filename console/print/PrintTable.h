#pragma once
// A ruled table on a page, laid out from its definition: a header row of
// column titles, an outer box, row and column rules, cells printed single
// line and vertically centred.

#include "console/print/PrintState.h"

#include <memory>
#include <string>

class CPage;
class CPrintTable;

inline constexpr int kPrintTableMaxColumns = 20;

struct PRINTCOLUMN {
  double width = 0;
  std::string title;
};

struct PRINTTABLEDEF {
  PRINTTABLEDEF();
  ~PRINTTABLEDEF();
  PRINTTABLEDEF(const PRINTTABLEDEF&) = delete;
  PRINTTABLEDEF& operator=(const PRINTTABLEDEF&) = delete;

  int inInches = 0;
  int equalWidths = 1;
  int headerFill = 0;
  int fontSize = 10;
  int penWidth = 1;
  int columns = 2;
  int rows = 2;
  int drawBox = 1;
  int columnRules = 1;
  int rowRules = 1;
  int noRules = 0;
  int noHeader = 0;
  int headerRows = 1;
  double top = 0;
  double left = 0;
  double right = 0;
  double bottom = 0;
  PRINTCOLUMN column[kPrintTableMaxColumns];
  std::unique_ptr<CPrintTable> table;  // made by the last CPage::PrintTable
};

class CPrintTable {
 public:
  CPrintTable(PRINTTABLEDEF* def, CPage* page);
  virtual ~CPrintTable() = default;

  virtual void Draw();
  virtual void PrintCell(const std::string& text, int row, int column, int size, UINT flags);
  virtual void PrintUnruledCell(const std::string& text, int line, int column, int size, UINT flags);
  virtual void DrawHeader();
  virtual void DrawBox();
  virtual void DrawRowRules();
  virtual void DrawColumnRules();
  virtual int GetRowHeight() const;

 private:
  int FirstDataRow() const;
  int ColumnX(int column) const;
  PRINTTABLEDEF* m_def;
  CPage* m_page;
};
