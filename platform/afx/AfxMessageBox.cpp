/*
 * Turns Win32-style message box calls into a modal QMessageBox and maps the clicked button back to
 * an ID value. Both AfxMessageBox overloads end in AfxShowMessageBox, which first offers the call
 * to the installed answerer and builds a widget only when there is none. ButtonsOf is the one
 * table behind the buttons, the default and escape choices and the result.
 */
#include "platform/afx/AfxMessageBox.h"

#include "platform/afx/AfxResources.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {

AfxMessageBoxAnswerer g_answerer;

struct ButtonSpec {
  QMessageBox::StandardButton button;
  int id;
};

// The order of the entries counts: the MB_DEFMASK bits pick the default button by its index here.
// An unlisted type gives a lone OK button.
std::vector<ButtonSpec> ButtonsOf(UINT type) {
  using B = QMessageBox;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{B::Ok, IDOK}, {B::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{B::Abort, IDABORT}, {B::Retry, IDRETRY}, {B::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{B::Yes, IDYES}, {B::No, IDNO}, {B::Cancel, IDCANCEL}};
    case MB_YESNO:
      return {{B::Yes, IDYES}, {B::No, IDNO}};
    case MB_RETRYCANCEL:
      return {{B::Retry, IDRETRY}, {B::Cancel, IDCANCEL}};
    default:
      return {{B::Ok, IDOK}};
  }
}

QMessageBox::Icon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONWARNING:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

void AfxSetMessageBoxAnswerer(AfxMessageBoxAnswerer answerer) {
  g_answerer = std::move(answerer);
}

int AfxShowMessageBox(CWnd* pOwner, const std::string& text, LPCSTR lpszCaption, UINT nType) {
  AfxMessageBoxCall call{text, lpszCaption ? std::string(lpszCaption) : AfxGetAppName(), nType};
  if (g_answerer)
    return g_answerer(call);
  QWidget* parent = pOwner ? pOwner->GetWidget() : nullptr;
  if (!parent)
    parent = QApplication::activeModalWidget();
  if (!parent)
    parent = QApplication::activeWindow();
  if (!parent && AfxGetMainWnd())
    parent = AfxGetMainWnd()->GetWidget();
  // The owner may be a control deep inside a window; the box is parented to the top-level window
  // around it.
  if (parent)
    parent = parent->window();
  QMessageBox box(IconOf(nType), QString::fromStdString(call.caption), QString::fromStdString(text),
                  QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  std::vector<ButtonSpec> specs = ButtonsOf(nType);
  for (const ButtonSpec& s : specs)
    box.addButton(s.button);
  // MB_DEFBUTTON2 is 0x100, so the shift gives 1, which is No in an MB_YESNO box. An index past
  // the last button leaves the default to Qt.
  const size_t def = (nType & MB_DEFMASK) >> 8;
  if (def < specs.size())
    box.setDefaultButton(specs[def].button);
  // Escape answers Cancel or No, as far as the box has them.
  for (const ButtonSpec& s : specs) {
    if (s.id == IDCANCEL || (s.id == IDNO && specs.size() == 2) || specs.size() == 1)
      box.setEscapeButton(s.button);
  }
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (const ButtonSpec& s : specs) {
    if (clicked && clicked == box.button(s.button))
      return s.id;
  }
  // Reached when no listed button was clicked: a box with one button answers IDOK, the others
  // IDCANCEL, even where no Cancel was shown.
  return specs.size() == 1 ? IDOK : IDCANCEL;
}

int AfxMessageBox(const std::string& text, UINT nType, UINT) {
  return AfxShowMessageBox(nullptr, text, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
  return AfxShowMessageBox(nullptr, AfxLoadString(nIDPrompt), nullptr, nType);
}
