/*
 * Runs a toolbar as a list of button records mirrored by Qt widgets. SetButtons or LoadToolBar
 * fills the list, and Rebuild then recreates the widgets from it, so the records hold the lasting
 * state and the widgets can be replaced at any time. A click posts a command to the owner window,
 * while a press on a drop-down arrow sends a notification and waits for it. A timer and each click
 * run OnUpdateCmdUI, which asks the frame for every button's state and writes it back through
 * CToolBarCtrl. Callbacks hold the bar's window handle and look the object up again, so they do
 * nothing once it is gone.
 */
#include "platform/afx/CToolBar.h"

#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxQt.h"
#include "platform/afx/AfxResources.h"
#include "platform/afx/AfxWindow.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CImageList.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>

namespace {

// Built on first use, so bars can be registered during static initialization in other source
// files. Registering an id again replaces its buttons.
std::map<UINT, std::vector<UINT>>& ToolBars() {
  static std::map<UINT, std::vector<UINT>> t;
  return t;
}

// A toolbar button whose drop-down arrow reports to the bar instead of opening
// a menu of its own.
class AfxToolButton : public QToolButton {
 public:
  explicit AfxToolButton(QWidget* parent) : QToolButton(parent) {}
  std::function<void()> onArrow;
  bool dropDown = false;

  // Asks the current style where it draws the arrow, so the hit test matches what the user sees.
  QRect ArrowRect() {
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, this);
  }

 protected:
  // A left press on the arrow stops here. Passing it on would make QToolButton open its attached
  // menu, which exists only so that the arrow is drawn.
  void mousePressEvent(QMouseEvent* e) override {
    if (dropDown && e->button() == Qt::LeftButton && ArrowRect().contains(e->position().toPoint())) {
      if (onArrow)
        onArrow();
      e->accept();
      return;
    }
    QToolButton::mousePressEvent(e);
  }
};

// Carries the answers of the update handlers to the bar. The button is found by command id, so
// m_nID must be set before each DoUpdate.
class CToolCmdUI : public CCmdUI {
 public:
  CToolBar* bar = nullptr;
  void Enable(BOOL bOn) override {
    CCmdUI::Enable(bOn);
    bar->GetToolBarCtrl().EnableButton(static_cast<int>(m_nID), bOn);
  }
  void SetCheck(int nCheck) override {
    CCmdUI::SetCheck(nCheck);
    // Any nonzero state, including an indeterminate one, shows as checked.
    bar->GetToolBarCtrl().CheckButton(static_cast<int>(m_nID), nCheck != 0);
  }
};

}  // namespace

void AfxRegisterToolBar(UINT nID, std::vector<UINT> buttons) {
  ToolBars()[nID] = std::move(buttons);
}

struct CToolBar::Impl {
  // One entry of the bar, separators included. The flags and text outlive the widgets and are
  // applied again by Rebuild; both pointers are null for a separator.
  struct Button {
    UINT id = 0;
    UINT style = TBSTYLE_BUTTON;
    bool hidden = false;
    bool enabled = true;
    bool checked = false;
    std::string text;
    QPointer<AfxToolButton> button;
    QPointer<QAction> holder;  // the bar's action that holds the button
  };
  std::vector<Button> buttons;
  // The image lists and whether they still exist.
  CImageList* imagesList = nullptr;
  // The lists belong to the caller. The raw pointers may dangle, so read them through Images, Hot
  // and Disabled, which check the token first.
  CImageList* hotList = nullptr;
  CImageList* disabledList = nullptr;
  std::weak_ptr<void> imagesToken, hotToken, disabledToken;
  CImageList* Images() const { return imagesToken.expired() ? nullptr : imagesList; }
  CImageList* Hot() const { return hotToken.expired() ? nullptr : hotList; }
  CImageList* Disabled() const { return disabledToken.expired() ? nullptr : disabledList; }
  DWORD exStyle = 0;
  DWORD ctrlStyle = 0;
  QPointer<QTimer> updates;

