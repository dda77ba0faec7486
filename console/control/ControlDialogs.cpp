#include "console/control/ControlDialogs.h"

#include "console/control/ClientMsgManager.h"
#include "console/control/FormatDisk.h"
#include "console/control/res/ControlResource.h"
#include "console/core/FrameHost.h"
#include "console/framework/ListSort.h"
#include "platform/win/CodePage.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

namespace {

void Info(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// The OK step of the editors that stay open for the next record: the input
// was applied (or `why` tells why not); a change closes the dialog, a new
// record is stored. TRUE when it was stored and the dialog gets ready for the
// next one.
bool StoredForNext(CDialog* dlg, bool applied, const std::string& why, BOOL create, const char* failText,
                   const std::function<int(std::string*)>& store, const std::function<void()>& onStored) {
  if (!applied) {
    Info(why);
    return false;
  }
  if (!create) {
    dlg->EndDialog(IDOK);
    return false;
  }
  std::string message;
  if (store(&message) != 0) {
    Info(failText + (message.empty() ? std::string() : "\n" + message));
    return false;
  }
  if (onStored)
    onStored();
  return true;
}

void Enable(CWnd* dlg, int id, bool on) {
  if (CWnd* w = dlg->GetDlgItem(id))
    w->EnableWindow(on ? TRUE : FALSE);
}

void FocusOn(CWnd* dlg, int id) {
  if (CWnd* w = dlg->GetDlgItem(id))
    w->SetFocus();
}

LONG Today() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

void SetDate(CWnd* dlg, int id, LONG d) {
  auto* picker = static_cast<CDateTimeCtrl*>(dlg->GetDlgItem(id));
  if (!picker)
    return;
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(d / 10000);
  st.wMonth = static_cast<WORD>(d / 100 % 100);
  st.wDay = static_cast<WORD>(d % 100);
  picker->SetTime(&st);
}

LONG GetDate(CWnd* dlg, int id) {
  auto* picker = static_cast<CDateTimeCtrl*>(dlg->GetDlgItem(id));
  SYSTEMTIME st{};
  if (!picker || picker->GetTime(&st) != 0)
    return Today();
  return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

ComboFill Entries(const std::vector<std::pair<std::string, LONG>>& entries, LONG current) {
  ComboFill f;
  f.entries = entries;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].second == current)
      f.selected = static_cast<int>(i);
  return f;
}

}  // namespace

void FillCombo(CWnd* dlg, int id, const ComboFill& fill) {
  auto* combo = static_cast<CComboBox*>(dlg->GetDlgItem(id));
  if (!combo)
    return;
  combo->ResetContent();
  for (const auto& [text, data] : fill.entries) {
    const int i = combo->AddString(text);
    combo->SetItemData(i, static_cast<DWORD_PTR>(static_cast<std::uint32_t>(data)));
  }
  combo->SetCurSel(fill.entries.empty() ? -1 : fill.selected);
}

LONG ComboData(CWnd* dlg, int id) {
  auto* combo = static_cast<CComboBox*>(dlg->GetDlgItem(id));
  if (!combo || combo->GetCurSel() < 0)
    return 0;
  return static_cast<LONG>(static_cast<std::uint32_t>(combo->GetItemData(combo->GetCurSel())));
}

// ---- record texts in the editors ----

void CEditorTexts::Show(CWnd* dlg, int id, const KelField& field) {
  const char* raw = field.Text();
  Show(dlg, id, raw ? GbkToUtf8(raw) : std::string());
}

void CEditorTexts::Show(CWnd* dlg, int id, const std::string& utf8) {
  dlg->SetDlgItemText(id, utf8);
  m_texts[id] = {utf8, dlg->GetDlgItemText(id)};
}

std::string CEditorTexts::Take(CWnd* dlg, int id) const {
  const std::string now = dlg->GetDlgItemText(id);
  const auto it = m_texts.find(id);
  if (it != m_texts.end() && it->second.shown == now)
    return it->second.original;
  auto* edit = static_cast<CEdit*>(dlg->GetDlgItem(id));
  const UINT limit = edit ? edit->GetLimitText() : 0;
  return limit > 0 ? CutToGbkLength(now, limit) : now;
}

// ---- libraries ----

