/*
 * Builds Qt dialogs from templates and runs them modal or modeless. The Dlg builders fill a
 * DialogTemplate, which is registered by id or handed straight to a CDialog; the dialog works from
 * its own copy, m_tmpl. CreateDialogWindow turns that copy into widgets and sends WM_INITDIALOG,
 * and both DoModal and Create go through it. Closing requests arrive as IDOK or IDCANCEL commands,
 * pass through OnCmdMsg to OnOK or OnCancel, and finish in EndDialog, which stores the result and
 * sets m_bEnded.
 */
#include "platform/afx/CDialog.h"

#include "platform/afx/AfxControlFactory.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxDataExchange.h"
#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/AfxWindow.h"
#include "platform/afx/CWinApp.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <map>
#include <mutex>

// The dialog's widget: Escape, the close box and Qt's own accept/reject become
// IDCANCEL and IDOK commands, which the dialog's object decides on.
class AfxDialogWidget : public QDialog {
 public:
  AfxDialogWidget(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}
  // The base version isn't called, so Escape alone doesn't close anything. The dialog closes when
  // EndDialog calls done() or hide(), which don't come back through these overrides.
  void reject() override { Command(IDCANCEL); }
  void accept() override { Command(IDOK); }

 private:
  void Command(int id) {
    // A widget with no window record has no object to decide for it, so the request is dropped.
    if (AfxWindow* w = AfxWindow::FromWidget(this))
      AfxCallWindow(w->hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
  }
};

namespace {

std::mutex g_templatesMu;
std::map<UINT, DialogTemplate> g_templates;  // guarded by g_templatesMu

AfxModalHook g_modalHook;

// Button-row widgets are collected here while the grid is built and laid out later by
// CreateDialogWindow. The widgets were created with the dialog as container; these lists only
// point at them.
struct ButtonRow {
  std::vector<QWidget*> left;
  std::vector<QWidget*> right;
};

// Lays out one level of items (the dialog or a group box) on a grid.
void BuildItems(const std::vector<DlgItem>& items, QWidget* container, QGridLayout* grid, CWnd* notify,
                ButtonRow* buttons, const AfxDialogBase& base) {
  // Cells are gathered before anything enters the grid, because a cell's span depends on the
  // widest row and on whether another cell follows in its own row.
  struct Cell {
    QWidget* widget = nullptr;
    int spacerHeight = 0;
    int row = 0;
    int col = 0;
  };
  std::vector<Cell> cells;
  int row = -1;
  int col = 0;
  QButtonGroup* group = nullptr;
  bool previousRadio = false;
  for (const DlgItem& it : items) {
    const bool buttonRow = it.place == DlgPlace::Buttons || it.place == DlgPlace::ButtonsLeft;
    // A group box passes null for buttons, so a button-row item inside one falls through and is
    // laid out on a new row of that box.
    if (buttonRow && buttons) {
      QWidget* w = AfxCreateControl(it, container, notify, nullptr, nullptr);
      // A button without a width of its own gets at least 50 dialog units, which keeps short
      // captions from making narrow buttons.
      if (it.width == 0)
        w->setMinimumWidth(AfxDluToPixelsX(base, 50));
      (it.place == DlgPlace::ButtonsLeft ? buttons->left : buttons->right).push_back(w);
      previousRadio = false;
      continue;
    }
    // SameRow on the very first grid item has no row to join, so it opens row 0 like any other
    // item.
    if (it.place == DlgPlace::SameRow && row >= 0) {
      ++col;
    } else {
      ++row;
      col = 0;
    }
    Cell cell;
    cell.row = row;
    cell.col = col;
    // A spacer takes a grid cell but has no widget, and it ends a run of radios: a radio after it
    // starts a new group.
    if (it.kind == DlgKind::Spacer) {
      cell.spacerHeight = AfxDluToPixelsY(base, it.height);
      cells.push_back(cell);
      previousRadio = false;
      continue;
    }
    AfxWindow* rec = nullptr;
    QWidget* w = AfxCreateControl(it, container, notify, nullptr, &rec);
    if (it.kind == DlgKind::GroupBox) {
      auto* inner = new QGridLayout(w);
      // The box's items get a grid of their own, while their notifications still go to the same
      // window as those of the outer items.
      BuildItems(it.items, w, inner, notify, nullptr, base);
    }
    if (it.kind == DlgKind::Radio) {
      // Radios in a row form one group until a radio with WS_GROUP.
      if (!previousRadio || (it.style & WS_GROUP) || !group) {
        // The group is a child of the container and goes away with it. Radios in different
        // containers never share a group, since each call starts with none.
        group = new QButtonGroup(container);
        group->setExclusive(true);
      }
      group->addButton(static_cast<QAbstractButton*>(w));
      // The window record also gets the group, so code that has only the record can reach the
      // radio's siblings.
      rec->radioGroup = group;
      previousRadio = true;
    } else {
      previousRadio = false;
    }
    cell.widget = w;
    cells.push_back(cell);
  }
  int columns = 1;
  for (const Cell& c : cells)
    columns = std::max(columns, c.col + 1);
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    // Cells are stored in row order, so a change of row in the next cell marks the end of this
    // one. With three columns, a row holding a label and an edit gives the label one column and
    // the edit the remaining two; a lone control spans all three.
    const bool lastInRow = i + 1 == cells.size() || cells[i + 1].row != c.row;
    const int span = lastInRow ? columns - c.col : 1;
    if (c.widget)
      grid->addWidget(c.widget, c.row, c.col, 1, span);
    else
      grid->addItem(new QSpacerItem(0, c.spacerHeight, QSizePolicy::Minimum, QSizePolicy::Fixed), c.row, c.col, 1,
                    span);
  }
  // Labels keep their width; fields take the room.
  for (int c = 0; c < columns; ++c)
    grid->setColumnStretch(c, c == 0 && columns > 1 ? 0 : 1);
  // An empty row below the last one takes the spare height, which keeps the controls together at
  // the top when the dialog is taller than they need.
  grid->setRowStretch(row + 1, 1);
}

// Families are tried in order, with the widget's own last, so there is a fallback when none of the
// named fonts is installed. A size of 0 keeps the base font's size.
QFont DialogFont(const DialogTemplate& t, const QFont& base) {
  QFont f(base);
  // "宋体" is a Windows font; a CJK font of the system stands in.
  f.setFamilies({QString::fromStdString(t.fontName), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei"),
                 QStringLiteral("Noto Sans CJK SC"), base.family()});
  if (t.fontSize > 0)
    f.setPointSize(t.fontSize);
  return f;
}

}  // namespace

