#pragma once
// Helpers shared by the import and export dialogs, and the seam that opens a sample file.

#include "console/core/FrameHost.h"
#include "console/users/AccountImport.h"
#include "console/users/CourseImport.h"
#include "console/users/FeeManager.h"
#include "console/users/RookUser.h"
#include "console/users/ValueImport.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/Afx.h"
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
#include <functional>
#include <string>

class CRookUser;
class CFeeManager;

namespace import_dialogs {

void Say(CWnd* wnd, const std::string& text);

void DefaultLauncher(const std::string& path);

std::function<void(const std::string&)>& Launcher();

// Writes a sample file beside the program and opens it; nothing when it cannot be written.
void WriteSample(const char* name, const std::string& bytes);

CListCtrl* ListOf(CDialog& dlg);

void SetColumns(CListCtrl* list, const std::vector<std::pair<const char*, int>>& columns);

template <class Row, class Cells>
void FillRows(CListCtrl* list, const std::vector<Row>& rows, Cells cells) {
  list->DeleteAllItems();
  int index = 0;
  for (const Row& r : rows) {
    const std::vector<std::string> texts = cells(r);
    const int at = list->InsertItem(index++, texts.empty() ? "" : texts[0].c_str());
    for (std::size_t c = 1; c < texts.size(); ++c)
      list->SetItemText(at, static_cast<int>(c), texts[c]);
  }
}

// The path chosen in an open-file dialog; empty when cancelled.
std::string ChooseFile(CWnd* parent);

// Reads a file for a dialog; the refused lines are listed at once.
bool ReadForDialog(CDialog& dlg, const std::string& path, ImportText* text);

void ShowRefusals(CWnd* parent, const std::vector<ImportRefusal>& refusals);

ImportProgress WaitProgress();

}  // namespace import_dialogs

// Opens a file written beside the program (the sample files). Tests and the
// sandbox replace it; by default xdg-open is started outside the sandbox.
void SetImportFileLauncher(std::function<void(const std::string& path)> launcher);