CDlgUrlClass::CDlgUrlClass(CKelStruct<KELCTRLCLASS>* pLib, BOOL bCreate, CCtrlLibManager* pMgr, CWnd* pParent)
    : CDlgUrlClass(IDD_URL_CLASS, kLibraryUrl, 1157, 1158, pLib, bCreate, pMgr, pParent) {}

CDlgUrlClass::CDlgUrlClass(UINT id, int type, int nameId, int noteId, CKelStruct<KELCTRLCLASS>* pLib, BOOL bCreate,
                           CCtrlLibManager* pMgr, CWnd* pParent)
    : CDialog(id, pParent),
      m_type(type),
      m_nameId(nameId),
      m_noteId(noteId),
      m_pLib(pLib),
      m_bCreate(bCreate),
      m_pMgr(pMgr) {}

CDlgSWClass::CDlgSWClass(CKelStruct<KELCTRLCLASS>* pLib, BOOL bCreate, CCtrlLibManager* pMgr, CWnd* pParent)
    : CDlgUrlClass(IDD_SW_CLASS, kLibrarySoftware, 1367, 1368, pLib, bCreate, pMgr, pParent) {}

BOOL CDlgUrlClass::OnInitDialog() {
  CDialog::OnInitDialog();
  LibraryInput in = ReadLibrary(*m_pLib);
  if (m_bCreate) {
    // A new library belongs to the allow or deny node it was created under.
    in.level = 1;
    in.age = 99;
    Enable(this, 1191, false);
  } else {
    SetWindowText(m_type == kLibraryUrl ? "修改网址库" : "修改软件库");
  }
  m_texts.Show(this, m_nameId, (*m_pLib)[ctrlf::kLibName]);
  FillCombo(this, 1192, CCtrlLibManager::FillLevelCombo(in.level));
  FillCombo(this, 1191, CCtrlLibManager::FillControlCombo(in.control));
  FillCombo(this, 1193, CCtrlLibManager::FillAgeCombo(in.age));
  m_texts.Show(this, m_noteId, (*m_pLib)[ctrlf::kLibNote]);
  return TRUE;
}

void CDlgUrlClass::OnOK() {
  LibraryInput in;
  in.name = m_texts.Take(this, m_nameId);
  in.level = static_cast<int>(ComboData(this, 1192));
  in.control = static_cast<int>(ComboData(this, 1191));
  in.age = static_cast<int>(ComboData(this, 1193));
  in.note = m_texts.Take(this, m_noteId);
  if (in.name.find_first_not_of(' ') == std::string::npos) {
    Info("请输入名称。");
    return;
  }
  ApplyLibraryInput(*m_pLib, m_type, in);
  if (m_bCreate) {
    std::string message;
    if (m_pMgr->SetLibrary(*m_pLib, &message) != 0) {
      // The input stays for another try.
      Info(std::string(m_type == kLibraryUrl ? "创建网址库失败！" : "创建软件库失败！") +
           (message.empty() ? "" : "\n" + message));
      return;
    }
  }
  EndDialog(IDOK);
}

// ---- URLs ----

CDlgUrl::CDlgUrl(CKelStruct<KELCTRLURL>* pUrl, BOOL bCreate, CCtrlLibManager* pMgr, std::string admin, CWnd* pParent)
    : CDialog(IDD_URL, pParent), m_pUrl(pUrl), m_bCreate(bCreate), m_pMgr(pMgr), m_admin(std::move(admin)) {}

BOOL CDlgUrl::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_bCreate) {
    SetWindowText("修改网址");
    m_texts.Show(this, 1345, (*m_pUrl)[ctrlf::kUrlDomain]);
    SetDlgItemText(1159, std::to_string((*m_pUrl)[ctrlf::kUrlPort].Value()));
    m_texts.Show(this, 1003, (*m_pUrl)[ctrlf::kUrlNote]);
  } else {
    SetDlgItemText(1159, "0");
  }
  return TRUE;
}

void CDlgUrl::OnOK() {
  UrlInput in{m_texts.Take(this, 1345), GetDlgItemText(1159), m_texts.Take(this, 1003)};
  std::string why;
  const bool applied = ApplyUrlInput(*m_pUrl, in, m_admin, m_pMgr->m_nUrlLibrary, &why);
  if (!StoredForNext(
          this, applied, why, m_bCreate, "创建网址失败！", [&](std::string* m) { return m_pMgr->SetUrl(*m_pUrl, m); },
          m_onStored))
    return;
  // Ready for the next URL of the library.
  *m_pUrl = CKelStruct<KELCTRLURL>();
  SetDlgItemText(1345, "");
  SetDlgItemText(1159, "0");
  SetDlgItemText(1003, "");
  FocusOn(this, 1345);
}

