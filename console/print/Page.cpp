/*
 * Draws text, lines, boxes, pictures and tables on one page through a CPrintDevice. Coordinates
 * are device dots in text mode and thousandths of the page in anisotropic mode; the inch variants
 * convert to these units and call the plain methods. The drawing calls share one current state,
 * m_state, with the position, limits, font and flags: the Print calls change it lastingly, while
 * boxes, lines, regions and cells save it, change it and restore it. The end of the last text is
 * also kept outside that state, in m_nextX, so it survives a restore. Texts and lines are passed
 * to m_printer, table cells to the table that PrintTable made.
 */
#include "console/print/Page.h"

#include "console/print/BmpImage.h"
#include "console/print/PrintRegion.h"
#include "console/print/PrintTable.h"
#include "platform/win/CodePage.h"

#include <algorithm>

namespace {

// SaveState keeps no more states than this.
constexpr std::size_t kMaxSavedStates = 10;
// The longest text a table cell takes (bytes, with room for the zero).
constexpr std::size_t kCellTextBytes = 999;

}  // namespace

// Any map mode other than anisotropic is taken as text mode. Without a device, or with one that
// reports no usable resolution, 600 dpi is assumed, so the conversions never divide by zero
// resolution.
CPage::CPage(int left, int top, int width, int height, CPrintDevice* device, int mapMode)
    : m_printer(this),
      m_mapMode(mapMode == kMapAnisotropic ? kMapAnisotropic : kMapText),
      m_originX(left),
      m_originY(top),
      m_extentX(width),
      m_extentY(height) {
  m_state.device = device;
  m_logPixelsX = device ? device->LogPixelsX() : 600;
  m_logPixelsY = device ? device->LogPixelsY() : 600;
  if (m_logPixelsX <= 0)
    m_logPixelsX = 600;
  if (m_logPixelsY <= 0)
    m_logPixelsY = 600;
  // Here the page is 1000 by 1000 units whatever its size, and LogicalToDevice scales by the
  // extents. In text mode the limits are the page's dots themselves.
  if (m_mapMode == kMapAnisotropic) {
    m_state.left = 0;
    m_state.top = 0;
    m_state.right = 1000;
    m_state.bottom = 1000;
    m_state.pageWidth = 1000;
    m_state.pageHeight = 1000;
  } else {
    m_state.left = left;
    m_state.top = top;
    m_state.right = width;
    m_state.bottom = height;
    m_state.pageWidth = width;
    m_state.pageHeight = height;
  }
  // The anisotropic conversions need the paper size in inches: 4800 dots at 600 dpi are 8 inches.
  m_widthInches = static_cast<double>(width) / m_logPixelsX;
  m_heightInches = static_cast<double>(height) / m_logPixelsY;
  // Saved states copy this pointer, not the metrics, so what is stored in m_metrics outlasts
  // RestoreState and GetNextColumn can still read it. The pointer also ties the state to this very
  // object.
  m_state.metrics = &m_metrics;
}

CPage::~CPage() = default;

// Gives page units, which are dots only in text mode: 1.5 inches at 600 dpi are 900, while in
// anisotropic mode 2 inches on a page 8 inches wide are 2 * 1000 / 8 = 250. Fractions are cut off,
// and zero or negative input gives 0, so a marker such as -1 has to be handled before the call.
int CPage::ToDevice(double inches, int axis) const {
  if (inches <= 0)
    return 0;
  const bool h = axis == kAxisHorizontal;
  if (m_mapMode == kMapText)
    return static_cast<int>(inches * (h ? m_logPixelsX : m_logPixelsY));
  return static_cast<int>(inches * 1000 / (h ? m_widthInches : m_heightInches));
}

// The reverse of ToDevice, with the same rule that zero and negative values give 0.
double CPage::ToInches(int value, int axis) const {
  if (value <= 0)
    return 0;
  const bool h = axis == kAxisHorizontal;
  if (m_mapMode == kMapText)
    return static_cast<double>(value) / (h ? m_logPixelsX : m_logPixelsY);
  return value * (h ? m_widthInches : m_heightInches) / 1000;
}

