/*
 * Moves values between a dialog's controls and its variables, in the direction given by
 * m_bSaveAndValidate, and checks them when saving. A DDX function asks the exchange object for the
 * control, which also records it as the last one used; a DDV function for that value must follow
 * directly, because its failure puts the focus on that recorded control. The first failure sets
 * m_bFailed, and the functions called after it then do nothing, so the user sees one message per
 * pass.
 */
#include "platform/afx/AfxDataExchange.h"

#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxWindow.h"
#include "platform/win/CodePage.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// A text made up of blanks alone comes back empty, which the number parsers reject through their
// t.empty() test.
std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos)
    return std::string();
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The message is shown before Fail() so that the focus and selection it sets come after the box
// has closed.
void FailWith(CDataExchange* pDX, const std::string& text) {
  pDX->m_pDlgWnd->MessageBox(text, nullptr, MB_ICONEXCLAMATION | MB_OK);
  pDX->Fail();
}

// Text beyond 255 bytes is cut. The arguments must match the format, since snprintf does not check
// their types.
template <typename... Args>
std::string Format(const char* fmt, Args... args) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

}  // namespace

// Returns null once the exchange has failed, which is how later DDX calls leave their variables
// and controls untouched. An ID that is not found leaves the last control as it was.
CWnd* CDataExchange::PrepareCtrl(int nIDC) {
  if (m_bFailed || !m_pDlgWnd)
    return nullptr;
  CWnd* c = m_pDlgWnd->GetDlgItem(nIDC);
  if (c) {
    m_idLastControl = nIDC;
    // Cleared here for each control; PrepareEditCtrl sets it again afterwards, so the order of the
    // two matters.
    m_bEditLastControl = false;
  }
  return c;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC) {
  CWnd* c = PrepareCtrl(nIDC);
  if (c)
    m_bEditLastControl = true;
  return c;
}

// Runs its effects once: a repeated call keeps the focus on the first bad field. When writing to
// the controls it just sets the flag.
void CDataExchange::Fail() {
  if (m_bFailed)
    return;
  m_bFailed = TRUE;
  if (!m_bSaveAndValidate || !m_pDlgWnd)
    return;
  CWnd* c = m_pDlgWnd->GetDlgItem(m_idLastControl);
  if (!c)
    return;
  c->SetFocus();
  // 0 to -1 selects the whole text, so typing replaces the rejected entry.
  if (m_bEditLastControl)
    c->SendMessage(EM_SETSEL, 0, -1);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // A control that is already attached is skipped, so the same exchange can run many times over
  // one member object. The direction of the exchange plays no part.
  if (rControl.GetSafeHwnd() || !pDX->m_pDlgWnd || pDX->m_bFailed)
    return;
  rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd);
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value) {
  CWnd* c = pDX->PrepareEditCtrl(nIDC);
  if (!c)
    return;
  if (pDX->m_bSaveAndValidate)
    value = c->GetWindowText();
  else
    c->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* c = pDX->PrepareEditCtrl(nIDC);
  if (!c)
    return;
  if (!pDX->m_bSaveAndValidate) {
    c->SetWindowText(std::to_string(value));
    return;
  }
  std::string t = Trimmed(c->GetWindowText());
  char* end = nullptr;
  // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  long long v = std::strtoll(t.c_str(), &end, 10);
  // "12a" stops the parse at 'a' and fails; "2147483648" fits a long long but exceeds INT32_MAX
  // and fails too. On failure value keeps its old content.
  if (t.empty() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
    FailWith(pDX, kDdxNotInteger);
    return;
  }
  value = static_cast<int>(v);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  CWnd* c = pDX->PrepareEditCtrl(nIDC);
  if (!c)
    return;
  if (!pDX->m_bSaveAndValidate) {
    c->SetWindowText(std::to_string(value));
    return;
  }
  std::string t = Trimmed(c->GetWindowText());
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(t.c_str(), &end, 10);
  // strtoull accepts a minus sign and wraps the result, so the sign is tested on the trimmed text.
  if (t.empty() || t[0] == '-' || *end != '\0' || errno == ERANGE || v > UINT32_MAX) {
    FailWith(pDX, kDdxNotInteger);
    return;
  }
  value = static_cast<UINT>(v);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  CWnd* c = pDX->PrepareEditCtrl(nIDC);
  if (!c)
    return;
  if (!pDX->m_bSaveAndValidate) {
    // 15 significant digits show 0.1 as "0.1"; 17 would show 0.10000000000000001.
    c->SetWindowText(Format("%.15g", value));
    return;
  }
  std::string t = Trimmed(c->GetWindowText());
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(t.c_str(), &end);
  if (t.empty() || *end != '\0' || errno == ERANGE) {
    FailWith(pDX, kDdxNotNumber);
    return;
  }
  value = v;
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* c = pDX->PrepareCtrl(nIDC);
  if (!c)
    return;
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(c->SendMessage(BM_GETCHECK));
  else
    c->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
}