// ---- software and programs ----

CDlgSoftWare::CDlgSoftWare(CKelStruct<KELPROGRAM>* pProgram, CWnd* pParent)
    : CDialog(IDD_SOFTWARE, pParent), m_pProgram(pProgram) {}

BOOL CDlgSoftWare::OnInitDialog() {
  CDialog::OnInitDialog();
  const auto& p = *m_pProgram;
  SetWindowText("修改软件信息");
  m_texts.Show(this, 1373, p[ctrlf::kProgProduct]);
  FillCombo(this, 1191, CCtrlLibManager::FillSoftwareCategoryCombo(p[ctrlf::kProgCategory].Value()));
  SetDlgItemText(1375, ServerText(p[ctrlf::kProgVersion]));
  SetDlgItemText(1376, ServerText(p[ctrlf::kProgExe]));
  m_texts.Show(this, 1371, p[ctrlf::kProgParent]);
  m_texts.Show(this, 1372, p[ctrlf::kProgCompany]);
  m_texts.Show(this, 1374, p[ctrlf::kProgNote]);
  return TRUE;
}

void CDlgSoftWare::OnOK() {
  SoftwareInput in;
  in.product = m_texts.Take(this, 1373);
  in.parent = m_texts.Take(this, 1371);
  in.company = m_texts.Take(this, 1372);
  in.category = ComboData(this, 1191);
  in.note = m_texts.Take(this, 1374);
  ApplySoftwareInput(*m_pProgram, in);
  EndDialog(IDOK);
}

CDlgProgram::CDlgProgram(CKelStruct<KELPROGRAM>* pProgram, CWnd* pParent)
    : CDialog(IDD_PROGRAM, pParent), m_pProgram(pProgram) {}

BOOL CDlgProgram::OnInitDialog() {
  CDialog::OnInitDialog();
  const auto& p = *m_pProgram;
  SetDlgItemText(1157, ServerText(p[ctrlf::kProgName]));
  FillCombo(this, 1191, CCtrlLibManager::FillProgramKindCombo(p[ctrlf::kProgKind].Value()));
  SetDlgItemText(1373, ServerText(p[ctrlf::kProgExe]));
  SetDlgItemText(1369, ServerText(p[ctrlf::kProgVersion]));
  m_texts.Show(this, 1378, p[ctrlf::kProgProduct]);
  m_texts.Show(this, 1003, p[ctrlf::kProgNote]);
  return TRUE;
}

void CDlgProgram::OnOK() {
  ApplyProgramInput(*m_pProgram, {m_texts.Take(this, 1378), m_texts.Take(this, 1003)});
  EndDialog(IDOK);
}

// ---- library members ----

BEGIN_MESSAGE_MAP(CDlgSW, CDialog)
ON_CBN_SELCHANGE(1191, &CDlgSW::OnTypeChange)
ON_BN_CLICKED(1181, &CDlgSW::OnSelectAll)
ON_NOTIFY(LVN_COLUMNCLICK, 1014, &CDlgSW::OnColumnClick)
END_MESSAGE_MAP()

CDlgSW::CDlgSW(LONG library, CCtrlLibManager* pMgr, CWnd* pParent)
    : CDialog(IDD_SW, pParent), m_library(library), m_pMgr(pMgr) {}

CDlgSW::~CDlgSW() = default;

BOOL CDlgSW::OnInitDialog() {
  CListCtrl::CreateInPlace(this, 1014, LVS_REPORT | LVS_SHOWSELALWAYS);
  CDialog::OnInitDialog();
  m_list = std::make_unique<CKelListCtrl>();
  m_list->SubclassDlgItem(1014, this);
  m_list->SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  m_icons = std::make_unique<CIconList>();
  m_icons->Create(24, 24, ILC_COLORDDB | ILC_MASK, 200, 200);
  m_icons->Add(AfxLoadIcon(476));
  m_list->SetImageList(m_icons.get(), LVSIL_SMALL);
  m_list->InsertColumn(0, "成  员 ", LVCFMT_LEFT, 200);
  m_list->InsertColumn(1, "所属软件", LVCFMT_LEFT, 185);
  FillCombo(this, 1191, CCtrlLibManager::FillMemberTypeCombo(kMemberSoftware));
  FillCandidates();
  return TRUE;
}

