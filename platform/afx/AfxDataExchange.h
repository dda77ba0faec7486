#pragma once
// Dialog data exchange: DoDataExchange lists DDX_ calls (control <-> member)
// and DDV_ checks. UpdateData(TRUE) reads and checks; the first failed check
// shows its message, puts the focus on the control (an edit's text selected)
// and makes UpdateData return FALSE; the calls after it do nothing.
// UpdateData(FALSE) writes the members into the controls.

#include "platform/afx/AfxTypes.h"
#include "platform/win/Time.h"

#include <string>

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

  // The control of this id (and it becomes the one a failure points at); null
  // when the dialog has none or an earlier step failed.
  CWnd* PrepareCtrl(int nIDC);
  CWnd* PrepareEditCtrl(int nIDC);
  // Marks the exchange failed and moves the focus to the last prepared control.
  void Fail();
  int GetLastControlID() const { return m_idLastControl; }

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  BOOL m_bFailed = FALSE;

 private:
  int m_idLastControl = 0;
  bool m_bEditLastControl = false;
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked button in the group of radios that starts at nIDC;
// -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// Host byte order.
void DDX_IPAddress(CDataExchange* pDX, int nIDC, DWORD& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, SYSTEMTIME& value);

// Counts GBK bytes, as the limits of the system do.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);

// The layer's own messages of failed exchanges.
inline constexpr const char* kDdxNotInteger = "请输入一个整数。";
inline constexpr const char* kDdxNotNumber = "请输入一个数字。";
inline constexpr const char* kDdvIntRange = "请输入 %d 到 %d 之间的整数。";
inline constexpr const char* kDdvUIntRange = "请输入 %u 到 %u 之间的整数。";
inline constexpr const char* kDdvMaxChars = "最多只能输入 %d 个字符。";