namespace {
// Common start of the item builders; placement, limit and size keep their defaults until a
// modifier changes them.
DlgItem Item(int id, DlgKind kind, const std::string& text, DWORD style) {
  DlgItem it;
  it.id = id;
  it.kind = kind;
  it.text = text;
  it.style = style;
  return it;
}
}  // namespace

DlgItem DlgStatic(const std::string& text, int id, DWORD style) {
  return Item(id, DlgKind::Static, text, style);
}
// Here Icon(icon) is DlgItem's modifier that stores the picture's id, while DlgKind::Icon sets the
// control kind.
DlgItem DlgIcon(UINT icon, int id) {
  return Item(id, DlgKind::Icon, "", SS_ICON).Icon(icon);
}
DlgItem DlgLine(int id) {
  return Item(id, DlgKind::EtchedLine, "", SS_ETCHEDHORZ);
}
DlgItem DlgButton(int id, const std::string& text, DWORD style) {
  return Item(id, DlgKind::Button, text, style);
}
DlgItem DlgDefButton(int id, const std::string& text) {
  return Item(id, DlgKind::DefButton, text, 0);
}
DlgItem DlgCheck(int id, const std::string& text) {
  return Item(id, DlgKind::Check, text, 0);
}
DlgItem DlgRadio(int id, const std::string& text) {
  return Item(id, DlgKind::Radio, text, 0);
}
DlgItem DlgGroupBox(const std::string& text, std::vector<DlgItem> items, int id) {
  DlgItem it = Item(id, DlgKind::GroupBox, text, 0);
  it.items = std::move(items);
  return it;
}
DlgItem DlgEdit(int id, DWORD style) {
  return Item(id, DlgKind::Edit, "", style);
}
DlgItem DlgCombo(int id, DWORD style) {
  return Item(id, DlgKind::Combo, "", style);
}
DlgItem DlgListBox(int id, DWORD style) {
  return Item(id, DlgKind::ListBox, "", style);
}
DlgItem DlgIpAddress(int id) {
  return Item(id, DlgKind::IpAddress, "", 0);
}
DlgItem DlgDatePicker(int id, DWORD style) {
  return Item(id, DlgKind::DatePicker, "", style);
}
// The width of 0 means natural; only the height is asked for.
DlgItem DlgCustom(int id, int cyDlu) {
  return Item(id, DlgKind::Custom, "", 0).Size(0, cyDlu);
}
DlgItem DlgSpacer(int cyDlu) {
  return Item(IDC_STATIC, DlgKind::Spacer, "", 0).Size(0, cyDlu);
}

