#pragma once
// CModeSetDlg: the installation's system mode (dialog 364): account version (1)
// or card version (2), each in a software-only and a protection-card form. The
// caller passes the system configuration record; OK sets its mode word.

#include "platform/afx/Afx.h"
#include "platform/kits/CHyperLink.h"

#include <cstddef>
#include <cstdint>

// The mode word's place in the system configuration record.
inline constexpr std::size_t kSysConfigModeOffset = 8;
inline constexpr std::int32_t SYSMODE_ACCOUNT = 1;
inline constexpr std::int32_t SYSMODE_CARD = 2;

class CModeSetDlg : public CDialog {
 public:
  // pConfig: the 96-byte configuration record (the caller's copy).
  explicit CModeSetDlg(void* pConfig, CWnd* pParent = nullptr);

  static std::int32_t GetModeWord(const void* pConfig);
  static void SetModeWord(void* pConfig, std::int32_t mode);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnNotesLink();
  void OnModesLink();
  void OnRadio(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  void* m_pConfig;
  CHyperLink m_linkNotes;  // 1245
  CHyperLink m_linkModes;  // 1244
};