void CDlgSW::FillCandidates() {
  const int type = static_cast<int>(ComboData(this, 1191));
  m_list->DeleteAllItems();
  m_list->SetColumnWidth(1, type == kMemberSoftware ? 185 : 0);
  int at = 0;
  for (const ListRow& r : m_pMgr->Candidates(type, m_library)) {
    int image = 0;
    if (!r.icon.empty()) {
      const int icon = m_icons->AddIcon(r.iconId, r.icon.data(), static_cast<DWORD>(r.icon.size()));
      if (icon >= 0)
        image = icon;
    }
    const int row = m_list->InsertItem(at++, r.cells[0].c_str(), image);
    m_list->SetItemText(row, 1, r.cells.size() > 1 ? r.cells[1] : std::string());
    m_list->SetItemData(row, static_cast<DWORD_PTR>(r.data));
  }
  CheckDlgButton(1181, BST_UNCHECKED);
}

void CDlgSW::OnTypeChange() {
  FillCandidates();
}

void CDlgSW::OnSelectAll() {
  m_list->SetAllChecks(IsDlgButtonChecked(1181) == BST_CHECKED);
}

void CDlgSW::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  // Ascending and without regard to case, by the clicked column's text.
  const auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  CListSort sort(m_list.get(), nm ? nm->iSubItem : 0, FALSE);
  sort.Sort(TRUE);
  if (pResult)
    *pResult = 0;
}

void CDlgSW::OnOK() {
  const int type = static_cast<int>(ComboData(this, 1191));
  std::vector<std::string> failures;
  GetFrameHost()->ShowWaitWindow("处理中...");
  for (int row = 0; row < m_list->GetItemCount(); ++row) {
    if (!m_list->GetCheck(row))
      continue;
    CKelStruct<KELCTRLSW> member;
    member[ctrlf::kMemLibrary].SetValue(m_library);
    member[ctrlf::kMemType].SetValue(type);
    member[ctrlf::kMemObject].SetValue(static_cast<LONG>(m_list->GetItemData(row)));
    member[ctrlf::kMemName].SetTextUtf8(m_list->GetItemText(row, 0));
    std::string message;
    if (m_pMgr->SetMember(member, &message) != 0)
      failures.push_back("该对象" + m_list->GetItemText(row, 0) + message);
  }
  GetFrameHost()->HideWaitWindow();
  for (const std::string& f : failures)
    Info(f);
  if (m_onStored)
    m_onStored();
  // What was added leaves the candidates; the dialog stays for more.
  FillCandidates();
}

// ---- adding to a library ----

CDlgAddSW::CDlgAddSW(std::vector<DWORD> programs, int memberType, std::string title, CCtrlLibManager* pMgr,
                     CWnd* pParent)
    : CDialog(IDD_ADD_SW, pParent),
      m_programs(std::move(programs)),
      m_type(memberType),
      m_title(std::move(title)),
      m_pMgr(pMgr) {}

BOOL CDlgAddSW::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_title);
  auto* list = static_cast<CListBox*>(GetDlgItem(1382));
  if (m_type == kMemberSoftware) {
    SetDlgItemText(1349, "选择软件:");
    m_objects = m_pMgr->FillSelectedProgramList(m_programs);
    for (const auto& [name, id] : m_objects)
      list->SetItemData(list->AddString(name), static_cast<DWORD_PTR>(id));
  }
  ComboFill libraries = m_pMgr->FillSoftwareLibraryCombo(0);
  libraries.selected = 0;
  FillCombo(this, 1381, libraries);
  return TRUE;
}

void CDlgAddSW::OnOK() {
  const LONG library = ComboData(this, 1381);
  if (!m_pMgr->FindLibrary(library, kLibrarySoftware)) {
    Info("请选择软件库。");
    return;
  }
  for (const auto& [name, id] : m_objects) {
    CKelStruct<KELCTRLSW> member;
    member[ctrlf::kMemLibrary].SetValue(library);
    member[ctrlf::kMemType].SetValue(m_type);
    member[ctrlf::kMemObject].SetValue(id);
    member[ctrlf::kMemName].SetTextUtf8(name);
    std::string message;
    if (m_pMgr->SetMember(member, &message) != 0)
      Info("该对象" + name + message);
  }
  EndDialog(IDOK);
}

