#pragma once
// The reservation import's dialogs over their model: CPreFromFile (dialog 427
// "从文件导入预约") and the choosers of a class (CPreClassSelDlg, 449) and of a
// room (CPreRoomSelDlg, 450) that the check opens for a name the console does
// not know.

#include "console/reservations/PreClassSelDlg.h"
#include "console/reservations/PreFromFile.h"
#include "console/reservations/PreFromFileDialogSupport.h"
#include "console/reservations/PreRoomSelDlg.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CListCtrl.h"

#include <memory>
#include <string>

class CPrecontractManager;

// The services the import dialog works with (the composition root sets them);
// without them the command says it is not available.
void SetPreImportServices(IPreImportServices* services);
IPreImportServices* GetPreImportServices();

class CPreFromFile : public CDialog {
 public:
  CPreFromFile(CPrecontractManager* mgr, IPreImportServices* services, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Reads the file of the path as "浏览..." does after its file dialog.
  void ReadPath(const std::string& path);
  void OnCheck();
  CPreFromFileModel& Model() { return m_model; }

 protected:
  void OnBrowse();
  void WriteRows();
  void WriteButtons();
  int DataOf(int id);
  DECLARE_MESSAGE_MAP()

  CPrecontractManager* m_mgr;
  CPreFromFileModel m_model;
  CListCtrl m_list;
};

// The name the demo tour knows the import dialog by.
using CPreFromFileDlg = CPreFromFile;
