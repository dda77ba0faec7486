#pragma once
// Dialogs, declared by templates.
//
// A template gives the resource id, caption, size in dialog units, font and the
// controls (id, kind, text, style, limit). The design gives no control
// positions, so the layer lays the controls out with Qt layouts: rows from top
// to bottom, each row a line of a grid whose first column holds labels; a group
// box holds its own rows; buttons placed in the button row line up at the
// bottom. The template size is the least size of the dialog.
//
//   AfxRegisterDialogTemplate(DlgTemplate(341, "管理员登录", 198, 142, {
//       DlgStatic("管理员："), DlgEdit(1001).Limit(31).SameRow(),
//       DlgStatic("口令："), DlgEdit(1002, ES_PASSWORD).Limit(14).SameRow(),
//       DlgDefButton(IDOK, "登录").InButtons(), DlgButton(IDCANCEL, "取消").InButtons()}));
//
// CDialog(341, pParent) then finds the template by id. DoModal builds the
// window, sends WM_INITDIALOG (OnInitDialog, whose base runs UpdateData(FALSE)),
// runs the modal loop until EndDialog and returns its result; IDOK and IDCANCEL
// (the Enter and Escape keys, the close box) call OnOK (UpdateData(TRUE), then
// EndDialog(IDOK)) and OnCancel (EndDialog(IDCANCEL)). Create makes a modeless
// dialog; a modeless dialog's OnOK/OnCancel should DestroyWindow.

#include "platform/afx/CWnd.h"

#include <string>
#include <vector>

class CDataExchange;

enum class DlgKind {
  Static,      // text label (SS_CENTER, SS_RIGHT, SS_NOTIFY)
  Icon,        // icon picture (`icon`)
  EtchedLine,  // horizontal separator
  Button,      // push button (BS_ICON with `icon`)
  DefButton,   // default push button
  Check,       // check box
  Radio,       // radio button; consecutive radios form a group, WS_GROUP starts a new one
  GroupBox,    // frame with a caption around `items`
  Edit,        // ES_PASSWORD, ES_READONLY, ES_NUMBER, ES_MULTILINE; `limit`
  Combo,       // CBS_DROPDOWNLIST (the default) or CBS_DROPDOWN (editable); CBS_SORT
  ListBox,     // LBS_SORT, LBS_NOSEL, LBS_MULTIPLESEL
  IpAddress,   // four-field IPv4 address
  DatePicker,  // date (DTS_TIMEFORMAT: time of day)
  Custom,      // empty window drawn by the object that subclasses it
  Spacer,      // empty room of `height` dialog units
};

enum class DlgPlace {
  NewRow,       // starts a new row
  SameRow,      // to the right of the previous control
  Buttons,      // the button row, right-aligned
  ButtonsLeft,  // the button row, left end
};

struct DlgItem {
  // Modifiers for the builders below: DlgEdit(1001).Limit(31).SameRow().
  DlgItem& SameRow() { return place = DlgPlace::SameRow, *this; }
  DlgItem& InButtons() { return place = DlgPlace::Buttons, *this; }
  DlgItem& InButtonsLeft() { return place = DlgPlace::ButtonsLeft, *this; }
  DlgItem& Style(DWORD s) { return style |= s, *this; }
  DlgItem& Limit(int bytes) { return limit = bytes, *this; }
  DlgItem& Size(int cxDlu, int cyDlu) { return width = cxDlu, height = cyDlu, *this; }
  DlgItem& Icon(UINT iconId) { return icon = iconId, *this; }
  DlgItem& Disabled() { return style |= WS_DISABLED, *this; }
  DlgItem& Hidden() { return hidden = true, *this; }
  DlgItem& Group() { return style |= WS_GROUP, *this; }

  int id = IDC_STATIC;
  DlgKind kind = DlgKind::Static;
  std::string text;
  DWORD style = 0;  // the kind's styles above, WS_DISABLED, WS_GROUP
  int limit = 0;    // edits and editable combos: at most this many GBK bytes (0: no limit)
  UINT icon = 0;    // Icon, and buttons with BS_ICON
  int width = 0;    // least width in dialog units (0: natural)
  int height = 0;   // least height in dialog units (0: natural)
  DlgPlace place = DlgPlace::NewRow;
  std::vector<DlgItem> items;  // the content of a group box
  bool hidden = false;         // created hidden
};

struct DialogTemplate {
  UINT id = 0;
  std::string caption;
  int cx = 0;  // dialog units
  int cy = 0;
  std::string fontName = "宋体";
  int fontSize = 9;
  // Without WS_CAPTION the dialog has no title bar.
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  std::vector<DlgItem> items;
};

// Builders of template items; they read like a resource script.
DlgItem DlgStatic(const std::string& text, int id = IDC_STATIC, DWORD style = 0);
DlgItem DlgIcon(UINT icon, int id = IDC_STATIC);
DlgItem DlgLine(int id = IDC_STATIC);
DlgItem DlgButton(int id, const std::string& text, DWORD style = 0);
DlgItem DlgDefButton(int id, const std::string& text);
DlgItem DlgCheck(int id, const std::string& text);
DlgItem DlgRadio(int id, const std::string& text);
DlgItem DlgGroupBox(const std::string& text, std::vector<DlgItem> items, int id = IDC_STATIC);
DlgItem DlgEdit(int id, DWORD style = 0);
DlgItem DlgCombo(int id, DWORD style = CBS_DROPDOWNLIST);
DlgItem DlgListBox(int id, DWORD style = 0);
DlgItem DlgIpAddress(int id);
DlgItem DlgDatePicker(int id, DWORD style = 0);
DlgItem DlgCustom(int id, int cyDlu = 0);
DlgItem DlgSpacer(int cyDlu);
DialogTemplate DlgTemplate(UINT id, const std::string& caption, int cxDlu, int cyDlu, std::vector<DlgItem> items,
                           DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);

// Templates live for the program; registering an id again replaces it.
void AfxRegisterDialogTemplate(const DialogTemplate& tmpl);
const DialogTemplate* AfxFindDialogTemplate(UINT nID);

class CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  CDialog(const DialogTemplate& tmpl, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  virtual INT_PTR DoModal();
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL Create(const DialogTemplate& tmpl, CWnd* pParentWnd = nullptr);
  void EndDialog(int nResult);
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  // Focus to a control (and select an edit's text, as dialog navigation does).
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void NextDlgCtrl() const;
  // Dialog units to pixels with the dialog's font.
  void MapDialogRect(LPRECT lpRect) const;
  BOOL IsModal() const { return m_bModal; }
  UINT GetTemplateID() const { return m_tmpl.id; }
  const DialogTemplate& GetTemplate() const { return m_tmpl; }

  UINT m_nIDHelp = 0;

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnClose() override;

 private:
  BOOL CreateDialogWindow(CWnd* pParentWnd, bool modal);
  CWnd* m_pParentWnd = nullptr;
  DialogTemplate m_tmpl;
  bool m_bHaveTemplate = false;
  bool m_bModal = false;
  bool m_bEnded = false;
  int m_nModalResult = -1;
  friend class AfxDialogWidget;
};