// Text mode coordinates are dots already and pass unchanged. Otherwise 500 on an extent of 4676
// becomes the origin plus 2338; the product is formed in long long so that it cannot overflow an
// int.
PrintRect CPage::LogicalToDevice(const PrintRect& r) const {
  if (m_mapMode == kMapText)
    return r;
  auto x = [this](int v) { return m_originX + static_cast<int>(static_cast<long long>(v) * m_extentX / 1000); };
  auto y = [this](int v) { return m_originY + static_cast<int>(static_cast<long long>(v) * m_extentY / 1000); };
  return {x(r.left), y(r.top), x(r.right), y(r.bottom)};
}

// An empty extent returns the rectangle unchanged instead of dividing by zero. Both directions
// truncate, so a round trip can lose a unit: with an extent of 4676, 1 becomes 4 dots and then 0.
PrintRect CPage::DeviceToLogical(const PrintRect& r) const {
  if (m_mapMode == kMapText || m_extentX <= 0 || m_extentY <= 0)
    return r;
  auto x = [this](int v) { return static_cast<int>(static_cast<long long>(v - m_originX) * 1000 / m_extentX); };
  auto y = [this](int v) { return static_cast<int>(static_cast<long long>(v - m_originY) * 1000 / m_extentY); };
  return {x(r.left), y(r.top), x(r.right), y(r.bottom)};
}

// Stores a copy of the whole state. With ten states held a further save stores nothing, so saves
// and restores have to nest within that depth; a check box in a region uses three levels.
void CPage::SaveState() {
  if (m_saved.size() < kMaxSavedStates)
    m_saved.push_back(m_state);
}

// With nothing saved the current state stays as it is.
void CPage::RestoreState() {
  if (m_saved.empty())
    return;
  m_state = m_saved.back();
  m_saved.pop_back();
}

// The common path of the Print calls; the caller sets m_state.top first. Column -1 goes on where
// the last text recorded in the state ended. Size, flags and left edge stay set for later calls,
// even when the text is empty. Returns the bottom of the drawn text, or the unchanged top when
// nothing was drawn.
int CPage::PrintText(const std::string& text, int column, UINT flags, int size) {
  const int col = column == -1 ? m_state.lastRight : column;
  // A start beyond the right limit, or a top below the bottom limit, draws nothing and leaves the
  // stored text and font alone.
  if (m_state.right < col || m_state.bottom < m_state.top)
    return m_state.top;
  m_state.text = text;
  if (size > 0)
    m_state.fontSize = size;
  if (flags != kKeepFlags)
    m_state.textFlags = flags;
  const int right = m_state.right;
  const int bottom = m_state.bottom;
  m_state.left = col;
  if (text.empty())
    return m_state.top;
  DrawText(&m_state);
  // The text printer gets the state by pointer and may change its limits, so they are put back for
  // the next call.
  m_state.right = right;
  m_state.bottom = bottom;
  m_nextX = m_state.lastRight;
  return m_state.lastRect.bottom;
}

// Every text that the page draws itself passes through here, so m_lastDrawn keeps its rectangle
// even after the caller restores the state.
int CPage::DrawText(PRINTSTATE* state) {
  const int r = m_printer.PrintTextBox(state, m_spacing);
  m_lastDrawn = state->lastRect;
  return r;
}

// At a spacing of 1.5, text of 18 points at 600 dpi adds 150 * 0.5 = 75 dots to the row. A size of
// 0 uses the current font size.
int CPage::SpacedRow(int row, int size) const {
  // Wider line spacing adds its share of a line below the text.
  if (m_spacing <= 1)
    return row;
  const int points = size > 0 ? size : m_state.fontSize;
  return row + static_cast<int>(ToDevice(points / 72.0, kAxisVertical) * (m_spacing - 1));
}

// Returns the row for the next line, so calls can be chained down the page.
int CPage::Print(int row, int column, UINT flags, int size, const std::string& text) {
  m_state.top = row;
  return SpacedRow(PrintText(text, column, flags, size), size);
}

// Keeps the flags and font size of the previous call.
int CPage::Print(int row, int column, const std::string& text) {
  return Print(row, column, kKeepFlags, 0, text);
}

// Null column continues after the last text; otherwise *column is moved on to the end of this
// text, ready for the next piece on the same row.
int CPage::Print(int row, int* column, UINT flags, int size, const std::string& text) {
  const int next = Print(row, column ? *column : -1, flags, size, text);
  if (column)
    *column = GetNextColumn(false);
  return next;
}

double CPage::PrintInches(double row, double column, UINT flags, int size, const std::string& text) {
  // ToDevice would turn a negative column into 0, the left edge, so the request to continue is
  // passed on as -1 by hand.
  const int col = column < 0 ? -1 : ToDevice(column, kAxisHorizontal);
  return ToInches(Print(ToDevice(row, kAxisVertical), col, flags, size, text), kAxisVertical);
}

