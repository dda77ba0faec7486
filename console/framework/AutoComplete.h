#pragma once
// CAutoComplete: completes what the user types into a combo box from the combo's
// own items. It hooks the combo's parent window (CSubclassWnd) and sees the
// combo's notifications before the parent does: on a text change it refills
// the list with the items that begin with the typed text and completes the text
// with the first of them, the completed tail selected; closing the list puts
// every item back and reselects the item last accepted. The items are taken
// once, at the first text change.

#include "platform/afx/Afx.h"
#include "platform/kits/CSubclassWnd.h"

#include <string>
#include <vector>

class CAutoComplete : public CSubclassWnd {
 public:
  struct Item {
    DWORD_PTR data = 0;
    std::string text;
  };
  enum { KindOther = 0, KindEdit = 1, KindCombo = 2 };

  CAutoComplete();
  ~CAutoComplete() override;

  // Hooks the control's parent and takes the control's kind and id.
  BOOL Attach(CWnd* pControl);
  BOOL IsAttached() const { return m_pControl != nullptr; }

  // The text list that CKelComboBox keeps in step with its items.
  virtual void ResetMirrorIterator();
  virtual BOOL GetNextMirrorItem(std::string& text);
  void MirrorAdd(const std::string& text) { m_texts.push_back(text); }
  void MirrorInsert(int index, const std::string& text);
  void MirrorDelete(int index);
  void MirrorClear() { m_texts.clear(); }
  const std::vector<std::string>& GetMirror() const { return m_texts; }

  // TRUE when the item text begins with the typed text (byte for byte).
  virtual BOOL MatchesPrefix(const std::string& typed, const std::string& itemText) const;
  // TRUE when the text equals the start of the previously typed text.
  virtual BOOL IsShortening(const std::string& text) const;
  virtual int GetMatches(CWnd* pControl, const std::string& typed, std::vector<Item>& matches, BOOL bFirstOnly);
  virtual void OnTextChanged(CWnd* pControl, const std::string& text);
  virtual void ShowMatches(CWnd* pControl, const std::string& typed, const std::vector<Item>& matches);

  const std::vector<Item>& GetSnapshot() const { return m_snapshot; }
  BOOL HasSnapshot() const { return m_bSnapshot; }
  DWORD_PTR GetLastSelectedData() const { return m_lastData; }
  int GetKind() const { return m_nKind; }

  // The number of empty rows shown below a text that matches nothing.
  static constexpr int kEmptyRows = 5;

 protected:
  // The parent's messages (the kit's message procedure).
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void RestoreSnapshot();

  std::vector<Item> m_snapshot;
  std::vector<Item> m_matches;
  std::vector<std::string> m_texts;
  std::size_t m_nIterator = 0;
  std::string m_strPrevious;
  int m_nReentry = 0;
  int m_nCtrlId = 0;
  int m_nKind = KindOther;
  BOOL m_bSnapshot = FALSE;
  CWnd* m_pControl = nullptr;
  DWORD_PTR m_lastData = 0;
};
