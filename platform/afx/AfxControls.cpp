#include "platform/afx/AfxControls.h"

#include "platform/afx/AfxControlFactory.h"
#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxQt.h"
#include "platform/afx/AfxResources.h"
#include "platform/afx/AfxWindow.h"
#include "platform/win/CodePage.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>

#include <algorithm>
#include <cstring>

namespace {

const char* const kIconProperty = "afx_hicon";

QString Qs(LPARAM text) {
  return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// Copies a text into a caller's buffer as WM_GETTEXT does; returns the bytes copied.
LRESULT CopyOut(const QString& text, WPARAM size, LPARAM buffer) {
  auto* buf = reinterpret_cast<char*>(buffer);
  if (!buf || size == 0)
    return 0;
  QByteArray t = text.toUtf8();
  size_t n = std::min<size_t>(static_cast<size_t>(t.size()), size - 1);
  // Never cut a UTF-8 character in two.
  while (n > 0 && n < static_cast<size_t>(t.size()) &&
         (static_cast<unsigned char>(t[static_cast<int>(n)]) & 0xC0) == 0x80)
    --n;
  std::memcpy(buf, t.constData(), n);
  buf[n] = '\0';
  return static_cast<LRESULT>(n);
}

// Windows draws "&x" as an underlined x; labels here show plain text.
QString StripMnemonic(const QString& s) {
  QString out;
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == u'&' && i + 1 < s.size()) {
      ++i;
      out += s[i];
    } else if (s[i] != u'&') {
      out += s[i];
    }
  }
  return out;
}

int GbkLen(const QString& s) {
  return static_cast<int>(GbkLength(s.toStdString()));
}

// Keeps a field within its limit in GBK bytes and, for ES_NUMBER, to digits.
// An insertion that does not fit is cut to what fits; one where nothing fits is
// refused, so typing at the limit does nothing, as in the ANSI edit control.
class LimitValidator : public QValidator {
 public:
  LimitValidator(QLineEdit* edit, AfxWindow* record, bool digits)
      : QValidator(edit), m_record(record), m_digits(digits), m_last(edit->text()) {
    // The edit reports its new text while validating; the old one is kept here.
    QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { m_last = t; });
  }

  State validate(QString& input, int& pos) const override {
    // Texts set in code are taken whole, as WM_SETTEXT takes them.
    if (m_record->settingText)
      return Acceptable;
    if (m_digits) {
      for (QChar c : input) {
        if (!c.isDigit())
          return Invalid;
      }
    }
    const int limit = m_record->textLimit;
    if (limit <= 0 || GbkLen(input) <= limit)
      return Acceptable;
    const QString& old = m_last;
    // The inserted part is what lies between the common prefix and suffix.
    int prefix = 0;
    while (prefix < old.size() && prefix < input.size() && old[prefix] == input[prefix])
      ++prefix;
    int suffix = 0;
    while (suffix < old.size() - prefix && suffix < input.size() - prefix &&
           old[old.size() - 1 - suffix] == input[input.size() - 1 - suffix])
      ++suffix;
    const QString head = input.left(prefix);
    const QString tail = input.right(suffix);
    QString inserted = input.mid(prefix, input.size() - prefix - suffix);
    const int room = limit - GbkLen(head) - GbkLen(tail);
    if (room <= 0)
      return Invalid;
    while (!inserted.isEmpty() && GbkLen(inserted) > room)
      inserted.chop(inserted.back().isLowSurrogate() && inserted.size() > 1 ? 2 : 1);
    if (inserted.isEmpty())
      return Invalid;
    input = head + inserted + tail;
    pos = prefix + static_cast<int>(inserted.size());
    return Acceptable;
  }

 private:
  AfxWindow* m_record;
  bool m_digits;
  QString m_last;
};

// One field of an IP address: up to three digits of at most 255.
class ByteValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    if (input.size() > 3)
      return Invalid;
    for (QChar c : input) {
      if (!c.isDigit())
        return Invalid;
    }
    return input.isEmpty() || input.toInt() <= 255 ? Acceptable : Invalid;
  }
};

// The combo box of the layer: tells its parent when the list drops down and
// closes, and keeps typing in the edit part while the list is down.
class ComboWidget : public QComboBox {
 public:
  explicit ComboWidget(QWidget* parent) : QComboBox(parent) {}

  AfxWindow* record = nullptr;
  bool popupOpen = false;
  bool closing = false;   // between hiding the list and the close-up
  bool accepted = false;  // an item was picked from the list

  void showPopup() override {
    if (popupOpen)
      return;
    accepted = false;
    AfxNotifyParent(record, CBN_DROPDOWN);
    popupOpen = true;
    QComboBox::showPopup();
    if (isEditable() && view())
      view()->installEventFilter(&m_forward);
  }

  void hidePopup() override {
    const bool wasOpen = popupOpen;
    popupOpen = false;
    QComboBox::hidePopup();
    if (!wasOpen)
      return;
    closing = true;
    // Qt reports the picked item after this returns; the close-up follows it.
    HWND h = record ? record->hwnd : nullptr;
    AfxPostCall([h] {
      AfxWindow* w = AfxWindow::FromHandle(h);
      if (!w)
        return;
      auto* self = static_cast<ComboWidget*>(w->widget);
      const bool picked = self->accepted;
      self->accepted = false;
      self->closing = false;
      if (!picked)
        AfxNotifyParent(w, CBN_SELENDCANCEL);
      AfxNotifyParent(w, CBN_CLOSEUP);
      if (picked && AfxWindow::FromHandle(h))
        AfxNotifyParent(w, CBN_SELCHANGE);
    });
  }

 private:
  class Forward : public QObject {
   public:
    explicit Forward(ComboWidget* c) : m_combo(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() != QEvent::KeyPress || !m_combo->lineEdit())
        return false;
      auto* ke = static_cast<QKeyEvent*>(e);
      switch (ke->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_F4:
          return false;
        default:
          break;
      }
      QKeyEvent copy(ke->type(), ke->key(), ke->modifiers(), ke->text(), ke->isAutoRepeat(), ke->count());
      QCoreApplication::sendEvent(m_combo->lineEdit(), &copy);
      return true;
    }

   private:
    ComboWidget* m_combo;
  };
  Forward m_forward{this};
};