  // Separators are skipped, so id 0 doesn't match one. The pointer leads into the vector and is
  // invalid after SetButtons.
  Button* Find(UINT id) {
    for (Button& b : buttons) {
      if (b.id == id && !(b.style & TBSTYLE_SEP))
        return &b;
    }
    return nullptr;
  }
  // The image index of button `index` (separators take none).
  int ImageOf(int index) const {
    // For the ids 10, 0, 20 the button at index 2 has image 1. Hidden buttons still count, so
    // hiding one doesn't shift the images of the others.
    int image = 0;
    for (int i = 0; i < index; ++i) {
      if (!(buttons[static_cast<size_t>(i)].style & TBSTYLE_SEP))
        ++image;
    }
    return image;
  }
};

CToolBar::CToolBar() : m_p(std::make_unique<Impl>()), m_ctrl(this) {}
CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(0, 0, 0, 0), nID);
}

// The border rectangle is not used. The control style is stored after the bar window exists and is
// read by Rebuild, where TBSTYLE_FLAT turns on auto-raise.
BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID) {
  if (!CreateBarWindow(pParentWnd, dwStyle, nID))
    return FALSE;
  m_p->ctrlStyle = dwCtrlStyle;
  auto* bar = static_cast<QToolBar*>(GetWidget());
  // QMainWindow identifies toolbars by object name when it saves and restores its layout, so bars
  // of one frame need different ids.
  bar->setObjectName(QStringLiteral("afx_toolbar_%1").arg(nID));
  // The buttons follow the frame's update handlers a few times a second.
  auto* t = new QTimer(bar);
  t->setInterval(250);
  const HWND self = GetSafeHwnd();
  QObject::connect(t, &QTimer::timeout, bar, [self] {
    // The timer is a child of the bar and ends with it. A tick is skipped while the application is
    // in a wait or the bar is not visible.
    auto* tb = dynamic_cast<CToolBar*>(CWnd::FromHandle(self));
    if (tb && !AfxIsWaiting() && tb->IsWindowVisible())
      tb->OnUpdateCmdUI(tb->GetDockingFrame(), TRUE);
  });
  t->start();
  m_p->updates = t;
  return TRUE;
}

// Returns FALSE for an id that was not given to AfxRegisterToolBar beforehand.
BOOL CToolBar::LoadToolBar(UINT nIDResource) {
  auto it = ToolBars().find(nIDResource);
  if (it == ToolBars().end())
    return FALSE;
  return SetButtons(it->second.data(), static_cast<int>(it->second.size()));
}

// Starts afresh: texts, styles and the hidden, enabled and checked flags of earlier buttons are
// lost. A null array gives only separators, and a count of 0 empties the bar.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  if (!GetWidget() || nIDCount < 0)
    return FALSE;
  m_p->buttons.clear();
  for (int i = 0; i < nIDCount; ++i) {
    Impl::Button b;
    b.id = lpIDArray ? lpIDArray[i] : 0;
    b.style = b.id == ID_SEPARATOR ? TBSTYLE_SEP : TBSTYLE_BUTTON;
    m_p->buttons.push_back(b);
  }
  Rebuild();
  return TRUE;
}

