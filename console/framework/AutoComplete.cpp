#include "console/framework/AutoComplete.h"

#include "platform/afx/AfxQt.h"

CAutoComplete::CAutoComplete() = default;
CAutoComplete::~CAutoComplete() = default;

BOOL CAutoComplete::Attach(CWnd* pControl) {
  if (!pControl || !pControl->GetSafeHwnd())
    return FALSE;
  CWnd* parent = pControl->GetParent();
  if (!parent || !HookWindow(parent))
    return FALSE;
  if (dynamic_cast<CComboBox*>(pControl))
    m_nKind = KindCombo;
  else if (dynamic_cast<CEdit*>(pControl))
    m_nKind = KindEdit;
  else
    m_nKind = KindOther;
  m_pControl = pControl;
  m_nCtrlId = pControl->GetDlgCtrlID();
  return TRUE;
}

void CAutoComplete::ResetMirrorIterator() {
  m_nIterator = 0;
}

BOOL CAutoComplete::GetNextMirrorItem(std::string& text) {
  if (m_nIterator >= m_texts.size()) {
    text.clear();
    return FALSE;
  }
  text = m_texts[m_nIterator++];
  return TRUE;
}

void CAutoComplete::MirrorInsert(int index, const std::string& text) {
  if (index < 0 || static_cast<std::size_t>(index) > m_texts.size())
    m_texts.push_back(text);
  else
    m_texts.insert(m_texts.begin() + index, text);
}

void CAutoComplete::MirrorDelete(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < m_texts.size())
    m_texts.erase(m_texts.begin() + index);
}

BOOL CAutoComplete::MatchesPrefix(const std::string& typed, const std::string& itemText) const {
  return itemText.size() >= typed.size() && itemText.compare(0, typed.size(), typed) == 0;
}

BOOL CAutoComplete::IsShortening(const std::string& text) const {
  return m_strPrevious.size() >= text.size() && m_strPrevious.compare(0, text.size(), text) == 0;
}

int CAutoComplete::GetMatches(CWnd* pControl, const std::string& typed, std::vector<Item>& matches, BOOL bFirstOnly) {
  auto* combo = dynamic_cast<CComboBox*>(pControl);
  if (!m_bSnapshot && combo) {
    // Taken once: later refills of the combo do not change it.
    const int n = combo->GetCount();
    for (int i = 0; i < n; ++i)
      m_snapshot.push_back(Item{combo->GetItemData(i), combo->GetLBText(i)});
    const int sel = combo->GetCurSel();
    m_lastData = sel >= 0 ? combo->GetItemData(sel) : static_cast<DWORD_PTR>(-1);
    m_bSnapshot = TRUE;
  }
  matches.clear();
  m_matches.clear();
  ResetMirrorIterator();
  for (const Item& item : m_snapshot) {
    if (!typed.empty() && !MatchesPrefix(typed, item.text))
      continue;
    m_matches.push_back(item);
    matches.push_back(item);
    if (bFirstOnly)
      break;
  }
  return static_cast<int>(m_matches.size());
}

void CAutoComplete::ShowMatches(CWnd* pControl, const std::string& typed, const std::vector<Item>& matches) {
  if (!pControl || m_nKind != KindCombo)
    return;
  // Straight to the control, so that the owner's list of texts stays as it is.
  pControl->SendMessage(CB_RESETCONTENT);
  for (const Item& item : matches) {
    const LRESULT at = pControl->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
    pControl->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(item.data));
  }
  const int typedLength = static_cast<int>(AfxQ(typed).size());
  if (!matches.empty()) {
    pControl->SendMessage(CB_SHOWDROPDOWN, TRUE);
    pControl->SetWindowText(IsShortening(typed) ? typed : matches.front().text);
  } else {
    pControl->SetWindowText(typed);
    for (int i = 0; i < kEmptyRows; ++i) {
      const LRESULT at = pControl->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
      pControl->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(-1));
    }
    pControl->SendMessage(CB_SHOWDROPDOWN, TRUE);
  }
  // The completed tail is selected, so the next key replaces it.
  const LPARAM sel = MAKELPARAM(static_cast<WORD>(typedLength), static_cast<WORD>(-1));
  pControl->SendMessage(CB_SETEDITSEL, 0, sel);
  // The edit field finishes the key that brought us here after this returns and
  // puts its cursor at the end again: select once more when the key is done.
  const HWND hWnd = pControl->GetSafeHwnd();
  const std::string shown = pControl->GetWindowText();
  AfxPostCall([hWnd, shown, sel] {
    CWnd* w = CWnd::FromHandle(hWnd);
    if (w && w->GetWindowText() == shown)
      w->SendMessage(CB_SETEDITSEL, 0, sel);
  });
}

void CAutoComplete::OnTextChanged(CWnd* pControl, const std::string& text) {
  std::vector<Item> matches;
  GetMatches(pControl, text, matches, m_nKind == KindEdit);
  ShowMatches(pControl, text, matches);
  m_strPrevious = text;
}

void CAutoComplete::RestoreSnapshot() {
  auto* combo = dynamic_cast<CComboBox*>(m_pControl);
  if (!combo || m_snapshot.empty())
    return;
  combo->SendMessage(CB_RESETCONTENT);
  int selected = -1;
  for (std::size_t i = 0; i < m_snapshot.size(); ++i) {
    const Item& item = m_snapshot[i];
    const LRESULT at = combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
    combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(item.data));
    if (selected < 0 && item.data == m_lastData)
      selected = static_cast<int>(at);
  }
  if (selected < 0)
    selected = 0;
  combo->SetCurSel(selected);
  combo->SetWindowText(combo->GetLBText(selected));
}

LRESULT CAutoComplete::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && m_pControl && static_cast<int>(LOWORD(wParam)) == m_nCtrlId &&
      (lParam == 0 || reinterpret_cast<HWND>(lParam) == m_pControl->GetSafeHwnd())) {
    const UINT code = HIWORD(wParam);
    const bool combo = m_nKind == KindCombo;
    if ((combo && code == CBN_EDITCHANGE) || (!combo && code == EN_CHANGE)) {
      if (m_nReentry++ == 0)
        OnTextChanged(m_pControl, m_pControl->GetWindowText());
      --m_nReentry;
    }
    if (combo && code == CBN_CLOSEUP)
      RestoreSnapshot();
    if (combo && code == CBN_SELENDOK) {
      auto* c = static_cast<CComboBox*>(m_pControl);
      const int sel = c->GetCurSel();
      if (sel >= 0)
        m_lastData = c->GetItemData(sel);
    }
  }
  return Default();
}
