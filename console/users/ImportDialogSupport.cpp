#include "console/users/ImportDialogSupport.h"
#include "console/users/UserErrInfo.h"

#include "console/core/FrameHost.h"
#include "console/users/FeeManager.h"
#include "console/users/RookUser.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Profile.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>

extern char** environ;

using namespace import_dialogs;

namespace import_dialogs {

void Say(CWnd* wnd, const std::string& text) {
  wnd->MessageBox(text, "", MB_OK | MB_ICONINFORMATION);
}

void DefaultLauncher(const std::string& path) {
  const char* sandbox = std::getenv("ROOK_SANDBOX");
  if (sandbox && *sandbox && std::string(sandbox) != "0")
    return;
  // Started and left to itself: xdg-open ends at once and hands over.
  pid_t pid = 0;
  const char* argv[] = {"xdg-open", path.c_str(), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0)
    waitpid(pid, nullptr, 0);
}

std::function<void(const std::string&)>& Launcher() {
  static std::function<void(const std::string&)> launcher = DefaultLauncher;
  return launcher;
}

// Writes a sample file beside the program and opens it; nothing when it cannot be written.
void WriteSample(const char* name, const std::string& bytes) {
  CWaitCursor wait;
  const std::string path = GetProgramDirectory() + name;
  if (ReplaceFileContents(path, bytes) && Launcher())
    Launcher()(path);
}

CListCtrl* ListOf(CDialog& dlg) {
  return static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_IMPORT_LIST));
}

void SetColumns(CListCtrl* list, const std::vector<std::pair<const char*, int>>& columns) {
  int i = 0;
  for (const auto& [title, width] : columns)
    list->InsertColumn(i++, title, LVCFMT_LEFT, width);
}

// The path chosen in an open-file dialog; empty when cancelled.
std::string ChooseFile(CWnd* parent) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, nullptr, parent);
  return dlg.DoModal() == IDOK ? dlg.GetPathName() : std::string();
}

// Reads a file for a dialog; the refused lines are listed at once.
bool ReadForDialog(CDialog& dlg, const std::string& path, ImportText* text) {
  if (!ReadImportFile(path, text)) {
    Say(&dlg, "无法读取文件" + path);
    return false;
  }
  dlg.SetDlgItemText(IDC_IMPORT_PATH, path);
  return true;
}

void ShowRefusals(CWnd* parent, const std::vector<ImportRefusal>& refusals) {
  if (refusals.empty())
    return;
  CUserErrInfo info("以下行不能导入:", "usererr", RefusalText(refusals), parent);
  info.DoModal();
}

ImportProgress WaitProgress() {
  return [](const std::string& text, int done, int total) {
    char count[48];
    std::snprintf(count, sizeof count, " (%d/%d)", done, total);
    GetFrameHost()->ShowWaitWindow(text + count);
  };
}

}  // namespace import_dialogs

void SetImportFileLauncher(std::function<void(const std::string& path)> launcher) {
  Launcher() = launcher ? std::move(launcher) : DefaultLauncher;
}