// ---- installed software ----

CDlgSWRun::CDlgSWRun(int id, std::string title, int mode, CCtrlLibManager* pMgr, CWnd* pParent)
    : CDialog(IDD_SW_RUN, pParent), m_id(id), m_title(std::move(title)), m_mode(mode), m_pMgr(pMgr) {}

CDlgSWRun::~CDlgSWRun() = default;

BOOL CDlgSWRun::OnInitDialog() {
  CListCtrl::CreateInPlace(this, 1380, LVS_REPORT | LVS_SHOWSELALWAYS);
  CDialog::OnInitDialog();
  m_list = std::make_unique<CListCtrl>();
  m_list->SubclassDlgItem(1380, this);
  m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
  m_icons = std::make_unique<CIconList>();
  m_icons->Create(24, 24, ILC_COLORDDB | ILC_MASK, 200, 200);
  m_list->SetImageList(m_icons.get(), LVSIL_SMALL);
  const bool machine = m_mode == 1;
  const std::vector<std::pair<const char*, int>> columns =
      machine ? std::vector<std::pair<const char*, int>>{{"编号", 60},
                                                         {"软件名", 200},
                                                         {"安装路径", 150},
                                                         {"最近运行日期", 120},
                                                         {"运行次数", 100}}
              : std::vector<std::pair<const char*, int>>{
                    {"编号", 60}, {"软件名", 150}, {"安装该软件机器数", 150}, {"运行次数", 100}};
  for (std::size_t c = 0; c < columns.size(); ++c)
    m_list->InsertColumn(static_cast<int>(c), columns[c].first, LVCFMT_LEFT, columns[c].second);
  SetWindowText(machine ? "查看当前机器安装软件" : "查看当前机房安装软件");
  std::string message;
  std::vector<ListRow> rows;
  int status = 0;
  if (machine) {
    CKelSCache<KELPCSWINFO> map;
    status = m_pMgr->GetMachinePrograms(m_id, &map, &message);
    rows = CCtrlLibManager::MachineSoftwareRows(map);
  } else {
    CKelSCache<KELROOMSWINFO> map;
    status = m_pMgr->GetRoomPrograms(m_id, &map, &message);
    rows = CCtrlLibManager::RoomSoftwareRows(map);
  }
  if (status != 0)
    return TRUE;  // an empty list, and no count line
  int at = 0;
  for (const ListRow& r : rows) {
    int image = -1;
    if (!r.icon.empty())
      image = m_icons->AddIcon(r.iconId, r.icon.data(), static_cast<DWORD>(r.icon.size()));
    const int row = m_list->InsertItem(at++, r.cells[0].c_str(), image);
    for (std::size_t c = 1; c < r.cells.size(); ++c)
      m_list->SetItemText(row, static_cast<int>(c), r.cells[c]);
    m_list->SetItemData(row, static_cast<DWORD_PTR>(r.data));
  }
  SetDlgItemText(1157, m_title + "   软件总数:" + std::to_string(rows.size()));
  return TRUE;
}

// ---- information push ----

CDlgRCClass::CDlgRCClass(CKelStruct<KELRCNAVICLASS>* pColumn, BOOL bCreate, CNewsManager* pNews, std::string admin,
                         CWnd* pParent)
    : CDialog(IDD_RC_CLASS, pParent),
      m_pColumn(pColumn),
      m_bCreate(bCreate),
      m_pNews(pNews),
      m_admin(std::move(admin)) {}

BOOL CDlgRCClass::OnInitDialog() {
  CDialog::OnInitDialog();
  const auto& c = *m_pColumn;
  if (!m_bCreate)
    SetWindowText("修改资讯栏目");
  m_texts.Show(this, 1350, c[newsf::kColName]);
  SetDlgItemText(
      1196, std::to_string(m_bCreate ? static_cast<LONG>(m_pNews->Columns().size() + 1) : c[newsf::kColOrder].Value()));
  FillCombo(this, 1194, CNewsManager::FillColumnTypeCombo(m_bCreate ? 1 : c[newsf::kColType].Value()));
  FillCombo(this, 1193, CCtrlLibManager::FillAgeCombo(m_bCreate ? 99 : c[newsf::kColAge].Value()));
  FillCombo(this, 1191, CNewsManager::FillReviewCombo(m_bCreate ? 2 : c[newsf::kColReview].Value()));
  m_texts.Show(this, 1003, c[newsf::kColNote]);
  return TRUE;
}