// Four fields of 0..255 separated by dots; '.' or a third digit moves on.
class IpWidget : public QFrame {
 public:
  explicit IpWidget(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 1, 2, 1);
    lay->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
      auto* e = new QLineEdit(this);
      e->setFrame(false);
      e->setMaxLength(3);
      e->setAlignment(Qt::AlignCenter);
      e->setValidator(new ByteValidator(e));
      e->installEventFilter(&m_keys);
      QFontMetrics fm(e->font());
      e->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("0000")));
      fields[i] = e;
      lay->addWidget(e);
      if (i < 3)
        lay->addWidget(new QLabel(QStringLiteral("."), this));
      QObject::connect(e, &QLineEdit::textEdited, this, [this, i](const QString& t) {
        if (t.size() == 3 && i < 3) {
          fields[i + 1]->setFocus();
          fields[i + 1]->selectAll();
        }
      });
    }
    setFocusProxy(fields[0]);
  }
  QLineEdit* fields[4] = {};

 private:
  class Keys : public QObject {
   public:
    explicit Keys(IpWidget* w) : m_w(w) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() != QEvent::KeyPress)
        return false;
      auto* ke = static_cast<QKeyEvent*>(e);
      if (ke->text() != QStringLiteral("."))
        return false;
      for (int i = 0; i < 3; ++i) {
        if (o == m_w->fields[i] && !m_w->fields[i]->text().isEmpty()) {
          m_w->fields[i + 1]->setFocus();
          m_w->fields[i + 1]->selectAll();
        }
      }
      return true;
    }

   private:
    IpWidget* m_w;
  };
  Keys m_keys{this};
};

// Focus notifications of edits and combos.
class FocusWatch : public QObject {
 public:
  FocusWatch(QObject* parent, HWND h, int in, int out) : QObject(parent), m_hwnd(h), m_in(in), m_out(out) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
      AfxWindow* w = AfxWindow::FromHandle(m_hwnd);
      if (w)
        AfxNotifyParent(w, e->type() == QEvent::FocusIn ? m_in : m_out);
    }
    return false;
  }

 private:
  HWND m_hwnd;
  int m_in;
  int m_out;
};

// Index at which a sorted list takes a text: after every item that sorts before
// it or equal to it, comparing as the ANSI controls did.
int SortedIndex(const QStringList& items, const QString& text) {
  const std::string key = Utf8ToGbk(text.toStdString());
  int i = 0;
  for (; i < items.size(); ++i) {
    if (GbkCompareNoCase(Utf8ToGbk(items[i].toStdString()), key) > 0)
      break;
  }
  return i;
}

// Search as CB_FINDSTRING / CB_FINDSTRINGEXACT do: after nStartAfter, wrapping
// round, without regard to ASCII case.
int FindIn(const QStringList& items, int startAfter, const QString& text, bool exact) {
  const int n = static_cast<int>(items.size());
  if (n == 0)
    return CB_ERR;
  const std::string key = Utf8ToGbk(text.toStdString());
  int start = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
  for (int k = 0; k < n; ++k) {
    int i = (start + k) % n;
    std::string item = Utf8ToGbk(items[i].toStdString());
    if (exact ? GbkCompareNoCase(item, key) == 0
              : item.size() >= key.size() && GbkCompareNoCase(item.substr(0, key.size()), key) == 0)
      return i;
  }
  return CB_ERR;
}

QStringList ComboItems(QComboBox* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i)
    l << c->itemText(i);
  return l;
}

QStringList ListItems(QListWidget* l) {
  QStringList out;
  for (int i = 0; i < l->count(); ++i)
    out << l->item(i)->text();
  return out;
}

QDateTime ToQt(const SYSTEMTIME& st) {
  return QDateTime(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds));
}

void FromQt(const QDateTime& dt, SYSTEMTIME* st) {
  QDate d = dt.date();
  QTime t = dt.time();
  st->wYear = static_cast<WORD>(d.year());
  st->wMonth = static_cast<WORD>(d.month());
  st->wDayOfWeek = static_cast<WORD>(d.dayOfWeek() % 7);
  st->wDay = static_cast<WORD>(d.day());
  st->wHour = static_cast<WORD>(t.hour());
  st->wMinute = static_cast<WORD>(t.minute());
  st->wSecond = static_cast<WORD>(t.second());
  st->wMilliseconds = static_cast<WORD>(t.msec());
}

void SetChecked(AfxWindow* w, QAbstractButton* b, bool on) {
  w->suppressNotify = true;
  if (!on && b->isChecked() && w->radioGroup && w->radioGroup->exclusive()) {
    // An exclusive group keeps one button checked; code may clear them all.
    w->radioGroup->setExclusive(false);
    b->setChecked(false);
    w->radioGroup->setExclusive(true);
  } else {
    b->setChecked(on);
  }
  w->suppressNotify = false;
}

HICON IconProperty(QObject* o) {
  return reinterpret_cast<HICON>(o->property(kIconProperty).value<quintptr>());
}

HICON SetIconOn(QWidget* w, HICON icon) {
  HICON old = IconProperty(w);
  w->setProperty(kIconProperty, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(icon)));
  QIcon q = AfxIconOf(icon);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setIcon(q);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    const int side = QFontMetrics(l->font()).height() * 2;
    l->setPixmap(q.pixmap(std::max(side, 32), std::max(side, 32)));
  }
  return old;
}

// ---- per-kind message handling ----