double CPage::PrintInches(double row, double column, const std::string& text) {
  return PrintInches(row, column, kKeepFlags, 0, text);
}

double CPage::PrintInches(double row, double* column, UINT flags, int size, const std::string& text) {
  const double next = PrintInches(row, column ? *column : -1.0, flags, size, text);
  if (column)
    *column = ToInches(GetNextColumn(false), kAxisHorizontal);
  return next;
}

// Turns a rectangle relative to the region into page coordinates and clips its right and bottom to
// the region. In a region from column 100 to 500, left 50 and right 600 become 150 and 500.
// Arguments come as top, left, bottom, right, but PrintRect is filled as left, top, right, bottom.
PrintRect CPage::InRegion(const CPrintRegion* region, int top, int left, int bottom, int right) const {
  if (!region)
    return {left, top, right, bottom};
  return {region->FirstColumn() + left, region->FirstRow() + top,
          std::min(region->FirstColumn() + right, region->Right()),
          std::min(region->FirstRow() + bottom, region->Bottom())};
}

// The region's edges serve as limits for this one text, and the restore brings back the page's
// own. The row returned is relative to the region again, so it can go straight into the next call;
// without a region the row comes back unchanged.
int CPage::PrintInRegion(CPrintRegion* region, int row, int column, UINT flags, int size, const std::string& text) {
  if (!region)
    return row;
  SaveState();
  m_state.right = region->Right();
  m_state.bottom = region->Bottom();
  m_state.top = region->FirstRow() + row;
  const int next = SpacedRow(PrintText(text, region->FirstColumn() + column, flags, size), size);
  RestoreState();
  return next - region->FirstRow();
}

double CPage::PrintInRegionInches(CPrintRegion* region, double row, double column, UINT flags, int size,
                                  const std::string& text) {
  const int next =
      PrintInRegion(region, ToDevice(row, kAxisVertical), ToDevice(column, kAxisHorizontal), flags, size, text);
  return ToInches(next, kAxisVertical);
}

void CPage::PrintInBox(CPrintRegion* region, int top, int left, int bottom, int right, UINT flags, int size,
                       const std::string& text) {
  if (!region)
    return;
  const PrintRect r = InRegion(region, top, left, bottom, right);
  PrintInBox(r.top, r.left, r.bottom, r.right, flags, size, text);
}

void CPage::PrintInBoxInches(double top, double left, double bottom, double right, UINT flags, int size,
                             const std::string& text) {
  PrintInBox(ToDevice(top, kAxisVertical), ToDevice(left, kAxisHorizontal), ToDevice(bottom, kAxisVertical),
             ToDevice(right, kAxisHorizontal), flags, size, text);
}

void CPage::PrintInBoxInches(CPrintRegion* region, double top, double left, double bottom, double right, UINT flags,
                             int size, const std::string& text) {
  PrintInBox(region, ToDevice(top, kAxisVertical), ToDevice(left, kAxisHorizontal), ToDevice(bottom, kAxisVertical),
             ToDevice(right, kAxisHorizontal), flags, size, text);
}

void CPage::PrintCheckBox(const std::string& text, BOOL marked, int row, int column, int size, BOOL textFirst,
                          int penWidth, UINT fillFlags, UINT textFlags) {
  CheckBoxAt(nullptr, text, marked, row, column, size, textFirst, penWidth, fillFlags, textFlags);
}

void CPage::PrintCheckBox(CPrintRegion* region, const std::string& text, BOOL marked, int row, int column, int size,
                          BOOL textFirst, int penWidth, UINT fillFlags, UINT textFlags) {
  if (!region)
    return;
  // Inside the region: its first row and column, its right and bottom as limits.
  SaveState();
  // CheckBoxAt draws its text against the limits in the state, while clampTo clips the box itself,
  // so both have to be set from the region.
  m_state.right = region->Right();
  m_state.bottom = region->Bottom();
  CheckBoxAt(region, text, marked, region->FirstRow() + row, region->FirstColumn() + column, size, textFirst, penWidth,
             fillFlags, textFlags);
  RestoreState();
}