void CDlgRCClass::OnOK() {
  ColumnInput in;
  in.name = m_texts.Take(this, 1350);
  in.order = GetDlgItemText(1196);
  in.type = static_cast<int>(ComboData(this, 1194));
  in.age = static_cast<int>(ComboData(this, 1193));
  in.review = static_cast<int>(ComboData(this, 1191));
  in.note = m_texts.Take(this, 1003);
  std::string why;
  const bool applied = ApplyColumnInput(*m_pColumn, in, m_admin, &why);
  if (!StoredForNext(
          this, applied, why, m_bCreate, "创建资讯栏目失败！",
          [&](std::string* m) { return m_pNews->SetColumn(*m_pColumn, m); }, m_onStored))
    return;
  const long next = std::strtol(in.order.c_str(), nullptr, 10) + 1;
  *m_pColumn = CKelStruct<KELRCNAVICLASS>();
  SetDlgItemText(1196, std::to_string(next));
  SetDlgItemText(1350, "");
  SetDlgItemText(1003, "");
  FillCombo(this, 1191, CNewsManager::FillReviewCombo(2));
  FocusOn(this, 1350);
}

BEGIN_MESSAGE_MAP(CDlgRC, CDialog)
ON_CBN_SELCHANGE(1194, &CDlgRC::OnPositionChange)
END_MESSAGE_MAP()

CDlgRC::CDlgRC(CKelStruct<KELRCNAVI>* pItem, BOOL bCreate, LONG column, CNewsManager* pNews, std::string admin,
               CWnd* pParent)
    : CDialog(IDD_RC, pParent),
      m_pItem(pItem),
      m_bCreate(bCreate),
      m_column(column),
      m_type(pNews->GetColumnType(column)),
      m_pNews(pNews),
      m_admin(std::move(admin)) {}

BOOL CDlgRC::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_type == kColumnLinks) {
    Info("该栏目下不需要新建资源");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  const auto& it = *m_pItem;
  if (!m_bCreate)
    SetWindowText("修改资讯信息");
  SetDlgItemText(1405, m_type == 1 ? "图书名:" : m_type == 2 ? "期刊名:" : m_type == 4 ? "视频名:" : "资讯名称:");
  SetDlgItemText(1406, m_type == 2 ? "期刊号:" : "作者:");
  m_texts.Show(this, 1351, it[newsf::kItemName]);
  m_texts.Show(this, 1352, it[newsf::kItemLink]);
  m_texts.Show(this, 1353, it[newsf::kItemCover]);
  FillCombo(this, 1193, CCtrlLibManager::FillAgeCombo(m_bCreate ? 99 : it[newsf::kItemAge].Value()));
  FillCombo(this, 1194, Entries(CNewsManager::PositionNames(m_type), m_bCreate ? 1 : it[newsf::kItemPosition].Value()));
  FillSecond(m_type == 4 && !m_bCreate ? std::atoi(it[newsf::kItemAuthor].TextOrEmpty()) : 1);
  if (m_type != 4)
    m_texts.Show(this, 1354, it[newsf::kItemAuthor]);
  m_texts.Show(this, 1355, it[newsf::kItemPublisher]);
  SetDate(this, 1404, m_bCreate ? Today() : it[newsf::kItemDate].Value());
  m_texts.Show(this, 1358, it[newsf::kItemIntro]);
  m_texts.Show(this, 1003, it[newsf::kItemNote]);
  FillCombo(this, 1191, CNewsManager::FillReviewCombo(m_bCreate ? 2 : it[newsf::kItemReview].Value()));
  Enable(this, 1353, m_type != 8);
  Enable(this, 1354, m_type != 4);
  Enable(this, 1355, m_type != 4 && m_type != 8);
  return TRUE;
}