LRESULT TextProc(AfxWindow* w, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  QWidget* wid = w->widget;
  QString text;
  bool readable = true;
  switch (w->kind) {
    case AfxKind::Static:
    case AfxKind::Line:
    case AfxKind::Icon:
      text = static_cast<QLabel*>(wid)->text();
      if (message == WM_SETTEXT) {
        static_cast<QLabel*>(wid)->setText((w->style & SS_NOPREFIX) ? Qs(lParam) : StripMnemonic(Qs(lParam)));
        return TRUE;
      }
      break;
    case AfxKind::Button:
    case AfxKind::DefButton:
    case AfxKind::Check:
    case AfxKind::Radio:
      text = static_cast<QAbstractButton*>(wid)->text();
      if (message == WM_SETTEXT) {
        static_cast<QAbstractButton*>(wid)->setText(Qs(lParam));
        return TRUE;
      }
      break;
    case AfxKind::GroupBox:
      text = static_cast<QGroupBox*>(wid)->title();
      if (message == WM_SETTEXT) {
        static_cast<QGroupBox*>(wid)->setTitle(Qs(lParam));
        return TRUE;
      }
      break;
    case AfxKind::Edit:
      text = static_cast<QLineEdit*>(wid)->text();
      if (message == WM_SETTEXT) {
        w->settingText = true;
        static_cast<QLineEdit*>(wid)->setText(Qs(lParam));
        w->settingText = false;
        return TRUE;
      }
      break;
    case AfxKind::MultiEdit:
      text = static_cast<QPlainTextEdit*>(wid)->toPlainText();
      if (message == WM_SETTEXT) {
        QString t = Qs(lParam);
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        static_cast<QPlainTextEdit*>(wid)->setPlainText(t);
        return TRUE;
      }
      // The control's text has Windows line ends.
      text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
      break;
    case AfxKind::ComboEdit:
      text = static_cast<QComboBox*>(wid)->currentText();
      if (message == WM_SETTEXT) {
        w->settingText = true;
        static_cast<QComboBox*>(wid)->setEditText(Qs(lParam));
        w->settingText = false;
        return TRUE;
      }
      break;
    case AfxKind::ComboDropList: {
      auto* c = static_cast<QComboBox*>(wid);
      text = c->currentText();
      if (message == WM_SETTEXT) {
        int i = FindIn(ComboItems(c), -1, Qs(lParam), true);
        if (i == CB_ERR)
          return CB_ERR;
        c->setCurrentIndex(i);
        return TRUE;
      }
      break;
    }
    case AfxKind::IpAddress: {
      auto* ip = static_cast<IpWidget*>(wid);
      QStringList parts;
      for (QLineEdit* f : ip->fields)
        parts << f->text();
      text = parts.join(u'.');
      if (message == WM_SETTEXT) {
        QStringList in = Qs(lParam).split(u'.');
        for (int i = 0; i < 4; ++i)
          ip->fields[i]->setText(i < in.size() ? in[i].trimmed() : QString());
        AfxNotifyParent(w, EN_CHANGE);
        return TRUE;
      }
      break;
    }
    case AfxKind::DateTime:
      text = static_cast<QDateTimeEdit*>(wid)->text();
      if (message == WM_SETTEXT)
        return FALSE;
      break;
    default:
      readable = false;
      break;
  }
  if (!readable) {
    *handled = false;
    return 0;
  }
  if (message == WM_GETTEXTLENGTH)
    return text.toUtf8().size();
  return CopyOut(text, wParam, lParam);
}

LRESULT ButtonProc(AfxWindow* w, UINT message, WPARAM wParam, LPARAM, bool* handled) {
  auto* b = qobject_cast<QAbstractButton*>(w->widget);
  if (!b) {
    *handled = false;
    return 0;
  }
  switch (message) {
    case BM_GETCHECK:
      return b->isCheckable() && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      if (b->isCheckable())
        SetChecked(w, b, wParam == BST_CHECKED || wParam == BST_INDETERMINATE);
      return 0;
    case BM_CLICK:
      b->click();
      return 0;
    default:
      *handled = false;
      return 0;
  }
}

