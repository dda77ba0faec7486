/*
 * Lets a test run the GUI without a user. While a CAfxTestSeams object lives, message boxes are
 * answered from its queue and modal dialogs are handed to queued drivers; whatever was not
 * prepared for is recorded as a problem instead of blocking the test. The free functions click,
 * type, press keys, fire timers and grab pictures by acting on the Qt widgets behind the CWnd
 * objects. Answers and drivers have to be queued before the action that opens the box or dialog.
 */
#include "platform/afx/AfxTest.h"

#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxWindow.h"
#include "platform/afx/CDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

namespace {

// The seams object constructed last; problems noted while it is null are dropped.
CAfxTestSeams* g_active = nullptr;

// The widget that takes typing for a control.
QWidget* EditorOf(CWnd* c) {
  QWidget* w = c ? c->GetWidget() : nullptr;
  if (!w)
    return nullptr;
  // An editable combo box takes its typing in the inner line edit; one without a line edit takes
  // the keys itself.
  if (auto* combo = qobject_cast<QComboBox*>(w))
    return combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
  if (QWidget* proxy = w->focusProxy())
    return proxy;
  return w;
}

Qt::Key QtKeyOf(int vk) {
  if (vk >= 'A' && vk <= 'Z')
    return static_cast<Qt::Key>(Qt::Key_A + (vk - 'A'));
  if (vk >= '0' && vk <= '9')
    return static_cast<Qt::Key>(Qt::Key_0 + (vk - '0'));
  // F1 to F24 are consecutive in both numberings, so VK_F1 + 4 gives Key_F5.
  if (vk >= VK_F1 && vk <= VK_F1 + 23)
    return static_cast<Qt::Key>(Qt::Key_F1 + (vk - VK_F1));
  switch (vk) {
    case VK_RETURN:
      return Qt::Key_Return;
    case VK_ESCAPE:
      return Qt::Key_Escape;
    case VK_TAB:
      return Qt::Key_Tab;
    case VK_BACK:
      return Qt::Key_Backspace;
    case VK_DELETE:
      return Qt::Key_Delete;
    case VK_SPACE:
      return Qt::Key_Space;
    case VK_UP:
      return Qt::Key_Up;
    case VK_DOWN:
      return Qt::Key_Down;
    case VK_LEFT:
      return Qt::Key_Left;
    case VK_RIGHT:
      return Qt::Key_Right;
    case VK_HOME:
      return Qt::Key_Home;
    case VK_END:
      return Qt::Key_End;
    default:
      return Qt::Key_unknown;
  }
}

// sendEvent delivers directly, so the handlers of both events have run when this returns.
void SendKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QCoreApplication::sendEvent(target, &release);
}

}  // namespace

void AfxTestNoteProblem(const std::string& what) {
  if (g_active)
    g_active->NoteProblem(what);
}

CAfxTestSeams::CAfxTestSeams() {
  g_active = this;
  AfxSetMessageBoxAnswerer([this](const AfxMessageBoxCall& call) {
    // Each box is recorded, however it gets answered. An answerer set by the test goes before the
    // queue, and a queued answer is used up by one box.
    m_boxes.push_back(call);
    if (m_answerer)
      return m_answerer(call);
    if (!m_answers.empty()) {
      int a = m_answers.front();
      m_answers.pop_front();
      return a;
    }
    // With nothing queued, a plain OK box passes quietly, as it offers no choice. Any other type
    // is a problem and gets the declining answer, so that the code under test can go on.
    const UINT buttons = call.type & MB_TYPEMASK;
    if (buttons == MB_OK)
      return IDOK;
    m_problems.push_back("message box without an answer: " + call.text);
    return buttons == MB_YESNO ? IDNO : IDCANCEL;
  });
  AfxSetModalHook([this](CDialog& dlg, AfxModalDriver& driver) {
    m_opened.push_back(dlg.GetTemplateID());
    if (m_drivers.empty()) {
      m_problems.push_back("dialog " + std::to_string(dlg.GetTemplateID()) + " opened without a driver");
      return AfxModalAction::Refuse;
    }
    // The driver is used up even if its id does not match, so one unexpected dialog also costs the
    // driver meant for another.
    Driver d = std::move(m_drivers.front());
    m_drivers.pop_front();
    // A driver queued with id 0 takes whichever dialog opens.
    if (d.id != 0 && d.id != dlg.GetTemplateID()) {
      m_problems.push_back("dialog " + std::to_string(dlg.GetTemplateID()) + " opened where dialog " +
                           std::to_string(d.id) + " was expected");
      return AfxModalAction::Refuse;
    }
    driver = std::move(d.fn);
    return AfxModalAction::Drive;
  });
}

CAfxTestSeams::~CAfxTestSeams() {
  AfxSetMessageBoxAnswerer(nullptr);
  AfxSetModalHook(nullptr);
  // A seams object created later may have taken over g_active; it is then left alone.
  if (g_active == this)
    g_active = nullptr;
}