// Takes page coordinates even with a region, which here only clips the box. Width and height are
// converted separately, so the box comes out square on paper although the units of the two axes
// may differ.
void CPage::CheckBoxAt(const CPrintRegion* clampTo, const std::string& text, BOOL marked, int row, int column, int size,
                       BOOL textFirst, int penWidth, UINT fillFlags, UINT textFlags) {
  const int w = ToDevice(size / 72.0, kAxisHorizontal);
  const int h = ToDevice(size / 72.0, kAxisVertical);
  SaveState();
  int left = column;
  if (textFirst) {
    m_state.top = row;
    PrintText(text, column, textFlags, size);
    // Leaves a gap of one widest character between the text and the box.
    left = GetNextColumn(true);
  }
  int right = left + w;
  int bottom = row + h;
  if (clampTo) {
    right = std::min(right, clampTo->Right());
    bottom = std::min(bottom, clampTo->Bottom());
  }
  DrawBox(row, left, bottom, right, penWidth, 0, kKeepFlags);
  if (marked) {
    // A real fill style paints the box; 0 or kKeepFlags marks it with a cross of two diagonals.
    if (fillFlags != 0 && fillFlags != kKeepFlags) {
      DrawBox(row, left, bottom, right, penWidth, fillFlags, kKeepFlags);
    } else {
      DrawLine(row, left, bottom, right, penWidth, kKeepFlags);
      DrawLine(row, right, bottom, left, penWidth, kKeepFlags);
    }
  }
  if (!textFirst) {
    m_state.top = row;
    // The text starts one box width after the box: at 600 dpi and 36 points the box is 300 wide
    // and the text begins 600 to the right of column.
    PrintText(text, column + 2 * w, textFlags, size);
  }
  RestoreState();
}

void CPage::PrintCheckBoxInches(const std::string& text, BOOL marked, double row, double column, int size,
                                BOOL textFirst, int penWidth, UINT fillFlags, UINT textFlags) {
  PrintCheckBox(text, marked, ToDevice(row, kAxisVertical), ToDevice(column, kAxisHorizontal), size, textFirst,
                penWidth, fillFlags, textFlags);
}

void CPage::PrintCheckBoxInches(CPrintRegion* region, const std::string& text, BOOL marked, double row, double column,
                                int size, BOOL textFirst, int penWidth, UINT fillFlags, UINT textFlags) {
  PrintCheckBox(region, text, marked, ToDevice(row, kAxisVertical), ToDevice(column, kAxisHorizontal), size, textFirst,
                penWidth, fillFlags, textFlags);
}

// The page owns the region, and the returned pointer stays valid as long as the page, since the
// vector holds pointers and its growth does not move the regions. Null when the region cannot be
// created.
CPrintRegion* CPage::CreateRegion(int top, int left, int bottom, int right) {
  auto region = std::make_unique<CPrintRegion>();
  // Create takes right before bottom, unlike this method.
  if (!region->Create(this, top, left, right, bottom))
    return nullptr;
  m_regions.push_back(std::move(region));
  return m_regions.back().get();
}

CPrintRegion* CPage::CreateRegionInches(double top, double left, double bottom, double right) {
  return CreateRegion(ToDevice(top, kAxisVertical), ToDevice(left, kAxisHorizontal), ToDevice(bottom, kAxisVertical),
                      ToDevice(right, kAxisHorizontal));
}

// Unlike Print, the size and flags given here hold for this one text only. A box that begins
// beyond the current limits is skipped, but one that begins inside them is not clipped and its own
// edges become the limits.
void CPage::PrintInBox(int top, int left, int bottom, int right, UINT flags, int size, const std::string& text) {
  if (m_state.right < left || m_state.bottom < top)
    return;
  SaveState();
  m_state.top = top;
  m_state.left = left;
  m_state.bottom = bottom;
  m_state.right = right;
  m_state.text = text;
  if (flags != kKeepFlags)
    m_state.textFlags = flags;
  if (size > 0)
    m_state.fontSize = size;
  if (!text.empty()) {
    DrawText(&m_state);
    // Taken before the restore, which brings back the old lastRight. GetNextColumn therefore knows
    // the end of this text, while a Print with column -1 goes on from the text before it.
    m_nextX = m_state.lastRight;
  }
  RestoreState();
}

// The line runs from (left, top) to (right, bottom), so left may be greater than right, as in the
// second diagonal of a check box.
void CPage::DrawLine(int top, int left, int bottom, int right, int penWidth, UINT lineFlags) {
  SaveState();
  m_state.top = top;
  m_state.left = left;
  m_state.bottom = bottom;
  m_state.right = right;
  if (lineFlags != kKeepFlags)
    m_state.lineFlags = lineFlags;
  m_printer.DrawLine(&m_state, penWidth);
  RestoreState();
}