LRESULT EditProc(AfxWindow* w, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  if (w->kind == AfxKind::MultiEdit) {
    auto* e = static_cast<QPlainTextEdit*>(w->widget);
    switch (message) {
      case EM_SETSEL: {
        QTextCursor c = e->textCursor();
        const int len = static_cast<int>(e->toPlainText().size());
        int start = static_cast<int>(wParam);
        int end = static_cast<int>(lParam);
        if (start < 0) {
          c.clearSelection();
        } else {
          if (end < 0 || end > len)
            end = len;
          c.setPosition(std::min(start, len));
          c.setPosition(end, QTextCursor::KeepAnchor);
        }
        e->setTextCursor(c);
        return 0;
      }
      case EM_GETSEL: {
        QTextCursor c = e->textCursor();
        return MAKELONG(static_cast<WORD>(c.selectionStart()), static_cast<WORD>(c.selectionEnd()));
      }
      case EM_REPLACESEL:
        e->textCursor().insertText(Qs(lParam));
        return 0;
      case EM_LIMITTEXT:
        w->textLimit = static_cast<int>(wParam);
        return 0;
      case EM_GETLIMITTEXT:
        return w->textLimit > 0 ? w->textLimit : 0x7FFFFFFE;
      case EM_SETREADONLY:
        e->setReadOnly(wParam != 0);
        return TRUE;
      default:
        *handled = false;
        return 0;
    }
  }
  auto* e = static_cast<QLineEdit*>(w->widget);
  switch (message) {
    case EM_SETSEL: {
      const int len = static_cast<int>(e->text().size());
      int start = static_cast<int>(wParam);
      int end = static_cast<int>(lParam);
      if (start < 0) {
        e->deselect();
        return 0;
      }
      if (end < 0 || end > len)
        end = len;
      start = std::min(start, len);
      if (end < start)
        std::swap(start, end);
      e->setSelection(start, end - start);
      return 0;
    }
    case EM_GETSEL: {
      int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
      int end = e->hasSelectedText() ? e->selectionEnd() : e->cursorPosition();
      return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case EM_REPLACESEL:
      e->insert(Qs(lParam));
      return 0;
    case EM_LIMITTEXT:
      w->textLimit = static_cast<int>(wParam);
      return 0;
    case EM_GETLIMITTEXT:
      return w->textLimit > 0 ? w->textLimit : 0x7FFFFFFE;
    case EM_SETREADONLY:
      e->setReadOnly(wParam != 0);
      return TRUE;
    default:
      *handled = false;
      return 0;
  }
}

LRESULT ComboProc(AfxWindow* w, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  auto* c = static_cast<ComboWidget*>(w->widget);
  const bool sorted = (w->style & CBS_SORT) != 0;
  struct Quiet {
    explicit Quiet(AfxWindow* a) : w(a) { w->suppressNotify = true; }
    ~Quiet() { w->suppressNotify = false; }
    AfxWindow* w;
  };
  // Code that changes the items keeps the typed text of an editable combo, and a
  // combo without a selection keeps none (Qt would select the first item).
  auto keepEditText = [c, w](auto&& change) {
    const QString text = c->isEditable() ? c->currentText() : QString();
    const int before = c->currentIndex();
    const bool blocked = c->blockSignals(true);
    w->settingText = true;
    change();
    if (before < 0)
      c->setCurrentIndex(-1);
    if (c->isEditable())
      c->setEditText(text);
    w->settingText = false;
    c->blockSignals(blocked);
  };
  switch (message) {
    case CB_ADDSTRING: {
      int at = sorted ? SortedIndex(ComboItems(c), Qs(lParam)) : c->count();
      keepEditText([&] { c->insertItem(at, Qs(lParam), QVariant::fromValue<qulonglong>(0)); });
      return at;
    }
    case CB_INSERTSTRING: {
      int at = static_cast<int>(wParam);
      if (at < 0 || at > c->count())
        at = c->count();
      keepEditText([&] { c->insertItem(at, Qs(lParam), QVariant::fromValue<qulonglong>(0)); });
      return at;
    }
    case CB_DELETESTRING: {
      int i = static_cast<int>(wParam);
      if (i < 0 || i >= c->count())
        return CB_ERR;
      const bool wasCurrent = i == c->currentIndex();
      keepEditText([&] {
        c->removeItem(i);
        if (wasCurrent)
          c->setCurrentIndex(-1);
      });
      return c->count();
    }
    case CB_RESETCONTENT: {
      // Empties the list and the edit part.
      const bool blocked = c->blockSignals(true);
      c->clear();
      c->setCurrentIndex(-1);
      if (c->isEditable())
        c->setEditText(QString());
      c->blockSignals(blocked);
      return 0;
    }
    case CB_GETCOUNT:
      return c->count();
    case CB_GETCURSEL:
      return c->currentIndex() < 0 ? CB_ERR : c->currentIndex();
    case CB_SETCURSEL: {
      int i = static_cast<int>(wParam);
      Quiet q(w);
      const bool blocked = c->blockSignals(true);
      if (i < 0 || i >= c->count()) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
          c->setEditText(QString());
        c->blockSignals(blocked);
        return CB_ERR;
      }
      c->setCurrentIndex(i);
      c->blockSignals(blocked);
      return i;
    }
    case CB_GETLBTEXT: {
      int i = static_cast<int>(wParam);
      if (i < 0 || i >= c->count())
        return CB_ERR;
      // Callers size the buffer from CB_GETLBTEXTLEN.
      QByteArray t = c->itemText(i).toUtf8();
      auto* buf = reinterpret_cast<char*>(lParam);
      if (!buf)
        return CB_ERR;
      std::memcpy(buf, t.constData(), static_cast<size_t>(t.size()));
      buf[t.size()] = '\0';
      return t.size();
    }
    case CB_GETLBTEXTLEN: {
      int i = static_cast<int>(wParam);
      if (i < 0 || i >= c->count())
        return CB_ERR;
      return c->itemText(i).toUtf8().size();
    }
    case CB_SETITEMDATA: {
      int i = static_cast<int>(wParam);
      if (i < 0 || i >= c->count())
        return CB_ERR;
      c->setItemData(i, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)));
      return TRUE;
    }
    case CB_GETITEMDATA: {
      int i = static_cast<int>(wParam);
      if (i < 0 || i >= c->count())
        return CB_ERR;
      return static_cast<LRESULT>(c->itemData(i).value<qulonglong>());
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      return FindIn(ComboItems(c), static_cast<int>(wParam), Qs(lParam), message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      int i = FindIn(ComboItems(c), static_cast<int>(wParam), Qs(lParam), false);
      if (i != CB_ERR) {
        const bool blocked = c->blockSignals(true);
        c->setCurrentIndex(i);
        c->blockSignals(blocked);
      }
      return i;
    }
    case CB_SHOWDROPDOWN:
      if (wParam)
        c->showPopup();
      else
        c->hidePopup();
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return c->popupOpen ? TRUE : FALSE;
    case CB_SETEDITSEL: {
      if (!c->lineEdit())
        return CB_ERR;
      QLineEdit* e = c->lineEdit();
      const int len = static_cast<int>(e->text().size());
      int start = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
      int end = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
      if (start < 0) {
        e->deselect();
        return TRUE;
      }
      if (end < 0 || end > len)
        end = len;
      start = std::min(start, len);
      e->setSelection(start, end - start);
      return TRUE;
    }
    case CB_GETEDITSEL: {
      if (!c->lineEdit())
        return CB_ERR;
      QLineEdit* e = c->lineEdit();
      int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
      int end = e->hasSelectedText() ? e->selectionEnd() : e->cursorPosition();
      return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case CB_LIMITTEXT:
      w->textLimit = static_cast<int>(wParam);
      return TRUE;
    default:
      *handled = false;
      return 0;
  }
}

LRESULT ListProc(AfxWindow* w, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  auto* l = static_cast<QListWidget*>(w->widget);
  const int n = l->count();
  const int i = static_cast<int>(wParam);
  struct Quiet {
    explicit Quiet(AfxWindow* a) : w(a) { w->suppressNotify = true; }
    ~Quiet() { w->suppressNotify = false; }
    AfxWindow* w;
  } quiet(w);
  auto newItem = [](const QString& text) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
    return item;
  };
  switch (message) {
    case LB_ADDSTRING: {
      int at = (w->style & LBS_SORT) ? SortedIndex(ListItems(l), Qs(lParam)) : n;
      l->insertItem(at, newItem(Qs(lParam)));
      return at;
    }
    case LB_INSERTSTRING: {
      int at = i < 0 || i > n ? n : i;
      l->insertItem(at, newItem(Qs(lParam)));
      return at;
    }
    case LB_DELETESTRING:
      if (i < 0 || i >= n)
        return LB_ERR;
      delete l->takeItem(i);
      return l->count();
    case LB_RESETCONTENT:
      l->clear();
      return 0;
    case LB_GETCOUNT:
      return n;
    case LB_GETCURSEL:
      return l->currentRow() < 0 || (l->selectionMode() != QAbstractItemView::NoSelection &&
                                     !(l->currentItem() && l->currentItem()->isSelected()))
                 ? LB_ERR
                 : l->currentRow();
    case LB_SETCURSEL:
      if (i < 0 || i >= n) {
        l->setCurrentRow(-1);
        l->clearSelection();
        return i == -1 ? 0 : LB_ERR;
      }
      l->setCurrentRow(i);
      return i;
    case LB_GETTEXT: {
      if (i < 0 || i >= n)
        return LB_ERR;
      QByteArray t = l->item(i)->text().toUtf8();
      auto* buf = reinterpret_cast<char*>(lParam);
      if (!buf)
        return LB_ERR;
      std::memcpy(buf, t.constData(), static_cast<size_t>(t.size()));
      buf[t.size()] = '\0';
      return t.size();
    }
    case LB_GETTEXTLEN:
      if (i < 0 || i >= n)
        return LB_ERR;
      return l->item(i)->text().toUtf8().size();
    case LB_SETITEMDATA:
      if (i < 0 || i >= n)
        return LB_ERR;
      l->item(i)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)));
      return TRUE;
    case LB_GETITEMDATA:
      if (i < 0 || i >= n)
        return LB_ERR;
      return static_cast<LRESULT>(l->item(i)->data(Qt::UserRole).value<qulonglong>());
    case LB_GETSEL:
      if (i < 0 || i >= n)
        return LB_ERR;
      return l->item(i)->isSelected() ? 1 : 0;
    case LB_SETSEL: {
      // wParam: select or not; lParam: the item, -1 for all.
      int item = static_cast<int>(lParam);
      for (int k = 0; k < n; ++k) {
        if (item == -1 || k == item)
          l->item(k)->setSelected(wParam != 0);
      }
      return item >= n ? LB_ERR : 0;
    }
    case LB_GETSELCOUNT:
      return static_cast<LRESULT>(l->selectedItems().size());
    case LB_FINDSTRINGEXACT:
      return FindIn(ListItems(l), i, Qs(lParam), true);
    default:
      *handled = false;
      return 0;
  }
}