// value is the position of the checked button in the group's button list, not a control ID; -1
// means none is checked. Reading with the second of three buttons checked gives 1.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* c = pDX->PrepareCtrl(nIDC);
  if (!c)
    return;
  AfxWindow* w = AfxWindow::FromHandle(c->GetSafeHwnd());
  if (!w || !w->radioGroup)
    return;
  QList<QAbstractButton*> buttons = w->radioGroup->buttons();
  if (pDX->m_bSaveAndValidate) {
    value = -1;
    for (int i = 0; i < buttons.size(); ++i) {
      if (buttons[i]->isChecked())
        value = i;
    }
    return;
  }
  // Each button is told its state, so a value outside the list, such as -1, asks for all of them
  // to be unchecked.
  for (int i = 0; i < buttons.size(); ++i) {
    if (AfxWindow* b = AfxWindow::FromWidget(buttons[i]))
      AfxCallWindow(b->hwnd, BM_SETCHECK, i == value ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

// The index is -1 when nothing is selected, and writing -1 clears the selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  CWnd* c = pDX->PrepareCtrl(nIDC);
  if (!c)
    return;
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(c->SendMessage(CB_GETCURSEL));
  else
    c->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
}

// The search starts at -1, that is, from the first item. With exact false a prefix is enough: for
// items "100" and "10", the value "10" selects "100"; with exact true it selects "10".
static void CBString(CDataExchange* pDX, int nIDC, std::string& value, bool exact) {
  CWnd* c = pDX->PrepareEditCtrl(nIDC);
  if (!c)
    return;
  if (pDX->m_bSaveAndValidate) {
    value = c->GetWindowText();
    return;
  }
  // An item that matches is selected; an editable combo takes any text.
  LRESULT i = c->SendMessage(exact ? CB_FINDSTRINGEXACT : CB_FINDSTRING, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(value.c_str()));
  if (i != CB_ERR)
    c->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i));
  else
    c->SetWindowText(value);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value) {
  CBString(pDX, nIDC, value, false);
}
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, std::string& value) {
  CBString(pDX, nIDC, value, true);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  CWnd* c = pDX->PrepareCtrl(nIDC);
  if (!c)
    return;
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(c->SendMessage(LB_GETCURSEL));
  else
    c->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index));
}

void DDX_IPAddress(CDataExchange* pDX, int nIDC, DWORD& value) {
  CWnd* c = pDX->PrepareCtrl(nIDC);
  if (!c)
    return;
  if (pDX->m_bSaveAndValidate)
    c->SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&value));
  else
    c->SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(value));
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, SYSTEMTIME& value) {
  CWnd* c = pDX->PrepareCtrl(nIDC);
  if (!c)
    return;
  if (pDX->m_bSaveAndValidate)
    c->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
  else
    c->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
}

// Counts GBK bytes, not characters: two Chinese characters and "ab" make 6. When writing, it finds
// its edit through the last control ID, so it has to come right after the matching DDX_Text.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars) {
  if (pDX->m_bFailed)
    return;
  if (!pDX->m_bSaveAndValidate) {
    // Writing: the edit itself then stops at the same limit.
    if (CWnd* c = pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(pDX->GetLastControlID()) : nullptr) {
      // The kind is checked because the last control may be something other than an edit, such as
      // a combo box.
      if (AfxWindow* w = AfxWindow::FromHandle(c->GetSafeHwnd());
          w && (w->kind == AfxKind::Edit || w->kind == AfxKind::MultiEdit))
        c->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
    }
    return;
  }
  if (static_cast<int>(GbkLength(value)) > nChars)
    FailWith(pDX, Format(kDdvMaxChars, nChars));
}

// Both bounds are allowed values. After a failed DDX_Text the value is still the old one, so the
// m_bFailed test keeps it from being judged.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  if (pDX->m_bFailed || !pDX->m_bSaveAndValidate)
    return;
  if (value < minVal || value > maxVal)
    FailWith(pDX, Format(kDdvIntRange, minVal, maxVal));
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  if (pDX->m_bFailed || !pDX->m_bSaveAndValidate)
    return;
  if (value < minVal || value > maxVal)
    FailWith(pDX, Format(kDdvUIntRange, minVal, maxVal));
}