void CDlgRC::FillSecond(int selectData) {
  const bool videos = m_type == 4 && ComboData(this, 1194) != 1;
  FillCombo(this, 1195, Entries(CNewsManager::SecondCategories(videos ? 4 : 0), videos ? selectData : 0));
  Enable(this, 1195, videos);
}

void CDlgRC::OnPositionChange() {
  FillSecond(1);
}

void CDlgRC::OnOK() {
  ItemInput in;
  in.name = m_texts.Take(this, 1351);
  in.link = m_texts.Take(this, 1352);
  in.cover = m_texts.Take(this, 1353);
  in.age = static_cast<int>(ComboData(this, 1193));
  in.position = static_cast<int>(ComboData(this, 1194));
  in.second = static_cast<int>(ComboData(this, 1195));
  in.author = m_texts.Take(this, 1354);
  in.publisher = m_texts.Take(this, 1355);
  in.date = GetDate(this, 1404);
  in.intro = m_texts.Take(this, 1358);
  in.note = m_texts.Take(this, 1003);
  in.review = static_cast<int>(ComboData(this, 1191));
  std::string why;
  const bool applied = ApplyItemInput(*m_pItem, m_type, m_column, in, m_admin, &why);
  if (!StoredForNext(
          this, applied, why, m_bCreate, "创建资讯信息失败！",
          [&](std::string* m) { return m_pNews->SetItem(*m_pItem, m); }, m_onStored))
    return;
  *m_pItem = CKelStruct<KELRCNAVI>();
  for (int id : {1351, 1352, 1353, 1003})
    SetDlgItemText(id, "");
  FillCombo(this, 1193, CCtrlLibManager::FillAgeCombo(99));
  FillCombo(this, 1191, CNewsManager::FillReviewCombo(2));
  FocusOn(this, 1351);
}

// ---- messages ----

CSendMsgDlg::CSendMsgDlg(std::vector<std::string> names, BOOL bRoom, CWnd* pParent)
    : CDialog(IDD_SEND_MSG, pParent), m_names(std::move(names)), m_bRoom(bRoom) {}

BOOL CSendMsgDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_bRoom)
    SetDlgItemText(1013, "目标机房");
  auto* list = static_cast<CListBox*>(GetDlgItem(1014));
  for (const std::string& n : m_names)
    list->AddString(n);
  if (list->GetCount() == 0)
    EndDialog(IDCANCEL);
  return TRUE;
}

void CSendMsgDlg::OnOK() {
  m_strText = CutToGbkLength(GetDlgItemText(1029), kMessageTextMax);
  EndDialog(IDOK);
}

CGetMsgDlg::CGetMsgDlg(std::string header, std::string text, CWnd* pParent)
    : CDialog(IDD_GET_MSG, pParent), m_header(std::move(header)), m_text(std::move(text)) {}

BOOL CGetMsgDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1032, m_header);
  SetDlgItemText(1029, m_text);
  return TRUE;
}

CReplyMsg::CReplyMsg(std::string header, std::string text, CWnd* pParent)
    : CDialog(IDD_REPLY_MSG, pParent), m_header(std::move(header)), m_text(std::move(text)) {}

BOOL CReplyMsg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1071, m_header);
  SetDlgItemText(1030, m_text);
  return TRUE;
}

void CReplyMsg::OnOK() {
  m_strReply = CutToGbkLength(GetDlgItemText(1029), kMessageTextMax);
  EndDialog(IDOK);
}

// ---- format disk ----

CFormatDiskDlg::CFormatDiskDlg(std::vector<std::string> names, CWnd* pParent)
    : CDialog(IDD_FORMAT_DISK, pParent), m_names(std::move(names)) {}

BOOL CFormatDiskDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(1309));
  for (const std::string& p : FormatPartitions())
    combo->AddString(p);
  combo->SetCurSel(0);
  auto* list = static_cast<CListBox*>(GetDlgItem(1014));
  for (const std::string& n : m_names)
    list->AddString(n);
  if (list->GetCount() == 0)
    EndDialog(IDCANCEL);
  return TRUE;
}

void CFormatDiskDlg::OnOK() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(1309));
  std::memset(m_szPartition, 0, sizeof m_szPartition);
  std::string text;
  if (combo && combo->GetCurSel() >= 0)
    combo->GetLBText(combo->GetCurSel(), text);
  CopyToGbkField(m_szPartition, text);
  EndDialog(IDOK);
}