LRESULT IpProc(AfxWindow* w, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  auto* ip = static_cast<IpWidget*>(w->widget);
  switch (message) {
    case IPM_CLEARADDRESS:
      for (QLineEdit* f : ip->fields)
        f->clear();
      return 0;
    case IPM_SETADDRESS: {
      const auto a = static_cast<DWORD>(lParam);
      for (int i = 0; i < 4; ++i)
        ip->fields[i]->setText(QString::number((a >> (24 - 8 * i)) & 0xFF));
      return TRUE;
    }
    case IPM_GETADDRESS: {
      DWORD a = 0;
      int filled = 0;
      for (int i = 0; i < 4; ++i) {
        QString t = ip->fields[i]->text();
        if (!t.isEmpty()) {
          ++filled;
          a |= static_cast<DWORD>(std::min(t.toInt(), 255)) << (24 - 8 * i);
        }
      }
      if (auto* out = reinterpret_cast<DWORD*>(lParam))
        *out = a;
      return filled;
    }
    case IPM_SETFOCUS:
      if (wParam < 4)
        ip->fields[wParam]->setFocus();
      return 0;
    case IPM_ISBLANK:
      return std::all_of(std::begin(ip->fields), std::end(ip->fields), [](QLineEdit* f) { return f->text().isEmpty(); })
                 ? TRUE
                 : FALSE;
    default:
      *handled = false;
      return 0;
  }
}

LRESULT DateProc(AfxWindow* w, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  auto* d = static_cast<QDateTimeEdit*>(w->widget);
  switch (message) {
    case DTM_GETSYSTEMTIME: {
      auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
      if (!st)
        return GDT_NONE;
      FromQt(d->dateTime(), st);
      return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME: {
      auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
      if (!st || wParam != GDT_VALID)
        return FALSE;
      QDateTime dt = ToQt(*st);
      if (!dt.isValid())
        return FALSE;
      d->setDateTime(dt);
      return TRUE;
    }
    case DTM_SETFORMAT: {
      const auto* format = reinterpret_cast<const char*>(lParam);
      if (!format)
        return FALSE;
      d->setDisplayFormat(QString::fromUtf8(format));
      return TRUE;
    }
    case DTM_SETRANGE: {
      auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
      if (!range)
        return FALSE;
      if (wParam & GDTR_MIN)
        d->setMinimumDateTime(ToQt(range[0]));
      if (wParam & GDTR_MAX)
        d->setMaximumDateTime(ToQt(range[1]));
      return TRUE;
    }
    default:
      *handled = false;
      return 0;
  }
}

AfxKind KindOf(const DlgItem& it) {
  switch (it.kind) {
    case DlgKind::Static:
      return AfxKind::Static;
    case DlgKind::Icon:
      return AfxKind::Icon;
    case DlgKind::EtchedLine:
      return AfxKind::Line;
    case DlgKind::Button:
      return AfxKind::Button;
    case DlgKind::DefButton:
      return AfxKind::DefButton;
    case DlgKind::Check:
      return AfxKind::Check;
    case DlgKind::Radio:
      return AfxKind::Radio;
    case DlgKind::GroupBox:
      return AfxKind::GroupBox;
    case DlgKind::Edit:
      return (it.style & ES_MULTILINE) ? AfxKind::MultiEdit : AfxKind::Edit;
    case DlgKind::Combo:
      return (it.style & 0x3) == CBS_DROPDOWN || (it.style & 0x3) == CBS_SIMPLE ? AfxKind::ComboEdit
                                                                                : AfxKind::ComboDropList;
    case DlgKind::ListBox:
      return AfxKind::ListBox;
    case DlgKind::IpAddress:
      return AfxKind::IpAddress;
    case DlgKind::DatePicker:
      return AfxKind::DateTime;
    default:
      return AfxKind::Window;
  }
}

CWnd* NewWrapper(AfxKind k) {
  switch (k) {
    case AfxKind::Static:
    case AfxKind::Icon:
    case AfxKind::Line:
      return new CStatic;
    case AfxKind::Button:
    case AfxKind::DefButton:
    case AfxKind::Check:
    case AfxKind::Radio:
    case AfxKind::GroupBox:
      return new CButton;
    case AfxKind::Edit:
    case AfxKind::MultiEdit:
      return new CEdit;
    case AfxKind::ComboDropList:
    case AfxKind::ComboEdit:
      return new CComboBox;
    case AfxKind::ListBox:
      return new CListBox;
    case AfxKind::IpAddress:
      return new CIPAddressCtrl;
    case AfxKind::DateTime:
      return new CDateTimeCtrl;
    default:
      return new CWnd;
  }
}

DWORD ButtonStyleOf(DlgKind k) {
  switch (k) {
    case DlgKind::DefButton:
      return BS_DEFPUSHBUTTON;
    case DlgKind::Check:
      return BS_AUTOCHECKBOX;
    case DlgKind::Radio:
      return BS_AUTORADIOBUTTON;
    case DlgKind::GroupBox:
      return BS_GROUPBOX;
    default:
      return BS_PUSHBUTTON;
  }
}

}  // namespace