// Recreates every button from its record in two passes: first the widgets, then, after the images
// are applied, the state. Widget pointers taken from the records before this call must not be used
// after it.
void CToolBar::Rebuild() {
  auto* bar = static_cast<QToolBar*>(GetWidget());
  if (!bar)
    return;
  bar->clear();
  const HWND self = GetSafeHwnd();
  for (size_t i = 0; i < m_p->buttons.size(); ++i) {
    Impl::Button& b = m_p->buttons[i];
    if (b.style & TBSTYLE_SEP) {
      bar->addSeparator();
      continue;
    }
    auto* button = new AfxToolButton(bar);
    button->setAutoRaise((m_p->ctrlStyle & TBSTYLE_FLAT) != 0);
    button->setFocusPolicy(Qt::NoFocus);
    std::string tip = AfxLoadString(b.id);
    // A command's string holds a longer prompt, a newline and the tip: "Open a file\nOpen" gives
    // "Open". Without a newline the whole string is the tip.
    if (size_t nl = tip.find('\n'); nl != std::string::npos)
      tip = tip.substr(nl + 1);
    button->setToolTip(AfxQ(tip));
    if (!b.text.empty()) {
      button->setText(AfxQ(b.text));
      button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    } else {
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // The callbacks copy the id and the index rather than refer to the record, because the vector
    // can be refilled while a click is still pending.
    const UINT id = b.id;
    QObject::connect(button, &QToolButton::clicked, bar, [self, id] {
      auto* tb = dynamic_cast<CToolBar*>(CWnd::FromHandle(self));
      if (!tb || !tb->m_hWndOwner)
        return;
      ::PostMessage(tb->m_hWndOwner, WM_COMMAND, id, 0);
      // Queued after the command message, so that the buttons reflect what the command changed. It
      // also matters for a checkable button, which Qt toggles by itself on a click whatever the
      // command does.
      AfxPostCall([self] {
        if (auto* again = dynamic_cast<CToolBar*>(CWnd::FromHandle(self)))
          again->OnUpdateCmdUI(again->GetDockingFrame(), TRUE);
      });
    });
    const int index = static_cast<int>(i);
    button->onArrow = [self, index] {
      if (auto* tb = dynamic_cast<CToolBar*>(CWnd::FromHandle(self)))
        tb->SendDropDown(index);
    };
    b.button = button;
    b.holder = bar->addWidget(button);
  }
  // Must follow the loop above, since it sets icons on the widgets just stored in the records.
  ApplyImages();
  for (Impl::Button& b : m_p->buttons) {
    if (!b.button)
      continue;
    // Both flags are required: the style of the button and the extended style of the whole bar.
    const bool dropDown = (b.style & TBSTYLE_DROPDOWN) && (m_p->exStyle & TBSTYLE_EX_DRAWDDARROWS);
    b.button->dropDown = dropDown;
    if (dropDown && !b.button->menu()) {
      // The arrow is drawn only for a button with a menu; the bar's drop-down
      // notification replaces that menu.
      b.button->setMenu(new QMenu(b.button));
      b.button->setPopupMode(QToolButton::MenuButtonPopup);
    } else if (!dropDown) {
      b.button->setPopupMode(QToolButton::DelayedPopup);
    }
    b.button->setEnabled(b.enabled);
    // Qt ignores setChecked(true) on a button that is not checkable, so this comes first. An
    // unchecked button stays uncheckable, and a click doesn't make it look pressed in.
    b.button->setCheckable(b.checked);
    b.button->setChecked(b.checked);
    // In a QToolBar the visibility of an added widget must be changed through its action; hiding
    // the button itself has no lasting effect.
    if (b.holder)
      b.holder->setVisible(!b.hidden);
  }
}

// Builds one icon per button from up to three lists, all scaled to the icon size of the normal
// list. Without a normal list it returns early, and the icons already shown stay.
void CToolBar::ApplyImages() {
  auto* bar = static_cast<QToolBar*>(GetWidget());
  CImageList* images = m_p->Images();
  if (!bar || !images)
    return;
  CImageList* hot = m_p->Hot();
  CImageList* disabled = m_p->Disabled();
  const CSize sz = images->GetIconSize();
  bar->setIconSize(QSize(sz.cx, sz.cy));
  for (size_t i = 0; i < m_p->buttons.size(); ++i) {
    Impl::Button& b = m_p->buttons[i];
    if (!b.button)
      continue;
    const int image = m_p->ImageOf(static_cast<int>(i));
    QIcon icon;
    icon.addPixmap(images->GetQIcon(image).pixmap(QSize(sz.cx, sz.cy)), QIcon::Normal);
    // A shorter hot or disabled list is allowed. Where it has no image, QIcon derives the look
    // from the normal one.
    if (hot && image < hot->GetImageCount())
      icon.addPixmap(hot->GetQIcon(image).pixmap(QSize(sz.cx, sz.cy)), QIcon::Active);
    if (disabled && image < disabled->GetImageCount())
      icon.addPixmap(disabled->GetQIcon(image).pixmap(QSize(sz.cx, sz.cy)), QIcon::Disabled);
    b.button->setIcon(icon);
    b.button->setIconSize(QSize(sz.cx, sz.cy));
  }
}

// Calls the owner synchronously with a structure on this stack frame, so the handler must not keep
// the pointer. The handler's result is not used.
void CToolBar::SendDropDown(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_p->buttons.size() || !m_hWndOwner)
    return;
  NMTOOLBAR nm{};
  nm.hdr.hwndFrom = GetSafeHwnd();
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  nm.hdr.code = TBN_DROPDOWN;
  nm.iItem = static_cast<int>(m_p->buttons[static_cast<size_t>(index)].id);
  nm.tbButton.idCommand = nm.iItem;
  nm.tbButton.iBitmap = m_p->ImageOf(index);
  // The rectangle is relative to the bar, so a handler that opens a menu below the button must
  // convert it to screen coordinates.
  GetItemRect(index, &nm.rcButton);
  AfxCallWindow(m_hWndOwner, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
  for (size_t i = 0; i < m_p->buttons.size(); ++i) {
    if (m_p->buttons[i].id == nIDFind && !(m_p->buttons[i].style & TBSTYLE_SEP))
      return static_cast<int>(i);
  }
  return -1;
}

// A result of 0 means either a bad index or a separator.
UINT CToolBar::GetItemID(int nIndex) const {
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_p->buttons.size())
    return 0;
  return m_p->buttons[static_cast<size_t>(nIndex)].id;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  if (!lpRect)
    return;
  *lpRect = RECT{0, 0, 0, 0};
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_p->buttons.size())
    return;
  const Impl::Button& b = m_p->buttons[static_cast<size_t>(nIndex)];
  if (!b.button)
    return;
  // RECT excludes its right and bottom edges, but QRect::right() is the last pixel inside. A
  // button at 10 with a width of 24 gives a right edge of 34, where QRect::right() would give 33.
  const QRect g = b.button->geometry();
  *lpRect = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

