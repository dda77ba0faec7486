#pragma once
// The editors and dialogs of client control, the information push, the
// users' messages and the format-disk choice. Thin views over the area's
// core: each reads its controls into an input record and lets the core's
// rules fill the record.

#include "console/control/CtrlLibManager.h"
#include "console/control/NewsManager.h"
#include "console/framework/IconList.h"
#include "console/framework/KelListCtrl.h"
#include "platform/afx/Afx.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Fills a combo box from a core combo fill.
void FillCombo(CWnd* dlg, int id, const ComboFill& fill);
LONG ComboData(CWnd* dlg, int id);

// The texts an editor shows from its record: each one whole, with its line
// breaks. On OK a text the administrator left alone goes back as it came; an
// edited one is taken from its edit, cut at a GBK character boundary to the
// edit's limit.
class CEditorTexts {
 public:
  void Show(CWnd* dlg, int id, const KelField& field);
  void Show(CWnd* dlg, int id, const std::string& utf8);
  std::string Take(CWnd* dlg, int id) const;

 private:
  struct Text {
    std::string original;  // UTF-8, as the record holds it
    std::string shown;     // what the edit gave back after showing it
  };
  std::map<int, Text> m_texts;
};

// CDlgUrlClass (458 "网址库") and CDlgSWClass (1369 "软件库"). Create mode sends
// the library itself and stays open with its input when that fails.
class CDlgUrlClass : public CDialog {
 public:
  CDlgUrlClass(CKelStruct<KELCTRLCLASS>* pLib, BOOL bCreate, CCtrlLibManager* pMgr, CWnd* pParent = nullptr);

 protected:
  CDlgUrlClass(UINT id, int type, int nameId, int noteId, CKelStruct<KELCTRLCLASS>* pLib, BOOL bCreate,
               CCtrlLibManager* pMgr, CWnd* pParent);
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_type, m_nameId, m_noteId;
  CKelStruct<KELCTRLCLASS>* m_pLib;
  CEditorTexts m_texts;
  BOOL m_bCreate;
  CCtrlLibManager* m_pMgr;
};

class CDlgSWClass : public CDlgUrlClass {
 public:
  CDlgSWClass(CKelStruct<KELCTRLCLASS>* pLib, BOOL bCreate, CCtrlLibManager* pMgr, CWnd* pParent = nullptr);
};

// CDlgUrl (1067 "网址"). Create mode stores each URL and stays open for the next.
class CDlgUrl : public CDialog {
 public:
  CDlgUrl(CKelStruct<KELCTRLURL>* pUrl, BOOL bCreate, CCtrlLibManager* pMgr, std::string admin,
          CWnd* pParent = nullptr);
  std::function<void()> m_onStored;  // the URL list is refilled

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CKelStruct<KELCTRLURL>* m_pUrl;
  CEditorTexts m_texts;
  BOOL m_bCreate;
  CCtrlLibManager* m_pMgr;
  std::string m_admin;
};

// CDlgSoftWare (1370 "软件") and CDlgProgram (1371 "程序"): modify mode only.
class CDlgSoftWare : public CDialog {
 public:
  CDlgSoftWare(CKelStruct<KELPROGRAM>* pProgram, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CKelStruct<KELPROGRAM>* m_pProgram;
  CEditorTexts m_texts;
};

class CDlgProgram : public CDialog {
 public:
  CDlgProgram(CKelStruct<KELPROGRAM>* pProgram, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CKelStruct<KELPROGRAM>* m_pProgram;
  CEditorTexts m_texts;
};

// CDlgSW (1372): members for one software library, from the candidates not
// yet in it; stays open after storing the checked rows.
class CDlgSW : public CDialog {
 public:
  CDlgSW(LONG library, CCtrlLibManager* pMgr, CWnd* pParent = nullptr);
  ~CDlgSW() override;
  std::function<void()> m_onStored;  // the member list is refilled

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnTypeChange();
  void OnSelectAll();
  void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void FillCandidates();
  LONG m_library;
  CCtrlLibManager* m_pMgr;
  std::unique_ptr<CKelListCtrl> m_list;
  std::unique_ptr<CIconList> m_icons;
};

// CDlgAddSW (1374): the selected software added to a chosen software library.
// The design runs it as the single page of a property sheet titled
// "添加%s 到指定库"; here it is a dialog with that title.
class CDlgAddSW : public CDialog {
 public:
  CDlgAddSW(std::vector<DWORD> programs, int memberType, std::string title, CCtrlLibManager* pMgr,
            CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::pair<std::string, LONG>> m_objects;
  std::vector<DWORD> m_programs;
  int m_type;
  std::string m_title;
  CCtrlLibManager* m_pMgr;
};

// CDlgSWRun (1373): the software installed on one machine (mode 1) or in one room (0).
class CDlgSWRun : public CDialog {
 public:
  CDlgSWRun(int id, std::string title, int mode, CCtrlLibManager* pMgr, CWnd* pParent = nullptr);
  ~CDlgSWRun() override;

 protected:
  BOOL OnInitDialog() override;

 private:
  int m_id;
  std::string m_title;
  int m_mode;
  CCtrlLibManager* m_pMgr;
  std::unique_ptr<CListCtrl> m_list;
  std::unique_ptr<CIconList> m_icons;
};

// CDlgRCClass (1071 "新建栏目"); create mode stays open for the next column.
class CDlgRCClass : public CDialog {
 public:
  CDlgRCClass(CKelStruct<KELRCNAVICLASS>* pColumn, BOOL bCreate, CNewsManager* pNews, std::string admin,
              CWnd* pParent = nullptr);
  std::function<void()> m_onStored;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CKelStruct<KELRCNAVICLASS>* m_pColumn;
  CEditorTexts m_texts;
  BOOL m_bCreate;
  CNewsManager* m_pNews;
  std::string m_admin;
};

// CDlgRC (1072 "新建资讯") for the items of one column.
class CDlgRC : public CDialog {
 public:
  CDlgRC(CKelStruct<KELRCNAVI>* pItem, BOOL bCreate, LONG column, CNewsManager* pNews, std::string admin,
         CWnd* pParent = nullptr);
  std::function<void()> m_onStored;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPositionChange();
  DECLARE_MESSAGE_MAP()

 private:
  void FillSecond(int selectData);
  CKelStruct<KELRCNAVI>* m_pItem;
  CEditorTexts m_texts;
  BOOL m_bCreate;
  LONG m_column;
  int m_type;
  CNewsManager* m_pNews;
  std::string m_admin;
};

// CSendMsgDlg (189): the targets' names; the text after OK.
class CSendMsgDlg : public CDialog {
 public:
  CSendMsgDlg(std::vector<std::string> names, BOOL bRoom, CWnd* pParent = nullptr);
  std::string m_strText;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::string> m_names;
  BOOL m_bRoom;
};

// CGetMsgDlg (190): OK ("回复") starts a reply.
class CGetMsgDlg : public CDialog {
 public:
  CGetMsgDlg(std::string header, std::string text, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;

 private:
  std::string m_header, m_text;
};

// CReplyMsg (225): the reply text after OK (at most 255 GBK bytes).
class CReplyMsg : public CDialog {
 public:
  CReplyMsg(std::string header, std::string text, CWnd* pParent = nullptr);
  std::string m_strReply;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_header, m_text;
};

// CFormatDiskDlg (429): the targets' names (or the room's); the partition after OK.
class CFormatDiskDlg : public CDialog {
 public:
  CFormatDiskDlg(std::vector<std::string> names, CWnd* pParent = nullptr);
  char m_szPartition[32] = {};

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::string> m_names;
};