LRESULT AfxControlProc(AfxWindow* w, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  if (message == WM_SETTEXT || message == WM_GETTEXT || message == WM_GETTEXTLENGTH) {
    LRESULT r = TextProc(w, message, wParam, lParam, handled);
    if (*handled)
      return r;
    return 0;
  }
  switch (w->kind) {
    case AfxKind::Static:
    case AfxKind::Icon:
      if (message == STM_SETICON)
        return reinterpret_cast<LRESULT>(SetIconOn(w->widget, reinterpret_cast<HICON>(wParam)));
      if (message == STM_GETICON)
        return reinterpret_cast<LRESULT>(IconProperty(w->widget));
      if (message == WM_LBUTTONUP && (w->style & SS_NOTIFY)) {
        AfxNotifyParent(w, STN_CLICKED);
        return 0;
      }
      break;
    case AfxKind::Button:
    case AfxKind::DefButton:
    case AfxKind::Check:
    case AfxKind::Radio:
      if (message == BM_SETIMAGE && wParam == IMAGE_ICON)
        return reinterpret_cast<LRESULT>(SetIconOn(w->widget, reinterpret_cast<HICON>(lParam)));
      if (message == BM_GETIMAGE)
        return reinterpret_cast<LRESULT>(IconProperty(w->widget));
      return ButtonProc(w, message, wParam, lParam, handled);
    case AfxKind::Edit:
    case AfxKind::MultiEdit:
      return EditProc(w, message, wParam, lParam, handled);
    case AfxKind::ComboDropList:
    case AfxKind::ComboEdit:
      return ComboProc(w, message, wParam, lParam, handled);
    case AfxKind::ListBox:
      return ListProc(w, message, wParam, lParam, handled);
    case AfxKind::IpAddress:
      return IpProc(w, message, wParam, lParam, handled);
    case AfxKind::DateTime:
      return DateProc(w, message, wParam, lParam, handled);
    default:
      break;
  }
  *handled = false;
  return 0;
}

AfxDialogBase AfxDialogBaseUnits(const QFont& font) {
  QFontMetrics fm(font);
  const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return AfxDialogBase{std::max(1, (width / 26 + 1) / 2), std::max(1, fm.height())};
}

int AfxDluToPixelsX(const AfxDialogBase& base, int dlu) {
  return (dlu * base.cx + 2) / 4;
}
int AfxDluToPixelsY(const AfxDialogBase& base, int dlu) {
  return (dlu * base.cy + 4) / 8;
}

QWidget* AfxCreateControl(const DlgItem& it, QWidget* parent, CWnd* notifyParent, CWnd* owner, AfxWindow** record) {
  const AfxKind kind = KindOf(it);
  const QString text = QString::fromStdString(it.text);
  DWORD style = it.style;
  QWidget* widget = nullptr;
  switch (kind) {
    case AfxKind::Static: {
      auto* l = new QLabel(parent);
      l->setTextFormat(Qt::PlainText);
      l->setText((style & SS_NOPREFIX) ? text : StripMnemonic(text));
      if ((style & 0x3) == SS_CENTER)
        l->setAlignment(Qt::AlignCenter);
      else if ((style & 0x3) == SS_RIGHT)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      else
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      if (it.height > 0 || it.width > 0)
        l->setWordWrap(true);
      widget = l;
      break;
    }
    case AfxKind::Icon: {
      auto* l = new QLabel(parent);
      l->setAlignment(Qt::AlignCenter);
      widget = l;
      break;
    }
    case AfxKind::Line: {
      auto* f = new QLabel(parent);
      f->setFrameShape(QFrame::HLine);
      f->setFrameShadow(QFrame::Sunken);
      widget = f;
      break;
    }
    case AfxKind::Button:
    case AfxKind::DefButton: {
      auto* b = new QPushButton(text, parent);
      if (kind == AfxKind::DefButton)
        b->setDefault(true);
      widget = b;
      style = (style & ~BS_TYPEMASK) | ButtonStyleOf(it.kind);
      break;
    }
    case AfxKind::Check:
      widget = new QCheckBox(text, parent);
      style = (style & ~BS_TYPEMASK) | ButtonStyleOf(it.kind);
      break;
    case AfxKind::Radio: {
      auto* r = new QRadioButton(text, parent);
      r->setAutoExclusive(false);
      widget = r;
      style = (style & ~BS_TYPEMASK) | ButtonStyleOf(it.kind);
      break;
    }
    case AfxKind::GroupBox:
      widget = new QGroupBox(text, parent);
      style = (style & ~BS_TYPEMASK) | BS_GROUPBOX;
      break;
    case AfxKind::Edit: {
      auto* e = new QLineEdit(parent);
      if (style & ES_PASSWORD)
        e->setEchoMode(QLineEdit::Password);
      if (style & ES_READONLY)
        e->setReadOnly(true);
      if (style & ES_CENTER)
        e->setAlignment(Qt::AlignCenter);
      else if (style & ES_RIGHT)
        e->setAlignment(Qt::AlignRight);
      e->setText(text);
      widget = e;
      break;
    }
    case AfxKind::MultiEdit: {
      auto* e = new QPlainTextEdit(parent);
      e->setReadOnly(style & ES_READONLY);
      e->setPlainText(text);
      e->setTabChangesFocus(true);
      widget = e;
      break;
    }
    case AfxKind::ComboDropList:
    case AfxKind::ComboEdit: {
      auto* c = new ComboWidget(parent);
      c->setEditable(kind == AfxKind::ComboEdit);
      c->setInsertPolicy(QComboBox::NoInsert);
      c->setMaxVisibleItems(12);
      if (c->isEditable()) {
        c->setCompleter(nullptr);
        c->setEditText(text);
      }
      widget = c;
      break;
    }
    case AfxKind::ListBox: {
      auto* l = new QListWidget(parent);
      if (style & LBS_NOSEL)
        l->setSelectionMode(QAbstractItemView::NoSelection);
      else if (style & LBS_EXTENDEDSEL)
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
      else if (style & LBS_MULTIPLESEL)
        l->setSelectionMode(QAbstractItemView::MultiSelection);
      else
        l->setSelectionMode(QAbstractItemView::SingleSelection);
      widget = l;
      break;
    }
    case AfxKind::IpAddress:
      widget = new IpWidget(parent);
      break;
    case AfxKind::DateTime: {
      auto* d = new QDateTimeEdit(parent);
      if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) {
        d->setDisplayFormat(QStringLiteral("HH:mm:ss"));
      } else {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(!(style & DTS_UPDOWN));
      }
      d->setDateTime(QDateTime::currentDateTime());
      widget = d;
      break;
    }
    default:
      widget = new QWidget(parent);
      break;
  }

  auto* rec = new AfxWindow(widget, kind, it.id, notifyParent ? notifyParent->GetSafeHwnd() : nullptr, style);
  rec->textLimit = it.limit;
  if (owner) {
    rec->AttachOwner(owner);
  } else {
    CWnd* wrapper = NewWrapper(kind);
    rec->defaultWnd = wrapper;
    rec->Attach(wrapper);
  }
  if (record)
    *record = rec;

  const HWND h = rec->hwnd;
  auto notify = [h](int code) {
    if (AfxWindow* w = AfxWindow::FromHandle(h))
      AfxNotifyParent(w, code);
  };
  switch (kind) {
    case AfxKind::Button:
    case AfxKind::DefButton:
    case AfxKind::Check:
    case AfxKind::Radio:
      QObject::connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, rec,
                       [notify] { notify(BN_CLICKED); });
      if ((style & BS_ICON) && it.icon)
        SetIconOn(widget, AfxLoadIcon(it.icon));
      break;
    case AfxKind::Icon:
      SetIconOn(widget, AfxLoadIcon(it.icon));
      break;
    case AfxKind::Edit: {
      auto* e = static_cast<QLineEdit*>(widget);
      e->setValidator(new LimitValidator(e, rec, (style & ES_NUMBER) != 0));
      QObject::connect(e, &QLineEdit::textChanged, rec, [notify] { notify(EN_CHANGE); });
      widget->installEventFilter(new FocusWatch(rec, h, EN_SETFOCUS, EN_KILLFOCUS));
      break;
    }
    case AfxKind::MultiEdit: {
      auto* e = static_cast<QPlainTextEdit*>(widget);
      QObject::connect(e, &QPlainTextEdit::textChanged, rec, [notify, e, h] {
        AfxWindow* w = AfxWindow::FromHandle(h);
        if (w && w->textLimit > 0 && GbkLen(e->toPlainText()) > w->textLimit) {
          // Over the limit: drop what was just typed at the cursor.
          QTextCursor c = e->textCursor();
          while (GbkLen(e->toPlainText()) > w->textLimit && c.position() > 0)
            c.deletePreviousChar();
          return;
        }
        notify(EN_CHANGE);
      });
      widget->installEventFilter(new FocusWatch(rec, h, EN_SETFOCUS, EN_KILLFOCUS));
      break;
    }
    case AfxKind::ComboDropList:
    case AfxKind::ComboEdit: {
      auto* c = static_cast<ComboWidget*>(widget);
      c->record = rec;
      QObject::connect(c, &QComboBox::activated, rec, [c, notify](int) {
        if (c->closing) {
          // Picked from the dropped list: the close-up then sends CBN_CLOSEUP
          // and CBN_SELCHANGE.
          c->accepted = true;
          notify(CBN_SELENDOK);
          return;
        }
        notify(CBN_SELCHANGE);
      });
      if (QLineEdit* e = c->lineEdit()) {
        e->setValidator(new LimitValidator(e, rec, false));
        QObject::connect(e, &QLineEdit::textEdited, rec, [notify] {
          notify(CBN_EDITUPDATE);
          notify(CBN_EDITCHANGE);
        });
      }
      widget->installEventFilter(new FocusWatch(rec, h, CBN_SETFOCUS, CBN_KILLFOCUS));
      break;
    }
    case AfxKind::ListBox: {
      auto* l = static_cast<QListWidget*>(widget);
      QObject::connect(l, &QListWidget::itemSelectionChanged, rec, [notify] { notify(LBN_SELCHANGE); });
      QObject::connect(l, &QListWidget::itemDoubleClicked, rec, [notify] { notify(LBN_DBLCLK); });
      break;
    }
    case AfxKind::IpAddress: {
      auto* ip = static_cast<IpWidget*>(widget);
      for (QLineEdit* f : ip->fields)
        QObject::connect(f, &QLineEdit::textChanged, rec, [notify] { notify(EN_CHANGE); });
      break;
    }
    default:
      break;
  }
  if (it.width > 0 || it.height > 0) {
    AfxDialogBase base = AfxDialogBaseUnits(widget->font());
    if (it.width > 0)
      widget->setMinimumWidth(AfxDluToPixelsX(base, it.width));
    if (it.height > 0)
      widget->setMinimumHeight(AfxDluToPixelsY(base, it.height));
  }
  if (style & WS_DISABLED)
    widget->setEnabled(false);
  if (it.hidden)
    widget->hide();
  return widget;
}