// Merges the stored style with the state bits, in the form SetButtonStyle takes apart again.
UINT CToolBar::GetButtonStyle(int nIndex) const {
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_p->buttons.size())
    return 0;
  const Impl::Button& b = m_p->buttons[static_cast<size_t>(nIndex)];
  UINT s = b.style;
  if (!b.enabled)
    s |= TBBS_DISABLED;
  if (b.checked)
    s |= TBBS_CHECKED;
  if (b.hidden)
    s |= TBBS_HIDDEN;
  return s;
}

// The low 16 bits are the style and the higher flags the state: 0x01000008 gives a checked,
// enabled, visible drop-down button. Flags left out are cleared, so to change one thing, start
// from GetButtonStyle.
void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_p->buttons.size())
    return;
  Impl::Button& b = m_p->buttons[static_cast<size_t>(nIndex)];
  b.style = nStyle & 0xFFFF;
  b.enabled = !(nStyle & TBBS_DISABLED);
  b.checked = (nStyle & TBBS_CHECKED) != 0;
  b.hidden = (nStyle & TBBS_HIDDEN) != 0;
  Rebuild();
}

// A button with text shows it under the icon; null or empty text returns it to icon only.
BOOL CToolBar::SetButtonText(int nIndex, const char* lpszText) {
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_p->buttons.size())
    return FALSE;
  m_p->buttons[static_cast<size_t>(nIndex)].text = lpszText ? lpszText : "";
  Rebuild();
  return TRUE;
}

