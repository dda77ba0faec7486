#pragma once
// 临时监控模式 (page 1070): the temporary internet or software monitor mode of
// a room or of machines, shown as its sheet (the title the manager gives) with
// OK, Cancel and 应用. The rules and the requests are CTempMonitorMode's.

#include "platform/afx/CDialog.h"

#include <string>

class CTempMonitorMode;

inline constexpr UINT IDD_TEMP_MONITOR = 1070;

void RegisterTempMonitorTemplate();

class CMachineCIMTmpMT : public CDialog {
 public:
  CMachineCIMTmpMT(std::string title, CTempMonitorMode& page, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowChoices();
  void ReadEndTime();
  BOOL Apply();

  std::string m_title;
  CTempMonitorMode& m_page;
  bool m_filling = false;
};