// kKeepFlags leaves the current fill or line style in force, and the restore undoes any style
// given here.
void CPage::DrawBox(int top, int left, int bottom, int right, int penWidth, UINT fillFlags, UINT lineFlags) {
  SaveState();
  m_state.top = top;
  m_state.left = left;
  m_state.bottom = bottom;
  m_state.right = right;
  if (fillFlags != kKeepFlags)
    m_state.fillFlags = fillFlags;
  if (lineFlags != kKeepFlags)
    m_state.lineFlags = lineFlags;
  m_printer.DrawBox(&m_state, penWidth);
  RestoreState();
}

void CPage::DrawLine(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth, UINT lineFlags) {
  if (!region)
    return;
  const PrintRect r = InRegion(region, top, left, bottom, right);
  DrawLine(r.top, r.left, r.bottom, r.right, penWidth, lineFlags);
}

void CPage::DrawLineInches(double top, double left, double bottom, double right, int penWidth, UINT lineFlags) {
  DrawLine(ToDevice(top, kAxisVertical), ToDevice(left, kAxisHorizontal), ToDevice(bottom, kAxisVertical),
           ToDevice(right, kAxisHorizontal), penWidth, lineFlags);
}

void CPage::DrawLineInches(CPrintRegion* region, double top, double left, double bottom, double right, int penWidth,
                           UINT lineFlags) {
  DrawLine(region, ToDevice(top, kAxisVertical), ToDevice(left, kAxisHorizontal), ToDevice(bottom, kAxisVertical),
           ToDevice(right, kAxisHorizontal), penWidth, lineFlags);
}

void CPage::DrawBox(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth, UINT fillFlags,
                    UINT lineFlags) {
  if (!region)
    return;
  const PrintRect r = InRegion(region, top, left, bottom, right);
  DrawBox(r.top, r.left, r.bottom, r.right, penWidth, fillFlags, lineFlags);
}

void CPage::DrawBoxInches(double top, double left, double bottom, double right, int penWidth, UINT fillFlags,
                          UINT lineFlags) {
  DrawBox(ToDevice(top, kAxisVertical), ToDevice(left, kAxisHorizontal), ToDevice(bottom, kAxisVertical),
          ToDevice(right, kAxisHorizontal), penWidth, fillFlags, lineFlags);
}

void CPage::DrawBoxInches(CPrintRegion* region, double top, double left, double bottom, double right, int penWidth,
                          UINT fillFlags, UINT lineFlags) {
  DrawBox(region, ToDevice(top, kAxisVertical), ToDevice(left, kAxisHorizontal), ToDevice(bottom, kAxisVertical),
          ToDevice(right, kAxisHorizontal), penWidth, fillFlags, lineFlags);
}

// A file that cannot be read returns FALSE with the error left to ReadBmpFile; nothing is drawn
// then.
BOOL CPage::PrintBitmap(int top, int left, int bottom, int right, const std::string& path, std::string* error) {
  PrintImage image;
  if (!ReadBmpFile(path, &image, error))
    return FALSE;
  return PrintPicture(top, left, bottom, right, image, error);
}

BOOL CPage::PrintBitmapInches(double top, double left, double bottom, double right, const std::string& path,
                              std::string* error) {
  return PrintBitmap(ToDevice(top, kAxisVertical), ToDevice(left, kAxisHorizontal), ToDevice(bottom, kAxisVertical),
                     ToDevice(right, kAxisHorizontal), path, error);
}

// Needs a device and a rectangle with a positive width and height. TRUE means that the image was
// handed to the device.
BOOL CPage::PrintPicture(int top, int left, int bottom, int right, const PrintImage& image, std::string* error) {
  if (!m_state.device || right <= left || bottom <= top) {
    if (error)
      *error = "图片位置无效";
    return FALSE;
  }
  SaveState();
  m_state.top = top;
  m_state.left = left;
  m_state.bottom = bottom;
  m_state.right = right;
  // The image goes straight to the device, so the rectangle has to be converted to dots here.
  m_state.device->StretchImage(LogicalToDevice({left, top, right, bottom}), image);
  RestoreState();
  return TRUE;
}

