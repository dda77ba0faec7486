#pragma once
// The common controls. Each class is a thin CWnd over its control's messages:
// a method sends the message (CB_ADDSTRING, EM_SETSEL, ...) to the window, so that
// hooks and subclasses see it, and DefWindowProc carries it out on the widget.
// A dialog made from a template gives every control an object of its class, so
// `static_cast<CEdit*>(GetDlgItem(1002))` is sound; a member object takes a
// control over with DDX_Control or SubclassDlgItem.
//
// Notifications go to the parent as WM_COMMAND: BN_CLICKED (buttons, checks,
// radios), EN_CHANGE (edits, IP fields; also for texts set in code),
// EN_SETFOCUS/EN_KILLFOCUS, CBN_DROPDOWN, CBN_EDITCHANGE (typed only),
// CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE (in this order when a list item is
// picked; CBN_SELENDCANCEL then CBN_CLOSEUP when the list is dismissed; code that
// changes the selection gets none), LBN_SELCHANGE and LBN_DBLCLK (user only),
// STN_CLICKED (statics with SS_NOTIFY).
//
// Character limits count GBK bytes, as the ANSI controls did: typing or pasting
// stops at the limit; texts set in code are not cut.

#include "platform/afx/CWnd.h"
#include "platform/win/Time.h"

#include <string>

inline constexpr UINT STM_SETICON = 0x0170;
inline constexpr UINT STM_GETICON = 0x0171;
inline constexpr UINT BM_SETIMAGE = 0x00F7;
inline constexpr UINT BM_GETIMAGE = 0x00F6;
inline constexpr WPARAM IMAGE_ICON = 1;
inline constexpr UINT IPM_CLEARADDRESS = WM_USER + 100;
inline constexpr UINT IPM_SETADDRESS = WM_USER + 101;
inline constexpr UINT IPM_GETADDRESS = WM_USER + 102;
inline constexpr UINT IPM_SETFOCUS = WM_USER + 104;
inline constexpr UINT IPM_ISBLANK = WM_USER + 105;
inline constexpr UINT DTM_GETSYSTEMTIME = 0x1001;
inline constexpr UINT DTM_SETSYSTEMTIME = 0x1002;
inline constexpr UINT DTM_SETRANGE = 0x1004;
inline constexpr UINT DTM_SETFORMAT = 0x1005;  // lParam: the format (UTF-8), as "yyyy年MM月dd日HH时mm分"
inline constexpr DWORD GDT_VALID = 0;
inline constexpr DWORD GDT_NONE = 1;
inline constexpr DWORD GDTR_MIN = 1;
inline constexpr DWORD GDTR_MAX = 2;

constexpr DWORD MAKEIPADDRESS(BYTE b1, BYTE b2, BYTE b3, BYTE b4) {
  return (static_cast<DWORD>(b1) << 24) | (static_cast<DWORD>(b2) << 16) | (static_cast<DWORD>(b3) << 8) | b4;
}

class CStatic : public CWnd {
 public:
  BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
};

class CButton : public CWnd {
 public:
  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCheck() const;
  void SetCheck(int nCheck);
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  UINT GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
};

class CEdit : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Character positions; nEndChar -1 means the end.
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void GetSel(int& nStartChar, int& nEndChar) const;
  void ReplaceSel(const std::string& text, BOOL bCanUndo = FALSE);
  // The limit in GBK bytes; 0 removes it.
  void SetLimitText(UINT nMax);
  void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
};

class CComboBox : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int AddString(const std::string& text);
  int InsertString(int nIndex, const std::string& text);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  std::string GetLBText(int nIndex) const;
  int GetLBText(int nIndex, std::string& text) const;
  int GetLBTextLen(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR data);
  DWORD_PTR GetItemData(int nIndex) const;
  int FindString(int nStartAfter, const std::string& prefix) const;
  int FindStringExact(int nStartAfter, const std::string& text) const;
  int SelectString(int nStartAfter, const std::string& prefix);
  void ShowDropDown(BOOL bShowIt = TRUE);
  BOOL GetDroppedState() const;
  // The selection of the edit part: start and end characters, -1 for the end.
  BOOL SetEditSel(int nStartChar, int nEndChar);
  DWORD GetEditSel() const;
  BOOL LimitText(int nMaxChars);
};

class CListBox : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int AddString(const std::string& text);
  int InsertString(int nIndex, const std::string& text);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetText(int nIndex, std::string& text) const;
  std::string GetText(int nIndex) const;
  int GetTextLen(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR data);
  DWORD_PTR GetItemData(int nIndex) const;
  int GetSel(int nIndex) const;
  int SetSel(int nIndex, BOOL bSelect = TRUE);
  int GetSelCount() const;
  int FindStringExact(int nStartAfter, const std::string& text) const;
};

class CIPAddressCtrl : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // The number of fields that are not blank; blank fields read as 0. Host order.
  int GetAddress(DWORD& dwAddress) const;
  int GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const;
  void SetAddress(DWORD dwAddress);
  void SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3) { SetAddress(MAKEIPADDRESS(f0, f1, f2, f3)); }
  void ClearAddress();
  BOOL IsBlank() const;
  void SetFieldFocus(WORD nField);
};

class CDateTimeCtrl : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  BOOL SetTime(const SYSTEMTIME* pTime);
  DWORD GetTime(SYSTEMTIME* pTime) const;
  BOOL SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange);
  // y, M, d, H, m, s as in the common control; other characters are shown as they are.
  BOOL SetFormat(const char* pszFormat);
};
