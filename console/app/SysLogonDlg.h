#pragma once
// CSysLogonDlg: the administrator's logon (dialog 341). It takes the name, the
// password and the server's address, connects, exchanges the version blocks and
// logs on; every failure keeps the dialog open. The server row is hidden at
// first; the "服务器" button shows and hides it.

#include "console/framework/Gradient.h"
#include "platform/afx/Afx.h"
#include "platform/kits/CButtonST.h"

#include <string>

class CSysLogonDlg : public CDialog {
 public:
  explicit CSysLogonDlg(CWnd* pParent = nullptr);
  ~CSysLogonDlg() override;

  // The caller fills the server and the name before DoModal.
  std::string m_strName;
  std::string m_strPassword;
  std::string m_strServer;

  // Blanks at both ends removed.
  static std::string TrimBlanks(const std::string& text);
  // Not empty, none of % * " \ / ', at most 15 GBK bytes.
  static BOOL IsValidAdminName(const std::string& name);

  BOOL IsServerRowShown() const { return m_bServerRowShown; }
  // How much the window grows and shrinks with the server row, in pixels.
  static constexpr int kServerRowHeight = 46;
  // The height of the painted header band, in pixels.
  static constexpr int kHeaderHeight = 40;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaint() override;
  void OnServerButton();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowServerRow(BOOL bShow);
  CButtonST m_btnServer;
  CGradient m_gradient;
  RECT m_rcFull{};
  BOOL m_bServerRowShown = TRUE;
};