// ---- control classes ----

namespace {
BOOL CreateControl(CWnd* self, DlgKind kind, LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (self->GetSafeHwnd() || !parent || !parent->GetWidget() || !AfxIsGuiThread())
    return FALSE;
  DlgItem it;
  it.id = static_cast<int>(static_cast<SHORT>(id));
  it.kind = kind;
  it.text = text ? text : "";
  it.style = style;
  QWidget* w = AfxCreateControl(it, parent->GetWidget(), parent, self, nullptr);
  w->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  w->setVisible((style & WS_VISIBLE) != 0);
  return TRUE;
}

DlgKind ButtonKindOf(DWORD style) {
  switch (style & BS_TYPEMASK) {
    case BS_DEFPUSHBUTTON:
      return DlgKind::DefButton;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
      return DlgKind::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return DlgKind::Radio;
    case BS_GROUPBOX:
      return DlgKind::GroupBox;
    default:
      return DlgKind::Button;
  }
}
}  // namespace

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  DlgKind kind = (dwStyle & 0x1F) == SS_ICON ? DlgKind::Icon
                 : (dwStyle & SS_ETCHEDHORZ) ? DlgKind::EtchedLine
                                             : DlgKind::Static;
  return CreateControl(this, kind, lpszText, dwStyle, rect, pParentWnd, nID);
}

HICON CStatic::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}

HICON CStatic::GetIcon() const {
  return reinterpret_cast<HICON>(const_cast<CStatic*>(this)->SendMessage(STM_GETICON));
}

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, ButtonKindOf(dwStyle), lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const {
  return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int nCheck) {
  SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

HICON CButton::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CButton::GetIcon() const {
  return reinterpret_cast<HICON>(const_cast<CButton*>(this)->SendMessage(BM_GETIMAGE, IMAGE_ICON));
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, DlgKind::Edit, "", dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  auto r = static_cast<DWORD>(const_cast<CEdit*>(this)->SendMessage(EM_GETSEL));
  nStartChar = LOWORD(r);
  nEndChar = HIWORD(r);
}

void CEdit::ReplaceSel(const std::string& text, BOOL bCanUndo) {
  SendMessage(EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(text.c_str()));
}

void CEdit::SetLimitText(UINT nMax) {
  SendMessage(EM_LIMITTEXT, nMax);
}

UINT CEdit::GetLimitText() const {
  return static_cast<UINT>(const_cast<CEdit*>(this)->SendMessage(EM_GETLIMITTEXT));
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
  return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly));
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, DlgKind::Combo, "", dwStyle, rect, pParentWnd, nID);
}