DialogTemplate DlgTemplate(UINT id, const std::string& caption, int cxDlu, int cyDlu, std::vector<DlgItem> items,
                           DWORD style) {
  DialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.cx = cxDlu;
  t.cy = cyDlu;
  t.style = style;
  t.items = std::move(items);
  return t;
}

// The hook is consulted at the start of each DoModal that can run; an empty one restores normal
// showing.
void AfxSetModalHook(AfxModalHook hook) {
  g_modalHook = std::move(hook);
}

void AfxRegisterDialogTemplate(const DialogTemplate& tmpl) {
  std::lock_guard<std::mutex> lock(g_templatesMu);
  g_templates[tmpl.id] = tmpl;
}

// The pointer stays valid after the lock is released, because map entries don't move and nothing
// here erases them. Registering the same id again assigns new content to the same entry; CDialog
// copies the template, so a dialog already constructed keeps its old one.
const DialogTemplate* AfxFindDialogTemplate(UINT nID) {
  std::lock_guard<std::mutex> lock(g_templatesMu);
  auto it = g_templates.find(nID);
  return it == g_templates.end() ? nullptr : &it->second;
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
  if (const DialogTemplate* t = AfxFindDialogTemplate(nIDTemplate)) {
    m_tmpl = *t;
    m_bHaveTemplate = true;
  } else {
    // The id is kept for GetTemplateID, but m_bHaveTemplate stays false, so DoModal returns -1
    // until a template is supplied through Create.
    m_tmpl.id = nIDTemplate;
  }
}

CDialog::CDialog(const DialogTemplate& tmpl, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd), m_tmpl(tmpl), m_bHaveTemplate(true) {}

CDialog::~CDialog() = default;

