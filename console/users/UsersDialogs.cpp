#include "console/users/UsersDialogs.h"

#include "console/core/FrameHost.h"
#include "console/core/MgrBindings.h"
#include "console/framework/ConfirmDlg.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/framework/RookManagerDoc.h"
#include "console/users/FeeManager.h"
#include "console/users/KindManager.h"
#include "console/users/UsersText.h"
#include "platform/afx/Afx.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>

namespace {
const char kArea[] = "用户与帐户";
const char kRefused[] = "当前管理员不能进行本操作！";
}  // namespace

TREENODEREC CUsersScreen::CurrentNode() {
  TREENODEREC* n = m_pList ? m_pList->GetCurrentNode() : nullptr;
  return n ? *n : TREENODEREC{};
}

std::vector<SelectedRow> CUsersScreen::Selection() {
  std::vector<SelectedRow> rows;
  if (!m_pList)
    return rows;
  for (const SELECTEDITEM& s : m_pList->GetSelectedItems(0))
    rows.push_back({s.ItemData, GbkFieldToUtf8(s.Text)});
  return rows;
}

void CUsersScreen::RefillList() {
  if (CRookManagerDoc* doc = m_pList ? m_pList->GetDocument() : nullptr)
    doc->UpdateAllViews(nullptr);
}

void CUsersScreen::SelectParentNode() {
  CRookManagerDoc* doc = m_pList ? m_pList->GetDocument() : nullptr;
  if (!doc)
    return;
  POSITION pos = doc->GetFirstViewPosition();
  while (pos)
    if (auto* tree = dynamic_cast<CRookManTreeView*>(doc->GetNextView(pos)))
      tree->SelectParentNode();
}

void CUsersScreen::Message(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
bool CUsersScreen::AskOkCancel(const std::string& text) {
  return AfxMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}
bool CUsersScreen::AskYesNo(const std::string& text) {
  return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool CUsersScreen::Confirm(const std::vector<std::string>& names, const std::string& prompt) {
  struct Entry {
    std::int32_t id;
    char name[64];
  };
  std::vector<Entry> entries(names.size());
  std::vector<const void*> pointers;
  for (std::size_t i = 0; i < names.size(); ++i) {
    entries[i].id = static_cast<std::int32_t>(i);
    CopyToGbkField(entries[i].name, names[i]);
    pointers.push_back(&entries[i]);
  }
  CConfirmDlg dlg(&pointers, m_pList, sizeof(Entry::name));
  dlg.m_strPrompt = prompt;
  return dlg.DoModal() == IDOK;
}

void CUsersScreen::ShowWait(const std::string& text) {
  GetFrameHost()->ShowWaitWindow(text);
}
void CUsersScreen::HideWait() {
  GetFrameHost()->HideWaitWindow();
}

bool CUsersScreen::RunBalance(const std::vector<std::string>&, BalanceResult*) {
  NotAvailable("存退款");
  return false;
}
bool CUsersScreen::RunFreeTime(const std::vector<std::string>&, FreeTimeResult*) {
  NotAvailable("加减个性化机时");
  return false;
}
bool CUsersScreen::RunConsume(const std::vector<std::string>&, ConsumeResult*) {
  NotAvailable("其它消费");
  return false;
}
bool CUsersScreen::RunIdentity(const std::string&, int, int*) {
  NotAvailable("用户身份设置");
  return false;
}
bool CUsersScreen::RunDiskSpace(const std::string&, const std::string&, int, bool, int, int*, int*) {
  NotAvailable("分配磁盘空间");
  return false;
}
void CUsersScreen::RunFindUser(int) {
  NotAvailable("查找用户");
}
void CUsersScreen::ShowTextList(const std::string& label, const std::string&, const std::string& text) {
  // The text list with its save button comes with the import dialogs; until
  // then the text itself is shown.
  AfxMessageBox(label + "\n" + text.substr(0, 4000), MB_OK | MB_ICONINFORMATION);
}
void CUsersScreen::ShowClosingNotes(const std::vector<CLOSINGNOTE>& notes) {
  std::string text = "销户信息:\n";
  for (const CLOSINGNOTE& n : notes) {
    text += GbkFieldToUtf8(n.logonName) + " " + GbkFieldToUtf8(n.trueName) + " " + FenToYuanText(n.balance) + " " +
            MinutesText(n.minutes) + "\n";
  }
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
void CUsersScreen::NotAvailable(const std::string& function) {
  AfxMessageBox(function + ": " + NotBuiltText(kArea), MB_OK | MB_ICONINFORMATION);
}

BOOL RunClassFindDialog(CWnd*, std::string*) {
  AfxMessageBox("查找班级: " + NotBuiltText(kArea), MB_OK | MB_ICONINFORMATION);
  return FALSE;
}

UserListFill FeeRows(const CFeeManager& fee) {
  UserListFill f;
  auto hm = [](int m) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d小时%d分", m / 60, m % 60);
    return std::string(buf);
  };
  for (const FEECLASS& c : fee.Classes())
    f.rows.push_back(
        {{GbkFieldToUtf8(c.name), hm(c.daily), hm(c.perUse), IdentityText(c.identity)}, 10, static_cast<DWORD>(c.id)});
  char buf[64];
  std::snprintf(buf, sizeof buf, "收费类别      总数:%zu", f.rows.size());
  f.caption = buf;
  return f;
}

UserListFill TimeKindRows(const CKindManager& kind) {
  UserListFill f;
  for (const TIMEKIND& k : kind.TimeKinds()) {
    char hm[32];
    std::snprintf(hm, sizeof hm, "%02d:%02d", k.minutes / 60, k.minutes % 60);
    f.rows.push_back(
        {{std::to_string(k.number), GbkFieldToUtf8(k.name), "", std::to_string(k.days), hm, GbkFieldToUtf8(k.note)},
         -1,
         static_cast<DWORD>(k.number)});
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "机时类别      总类别数:%zu", f.rows.size());
  f.caption = buf;
  return f;
}

BOOL RunFeeCommand(CFeeManager& fee, MgrCall& call) {
  if (!GetFrameHost()->CheckRight(0, 257, 6)) {
    AfxMessageBox(kRefused, MB_OK | MB_ICONINFORMATION);
    return TRUE;
  }
  AfxMessageBox(NotBuiltText(kArea), MB_OK | MB_ICONINFORMATION);
  return TRUE;
}