void CAfxTestSeams::AnswerMessageBox(int answer) {
  m_answers.push_back(answer);
}

void CAfxTestSeams::SetMessageBoxAnswerer(AfxMessageBoxAnswerer answerer) {
  m_answerer = std::move(answerer);
}

void CAfxTestSeams::DriveModal(UINT templateId, AfxModalDriver driver) {
  m_drivers.push_back(Driver{templateId, std::move(driver)});
}

BOOL AfxTestClick(CWnd* pDialog, int nID) {
  CWnd* b = pDialog ? pDialog->GetDlgItem(nID) : nullptr;
  auto* button = b ? qobject_cast<QAbstractButton*>(b->GetWidget()) : nullptr;
  // Visibility is judged relative to the window, so a button counts even if its dialog is not on
  // the screen, but not if it or a parent inside the dialog is hidden.
  if (!button || !button->isEnabled() || !button->isVisibleTo(button->window()))
    return FALSE;
  // Runs the click handlers before returning, including any modal dialog they open.
  button->click();
  return TRUE;
}

void AfxTestType(CWnd* pControl, const std::string& text) {
  QWidget* target = EditorOf(pControl);
  if (!target)
    return;
  target->setFocus(Qt::OtherFocusReason);
  QWidget* control = pControl->GetWidget();
  // Keys go where the focus is, as long as it stays inside the control (the
  // fields of an IP address move it along).
  auto focused = [&]() -> QWidget* {
    QWidget* f = target->window()->focusWidget();
    return f && (f == control || control->isAncestorOf(f)) ? f : target;
  };
  const QString t = QString::fromStdString(text);
  for (int i = 0; i < t.size(); ++i) {
    if (t[i] == u'\b') {
      SendKey(focused(), Qt::Key_Backspace, Qt::NoModifier, QString());
      continue;
    }
    // A character outside the basic plane takes two QChars and is sent as one key. For such a pair
    // i moves on by 1 here and by 1 in the loop.
    QString one = t.mid(i, t[i].isHighSurrogate() && i + 1 < t.size() ? 2 : 1);
    i += static_cast<int>(one.size()) - 1;
    // The character itself travels in the event's text; only a period also gets a real key code.
    SendKey(focused(), one == QStringLiteral(".") ? Qt::Key_Period : Qt::Key_unknown, Qt::NoModifier, one);
  }
}

void AfxTestKey(CWnd* pWnd, int vk, bool ctrl, bool shift, bool alt) {
  QWidget* target = EditorOf(pWnd);
  if (!target)
    return;
  Qt::KeyboardModifiers mods;
  if (ctrl)
    mods |= Qt::ControlModifier;
  if (shift)
    mods |= Qt::ShiftModifier;
  if (alt)
    mods |= Qt::AltModifier;
  QString text;
  // Letters carry text only without Ctrl and Alt, so that a shortcut types nothing. Adding 32
  // gives the lower case: 'A' is 65, 'a' 97. Digits and Space send a key code without text;
  // AfxTestType is the way to enter characters.
  if (vk >= 'A' && vk <= 'Z' && !ctrl && !alt)
    text = QString(QChar(shift ? vk : vk + 32));
  else if (vk == VK_RETURN)
    text = QStringLiteral("\r");
  SendKey(target, QtKeyOf(vk), mods, text);
}

UINT AfxTestTimerElapse(const CWnd* pWnd, UINT_PTR nIDEvent) {
  AfxWindow* w = pWnd ? AfxWindow::FromHandle(pWnd->GetSafeHwnd()) : nullptr;
  // 0 stands for a null or unknown window.
  return w ? w->TimerElapse(nIDEvent) : 0;
}

void AfxTestFireTimer(CWnd* pWnd, UINT_PTR nIDEvent) {
  if (AfxWindow* w = pWnd ? AfxWindow::FromHandle(pWnd->GetSafeHwnd()) : nullptr)
    w->FireTimer(nIDEvent);
}

void AfxTestProcessEvents() {
  // Handlers run by Qt's events may leave work behind, so the layer's pending deliveries and the
  // frame flush come after them.
  QCoreApplication::processEvents();
  AfxDeliverPending();
  AfxFlushFrame();
  // processEvents leaves deferred deletions alone, so objects given to deleteLater are destroyed
  // only by this call. It comes last, when the steps before have finished with them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

BOOL AfxTestGrab(CWnd* pWnd, const std::string& pngPath) {
  QWidget* w = pWnd ? pWnd->GetWidget() : nullptr;
  if (!w)
    return FALSE;
  // grab renders the widget itself, so the window need not be on the screen. The file is PNG
  // whatever its extension.
  QPixmap p = w->grab();
  return !p.isNull() && p.save(QString::fromStdString(pngPath), "PNG") ? TRUE : FALSE;
}