void CPage::PrintTable(PRINTTABLEDEF* def) {
  if (!def)
    return;
  // The measures are converted inside the caller's definition, which holds page units from then
  // on; only bottom is turned back into inches after drawing.
  if (def->inInches) {
    def->top = ToDevice(def->top, kAxisVertical);
    def->bottom = ToDevice(def->bottom, kAxisVertical);
    def->left = ToDevice(def->left, kAxisHorizontal);
    def->right = ToDevice(def->right, kAxisHorizontal);
    for (PRINTCOLUMN& c : def->column)
      c.width = ToDevice(c.width, kAxisHorizontal);
  }
  // A table that reaches past the right limit is not drawn and no table is made for it. If
  // def->table is still empty, PrintTableCell then ignores its cells.
  if (m_state.right < def->right)
    return;
  // The definition owns the table, and making a new one replaces that of the previous page. The
  // table is given both the definition and this page, so the two must stay in place while cells
  // are printed.
  def->table = std::make_unique<CPrintTable>(def, this);
  // A local copy protects the state while the table draws and takes up none of the ten places of
  // SaveState.
  const PRINTSTATE copy = m_state;
  def->table->Draw();
  if (def->inInches)
    def->bottom = ToInches(static_cast<int>(def->bottom), kAxisVertical);
  m_state = copy;
}

// Works only after PrintTable has made def->table; before that the cell is dropped without a
// message.
void CPage::PrintTableCell(PRINTTABLEDEF* def, int row, int column, int size, UINT flags, const std::string& text) {
  if (!def || !def->table)
    return;
  // Cut at a character boundary, never inside a character.
  const std::string cell = text.substr(0, Utf8CutLength(text, kCellTextBytes));
  SaveState();
  if (def->noRules)
    def->table->PrintUnruledCell(cell, row, column, size, flags);
  else
    def->table->PrintCell(cell, row, column, size, flags);
  // Must come before the restore, which would bring back the lastRight of an earlier text.
  m_nextX = m_state.lastRight;
  RestoreState();
}

// Returns the old factor so that the caller can put it back; zero or a negative value changes
// nothing and just reads it. The spacing is not part of m_state, so RestoreState does not undo it.
double CPage::SetLineSpacing(double factor) {
  const double old = m_spacing;
  if (factor > 0)
    m_spacing = factor;
  return old;
}

// Null only reads the current face. The old name is copied first because the assignment overwrites
// it.
std::string CPage::SetFontFace(const char* face) {
  std::string old = m_state.fontFace;
  if (face)
    m_state.fontFace = face;
  return old;
}

// Stays in force for later texts that pass a size of 0, until another size is set or a state is
// restored.
int CPage::SetFontSize(int points) {
  const int old = m_state.fontSize;
  m_state.fontSize = points;
  return old;
}

// The colour is set on the device and not in m_state, so RestoreState does not bring the old one
// back; the caller has to use the returned value. Without a device the result is 0.
PrintColour CPage::SetTextColor(PrintColour colour) {
  return m_state.device ? m_state.device->SetTextColor(colour) : 0;
}

// A positive value sets the limit, -1 goes back to the page width, and anything else only reads
// it. Texts, boxes and tables that start or reach beyond the limit are skipped.
int CPage::SetRightLimit(int limit) {
  const int old = m_state.right;
  if (limit > 0)
    m_state.right = limit;
  else if (limit == -1)
    m_state.right = m_state.pageWidth;
  return old;
}

int CPage::SetBottomLimit(int limit) {
  const int old = m_state.bottom;
  if (limit > 0)
    m_state.bottom = limit;
  else if (limit == -1)
    m_state.bottom = m_state.pageHeight;
  return old;
}

double CPage::SetRightLimitInches(double limit) {
  // Values that are not positive bypass ToDevice, which would turn -1 into 0 and lose the request
  // for the full page.
  const int old = SetRightLimit(limit > 0 ? ToDevice(limit, kAxisHorizontal) : static_cast<int>(limit));
  return ToInches(old, kAxisHorizontal);
}

double CPage::SetBottomLimitInches(double limit) {
  const int old = SetBottomLimit(limit > 0 ? ToDevice(limit, kAxisVertical) : static_cast<int>(limit));
  return ToInches(old, kAxisVertical);
}

// Gives the end of the last text drawn, with the widest character of the font metrics added as a
// gap on request.
int CPage::GetNextColumn(bool addWidestChar) const {
  return m_nextX + (addWidestChar ? m_metrics.maxCharWidth : 0);
}