// Builds the window for both modal and modeless use. It refuses when a window already exists, when
// there is no template, or when called off the GUI thread.
BOOL CDialog::CreateDialogWindow(CWnd* pParentWnd, bool modal) {
  if (m_hWnd || !m_bHaveTemplate || !AfxIsGuiThread())
    return FALSE;
  QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
  // Without a usable parent the main window owns the dialog, unless this dialog is the main window
  // itself.
  if (!parent && AfxGetMainWnd() && AfxGetMainWnd() != this)
    parent = AfxGetMainWnd()->GetWidget();
  // A dialog belongs to a top-level window, so a child control given as parent is replaced by the
  // window that contains it.
  if (parent)
    parent = parent->window();
  Qt::WindowFlags flags = Qt::Dialog;
  if (!(m_tmpl.style & WS_CAPTION))
    flags |= Qt::FramelessWindowHint;
  else
    flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  auto* dlg = new AfxDialogWidget(parent, flags);
  dlg->setModal(modal);
  AttachNewWidget(dlg, static_cast<int>(AfxKind::Dialog), static_cast<int>(m_tmpl.id), nullptr, m_tmpl.style);
  dlg->setFont(DialogFont(m_tmpl, dlg->font()));
  dlg->setWindowTitle(QString::fromStdString(m_tmpl.caption));
  // Base units are measured after the template font is set, since the dialog units of the controls
  // and of the dialog size are scaled by that font.
  const AfxDialogBase base = AfxDialogBaseUnits(dlg->font());

  auto* outer = new QVBoxLayout(dlg);
  auto* grid = new QGridLayout;
  outer->addLayout(grid, 1);
  ButtonRow buttons;
  BuildItems(m_tmpl.items, dlg, grid, this, &buttons, base);
  if (!buttons.left.empty() || !buttons.right.empty()) {
    auto* row = new QHBoxLayout;
    // The stretch between the two loops pushes the left buttons to one end and the others to the
    // opposite end.
    for (QWidget* w : buttons.left)
      row->addWidget(w);
    row->addStretch(1);
    for (QWidget* w : buttons.right)
      row->addWidget(w);
    outer->addLayout(row);
  }
  // The template's size is the least size; the layout may need more.
  QSize want(AfxDluToPixelsX(base, m_tmpl.cx), AfxDluToPixelsY(base, m_tmpl.cy));
  // The larger value is taken per dimension: a wanted 300 by 200 with a size hint of 350 by 150
  // gives 350 by 200.
  dlg->resize(want.expandedTo(dlg->sizeHint()));

  // Both are reset before WM_INITDIALOG, because OnInitDialog may already call EndDialog and its
  // result must survive.
  m_bEnded = false;
  m_nModalResult = -1;
  SendMessage(WM_INITDIALOG, 0, 0);
  // The handler may have ended or destroyed the dialog, so both are checked again before showing.
  // A modeless dialog without WS_VISIBLE stays hidden until the caller shows it.
  if (!modal && m_hWnd && !m_bEnded && (m_tmpl.style & WS_VISIBLE))
    dlg->show();
  return m_hWnd != nullptr;
}

// Returns the value given to EndDialog, or -1 when the dialog can't be started or closes without
// one.
INT_PTR CDialog::DoModal() {
  if (m_hWnd || !m_bHaveTemplate || !AfxIsGuiThread())
    return -1;
  AfxModalDriver driver;
  // The hook runs before any window exists, so refusing creates nothing and looks to the caller
  // like a cancelled dialog. For Drive it supplies the driver used below.
  AfxModalAction action = g_modalHook ? g_modalHook(*this, driver) : AfxModalAction::Show;
  if (action == AfxModalAction::Refuse)
    return IDCANCEL;
  // Set before creation, because an EndDialog call from OnInitDialog chooses between done() and
  // hide() by this flag.
  m_bModal = true;
  if (!CreateDialogWindow(m_pParentWnd, true)) {
    m_bModal = false;
    return -1;
  }
  auto* dlg = static_cast<AfxDialogWidget*>(GetWidget());
  // If OnInitDialog already ended the dialog, entering exec() would show it again and wait for a
  // second ending.
  if (!m_bEnded) {
    if (action == AfxModalAction::Drive && driver) {
      // The zero timer fires once exec() is processing events, so the driver meets a running
      // dialog. With dlg as context, the call is dropped if the widget is destroyed first.
      QTimer::singleShot(0, dlg, [this, driver] {
        driver(*this);
        if (m_hWnd && !m_bEnded) {
          // A driver that leaves its dialog open would hang the test.
          AfxTestNoteProblem("dialog " + std::to_string(m_tmpl.id) + " was left open by its driver");
          EndDialog(IDCANCEL);
        }
      });
    }
    dlg->exec();
  }
  // The result is read before the window is destroyed, so handlers that run during destruction
  // can't change what is returned.
  const INT_PTR result = m_nModalResult;
  m_bModal = false;
  DestroyWindowNow();
  return result;
}