int CComboBox::AddString(const std::string& text) {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}
int CComboBox::InsertString(int nIndex, const std::string& text) {
  return static_cast<int>(
      SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.c_str())));
}
int CComboBox::DeleteString(UINT nIndex) {
  return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex));
}
void CComboBox::ResetContent() {
  SendMessage(CB_RESETCONTENT);
}
int CComboBox::GetCount() const {
  return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCOUNT));
}
int CComboBox::GetCurSel() const {
  return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCURSEL));
}
int CComboBox::SetCurSel(int nSelect) {
  return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}

std::string CComboBox::GetLBText(int nIndex) const {
  std::string t;
  GetLBText(nIndex, t);
  return t;
}

int CComboBox::GetLBText(int nIndex, std::string& text) const {
  auto* self = const_cast<CComboBox*>(this);
  LRESULT n = self->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex));
  if (n == CB_ERR) {
    text.clear();
    return CB_ERR;
  }
  std::string buf(static_cast<size_t>(n) + 1, '\0');
  self->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buf.data()));
  buf.resize(static_cast<size_t>(n));
  text = buf;
  return static_cast<int>(n);
}

int CComboBox::GetLBTextLen(int nIndex) const {
  return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR data) {
  return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(data)));
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  return static_cast<DWORD_PTR>(const_cast<CComboBox*>(this)->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CComboBox::FindString(int nStartAfter, const std::string& prefix) const {
  return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter),
                                                                    reinterpret_cast<LPARAM>(prefix.c_str())));
}
int CComboBox::FindStringExact(int nStartAfter, const std::string& text) const {
  return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(
      CB_FINDSTRINGEXACT, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(text.c_str())));
}
int CComboBox::SelectString(int nStartAfter, const std::string& prefix) {
  return static_cast<int>(
      SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(prefix.c_str())));
}
void CComboBox::ShowDropDown(BOOL bShowIt) {
  SendMessage(CB_SHOWDROPDOWN, bShowIt);
}
BOOL CComboBox::GetDroppedState() const {
  return static_cast<BOOL>(const_cast<CComboBox*>(this)->SendMessage(CB_GETDROPPEDSTATE));
}
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
  return static_cast<BOOL>(
      SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(nStartChar), static_cast<WORD>(nEndChar))));
}
DWORD CComboBox::GetEditSel() const {
  return static_cast<DWORD>(const_cast<CComboBox*>(this)->SendMessage(CB_GETEDITSEL));
}
BOOL CComboBox::LimitText(int nMaxChars) {
  return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)));
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, DlgKind::ListBox, "", dwStyle, rect, pParentWnd, nID);
}
int CListBox::AddString(const std::string& text) {
  return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}
int CListBox::InsertString(int nIndex, const std::string& text) {
  return static_cast<int>(
      SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.c_str())));
}
int CListBox::DeleteString(UINT nIndex) {
  return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex));
}
void CListBox::ResetContent() {
  SendMessage(LB_RESETCONTENT);
}
int CListBox::GetCount() const {
  return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETCOUNT));
}
int CListBox::GetCurSel() const {
  return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETCURSEL));
}
int CListBox::SetCurSel(int nSelect) {
  return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
int CListBox::GetText(int nIndex, std::string& text) const {
  auto* self = const_cast<CListBox*>(this);
  LRESULT n = self->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex));
  if (n == LB_ERR) {
    text.clear();
    return LB_ERR;
  }
  std::string buf(static_cast<size_t>(n) + 1, '\0');
  self->SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buf.data()));
  buf.resize(static_cast<size_t>(n));
  text = buf;
  return static_cast<int>(n);
}
std::string CListBox::GetText(int nIndex) const {
  std::string t;
  GetText(nIndex, t);
  return t;
}
int CListBox::GetTextLen(int nIndex) const {
  return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetItemData(int nIndex, DWORD_PTR data) {
  return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(data)));
}
DWORD_PTR CListBox::GetItemData(int nIndex) const {
  return static_cast<DWORD_PTR>(const_cast<CListBox*>(this)->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CListBox::GetSel(int nIndex) const {
  return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetSel(int nIndex, BOOL bSelect) {
  return static_cast<int>(SendMessage(LB_SETSEL, bSelect, nIndex));
}
int CListBox::GetSelCount() const {
  return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETSELCOUNT));
}
int CListBox::FindStringExact(int nStartAfter, const std::string& text) const {
  return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nStartAfter),
                                                                   reinterpret_cast<LPARAM>(text.c_str())));
}

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, DlgKind::IpAddress, "", dwStyle, rect, pParentWnd, nID);
}
int CIPAddressCtrl::GetAddress(DWORD& dwAddress) const {
  return static_cast<int>(
      const_cast<CIPAddressCtrl*>(this)->SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress)));
}
int CIPAddressCtrl::GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const {
  DWORD a = 0;
  int n = GetAddress(a);
  f0 = static_cast<BYTE>(a >> 24);
  f1 = static_cast<BYTE>(a >> 16);
  f2 = static_cast<BYTE>(a >> 8);
  f3 = static_cast<BYTE>(a);
  return n;
}
void CIPAddressCtrl::SetAddress(DWORD dwAddress) {
  SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(dwAddress));
}
void CIPAddressCtrl::ClearAddress() {
  SendMessage(IPM_CLEARADDRESS);
}
BOOL CIPAddressCtrl::IsBlank() const {
  return static_cast<BOOL>(const_cast<CIPAddressCtrl*>(this)->SendMessage(IPM_ISBLANK));
}
void CIPAddressCtrl::SetFieldFocus(WORD nField) {
  SendMessage(IPM_SETFOCUS, nField);
}

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, DlgKind::DatePicker, "", dwStyle, rect, pParentWnd, nID);
}
BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTime) {
  return static_cast<BOOL>(
      SendMessage(DTM_SETSYSTEMTIME, pTime ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(pTime)));
}
DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* pTime) const {
  return static_cast<DWORD>(
      const_cast<CDateTimeCtrl*>(this)->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTime)));
}
BOOL CDateTimeCtrl::SetFormat(const char* pszFormat) {
  return static_cast<BOOL>(SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(pszFormat)));
}
BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange) {
  SYSTEMTIME range[2] = {};
  WPARAM which = 0;
  if (pMinRange) {
    range[0] = *pMinRange;
    which |= GDTR_MIN;
  }
  if (pMaxRange) {
    range[1] = *pMaxRange;
    which |= GDTR_MAX;
  }
  return static_cast<BOOL>(SendMessage(DTM_SETRANGE, which, reinterpret_cast<LPARAM>(range)));
}