int CToolBar::GetCount() const {
  return static_cast<int>(m_p->buttons.size());
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  if (!pTarget)
    return;
  CToolCmdUI state;
  state.bar = this;
  // The size is read again at each step and the record is not touched after DoUpdate, so a handler
  // may change the button list during the loop.
  for (size_t i = 0; i < m_p->buttons.size(); ++i) {
    const Impl::Button& b = m_p->buttons[i];
    if (b.style & TBSTYLE_SEP)
      continue;
    state.m_nID = b.id;
    state.m_nIndex = static_cast<UINT>(i);
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

BOOL CToolBar::PressButton(UINT nID) {
  Impl::Button* b = m_p->Find(nID);
  if (!b || b->hidden || !b->enabled || !b->button)
    return FALSE;
  // Takes the same path as a mouse click. The command is only posted, so TRUE doesn't mean it has
  // run.
  b->button->click();
  return TRUE;
}

// Goes straight to the notification without a mouse event, so the owner's handler has finished
// when this returns. A button without an active drop-down arrow gives FALSE.
BOOL CToolBar::PressDropDown(UINT nID) {
  const int index = CommandToIndex(nID);
  Impl::Button* b = m_p->Find(nID);
  if (!b || b->hidden || !b->enabled || !b->button || !b->button->dropDown)
    return FALSE;
  SendDropDown(index);
  return TRUE;
}

// ---- CToolBarCtrl ----

CImageList* CToolBarCtrl::SetImageList(CImageList* pImageList) {
  CImageList* old = m_bar->m_p->Images();
  m_bar->m_p->imagesList = pImageList;
  // A null list leaves an empty token, which counts as expired, so Images() then returns null.
  m_bar->m_p->imagesToken = pImageList ? pImageList->Token() : std::weak_ptr<void>();
  m_bar->ApplyImages();
  return old;
}

CImageList* CToolBarCtrl::SetHotImageList(CImageList* pImageList) {
  CImageList* old = m_bar->m_p->Hot();
  m_bar->m_p->hotList = pImageList;
  m_bar->m_p->hotToken = pImageList ? pImageList->Token() : std::weak_ptr<void>();
  m_bar->ApplyImages();
  return old;
}

CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* pImageList) {
  CImageList* old = m_bar->m_p->Disabled();
  m_bar->m_p->disabledList = pImageList;
  m_bar->m_p->disabledToken = pImageList ? pImageList->Token() : std::weak_ptr<void>();
  m_bar->ApplyImages();
  return old;
}

DWORD CToolBarCtrl::SetExtendedStyle(DWORD dwExStyle) {
  const DWORD old = m_bar->m_p->exStyle;
  m_bar->m_p->exStyle = dwExStyle;
  // Whether arrows are drawn depends on this style, and Rebuild is where that is decided.
  m_bar->Rebuild();
  return old;
}

DWORD CToolBarCtrl::GetExtendedStyle() const {
  return m_bar->m_p->exStyle;
}

// The record is changed first and the widget only if there is one, so the setting survives a later
// Rebuild. EnableButton and CheckButton work the same way.
BOOL CToolBarCtrl::HideButton(int nID, BOOL bHide) {
  auto* b = m_bar->m_p->Find(static_cast<UINT>(nID));
  if (!b)
    return FALSE;
  b->hidden = bHide != FALSE;
  if (b->holder)
    b->holder->setVisible(!b->hidden);
  return TRUE;
}

BOOL CToolBarCtrl::IsButtonHidden(int nID) const {
  auto* b = m_bar->m_p->Find(static_cast<UINT>(nID));
  return b && b->hidden ? TRUE : FALSE;
}

BOOL CToolBarCtrl::EnableButton(int nID, BOOL bEnable) {
  auto* b = m_bar->m_p->Find(static_cast<UINT>(nID));
  if (!b)
    return FALSE;
  b->enabled = bEnable != FALSE;
  if (b->button)
    b->button->setEnabled(b->enabled);
  return TRUE;
}

BOOL CToolBarCtrl::IsButtonEnabled(int nID) const {
  auto* b = m_bar->m_p->Find(static_cast<UINT>(nID));
  return b && b->enabled ? TRUE : FALSE;
}

BOOL CToolBarCtrl::CheckButton(int nID, BOOL bCheck) {
  auto* b = m_bar->m_p->Find(static_cast<UINT>(nID));
  if (!b)
    return FALSE;
  b->checked = bCheck != FALSE;
  if (b->button) {
    // Once checkable, the button stays so until the next Rebuild, even when it is unchecked here.
    b->button->setCheckable(b->checked || b->button->isCheckable());
    b->button->setChecked(b->checked);
  }
  return TRUE;
}

BOOL CToolBarCtrl::IsButtonChecked(int nID) const {
  auto* b = m_bar->m_p->Find(static_cast<UINT>(nID));
  return b && b->checked ? TRUE : FALSE;
}

int CToolBarCtrl::GetButtonCount() const {
  return m_bar->GetCount();
}

// Sets a minimum on the present widgets only and stores nothing, so call it after the steps that
// rebuild the bar, such as SetButtons or SetExtendedStyle.
void CToolBarCtrl::SetButtonSize(CSize size) {
  for (auto& b : m_bar->m_p->buttons) {
    if (b.button)
      b.button->setMinimumSize(size.cx, size.cy);
  }
}

// ApplyImages sets the bar's icon size from the normal image list, so a size given here lasts only
// until images are next applied.
void CToolBarCtrl::SetBitmapSize(CSize size) {
  if (auto* bar = qobject_cast<QToolBar*>(m_bar->GetWidget()))
    bar->setIconSize(QSize(size.cx, size.cy));
}