// An unknown id fails at once and leaves the current template as it was.
BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  if (const DialogTemplate* t = AfxFindDialogTemplate(nIDTemplate)) {
    m_tmpl = *t;
    m_bHaveTemplate = true;
  } else {
    return FALSE;
  }
  return Create(m_tmpl, pParentWnd);
}

BOOL CDialog::Create(const DialogTemplate& tmpl, CWnd* pParentWnd) {
  // The overload above passes m_tmpl itself, which needs no copying.
  if (&tmpl != &m_tmpl) {
    m_tmpl = tmpl;
    m_bHaveTemplate = true;
  }
  m_pParentWnd = pParentWnd;
  m_bModal = false;
  return CreateDialogWindow(pParentWnd, false);
}

// Ends the dialog without destroying its window: done() makes exec() return and DoModal then
// cleans up, while a modeless dialog is only hidden and its window still has to be destroyed. The
// result and flag are stored first, so they are in place when the loop returns.
void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_bEnded = true;
  auto* dlg = static_cast<QDialog*>(GetWidget());
  if (!dlg)
    return;
  if (m_bModal)
    dlg->done(nResult);
  else
    dlg->hide();
}

// TRUE moves data from controls to members and validates it, FALSE goes the other way.
// DoDataExchange returns nothing, so failure comes back through the exchange object's m_bFailed.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  if (!m_hWnd)
    return FALSE;
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return dx.m_bFailed ? FALSE : TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // When validation fails the dialog stays open for the user to correct the input.
  if (!UpdateData(TRUE))
    return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

void CDialog::OnClose() {
  // Closing goes through the command route rather than calling OnCancel directly, so a message-map
  // handler for IDCANCEL sees it just as it sees Escape.
  SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_INITDIALOG) {
    *pResult = OnInitDialog();
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // Message-map handlers come first; OnOK and OnCancel serve as defaults for the two ids when
  // nothing has handled them.
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if (nCode == CN_COMMAND && (nID == IDOK || nID == IDCANCEL)) {
    // A non-null pHandlerInfo asks who would handle the command, so the target is reported and
    // nothing is run.
    if (pHandlerInfo) {
      pHandlerInfo->pTarget = this;
      return TRUE;
    }
    if (nID == IDOK)
      OnOK();
    else
      OnCancel();
    return TRUE;
  }
  // Menu-type commands get a last chance at the application.
  if ((nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI) && nID >= 0x8000 && nID < 0xF000) {
    if (CWinApp* app = AfxGetApp())
      return app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  return FALSE;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (!pWndCtrl)
    return;
  pWndCtrl->SetFocus();
  AfxWindow* w = AfxWindow::FromHandle(pWndCtrl->GetSafeHwnd());
  // Both messages select the whole text. EM_SETSEL takes start 0 and end -1 as separate
  // parameters, while CB_SETEDITSEL packs them into lParam, where 0xFFFF in the high word is -1.
  if (w && (w->kind == AfxKind::Edit || w->kind == AfxKind::ComboEdit))
    pWndCtrl->SendMessage(w->kind == AfxKind::Edit ? EM_SETSEL : CB_SETEDITSEL, 0,
                          w->kind == AfxKind::Edit ? -1 : MAKELPARAM(0, 0xFFFF));
}

void CDialog::NextDlgCtrl() const {
  if (QWidget* w = GetWidget()) {
    // Nothing moves when no control in the dialog has held the focus.
    if (QWidget* f = w->focusWidget())
      f->nextInFocusChain()->setFocus(Qt::TabFocusReason);
  }
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
  QWidget* w = GetWidget();
  if (!w || !lpRect)
    return;
  // The conversion happens in place with separate horizontal and vertical scales. Without a window
  // there is no font to measure, and the rectangle stays unchanged.
  AfxDialogBase base = AfxDialogBaseUnits(w->font());
  lpRect->left = AfxDluToPixelsX(base, lpRect->left);
  lpRect->right = AfxDluToPixelsX(base, lpRect->right);
  lpRect->top = AfxDluToPixelsY(base, lpRect->top);
  lpRect->bottom = AfxDluToPixelsY(base, lpRect->bottom);
}
