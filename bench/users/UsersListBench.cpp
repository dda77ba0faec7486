// A class of 2,000 users shown in the list view (layout 3, 14 columns): the
// manager's rows built from its cache and written into the view's own model,
// laid out and painted once. Offscreen.
#include "bench/support/GuiBenchMain.h"
#include "console/framework/RookManListView.h"
#include "console/users/FeeManager.h"
#include "console/users/ImportDialogs.h"
#include "console/users/RookUser.h"
#include "console/users/UsersBindings.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/Afx.h"
#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Profile.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kUsers = 2000;
constexpr int kClass = 15;

class BenchListView : public CRookManListView {
 public:
  using CRookManListView::OnInitialUpdate;
};

void BM_ShowClassOf2000(benchmark::State& state) {
  std::vector<BYTE> data(kUsers * sizeof(USERACCOUNT));
  for (int i = 0; i < kUsers; ++i) {
    USERACCOUNT u;
    std::memset(&u, 0, sizeof u);
    u.id = i + 1;
    u.identity = 0x100;
    u.category = 0x10000;
    u.status = 0x10000;
    u.balance = i * 13;
    u.machineTime = i;
    u.classId = kClass;
    std::snprintf(u.logonName, sizeof u.logonName, "s%07d", i);
    std::snprintf(u.cardNo, sizeof u.cardNo, "C%07d", i);
    std::memcpy(data.data() + static_cast<std::size_t>(i) * sizeof u, &u, sizeof u);
  }
  CRookUser user(nullptr);
  user.SetExchange([&data](DWORD, const void*, DWORD, DWORD) {
    UserReply r;
    r.ok = TRUE;
    r.status = kUsers;
    r.data = data;
    return r;
  });
  user.LoadClassUsers(kClass);

  CWnd top;
  top.Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600), nullptr, 0);
  auto* view = new BenchListView;
  view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), &top, 1, nullptr);
  view->OnInitialUpdate();
  top.ShowWindow(SW_SHOW);
  for (auto _ : state) {
    view->SetLayout(3, 14);
    WriteUserListFill(view, user.UserRows(kClass, "一班"));
    AfxTestProcessEvents();
    view->GetWidget()->grab();
  }
  state.counters["rows"] = view->GetListCtrl().GetItemCount();
  top.DestroyWindow();
  AfxTestProcessEvents();
}
BENCHMARK(BM_ShowClassOf2000)->Unit(benchmark::kMillisecond)->Iterations(10);

// An account file of 10,000 lines loaded into the import dialog: read,
// checked and listed, before any request is sent.
void BM_ImportDialogListsAFileOf10000(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 10000; ++i) {
    char line[160];
    std::snprintf(line, sizeof line, "信息学院,计算机%02d班,s%07d,学生%d,C%07d,,%d,%d,男\r\n", i % 40, i, i, i,
                  i % 10000, i % 600);
    text += line;
  }
  const std::string path = GetProgramDirectory() + "accounts.csv";
  ReplaceFileContents(path, Utf8ToGbk(text));
  FEECLASS fee{};
  fee.id = 1;
  CopyToGbkField(fee.name, "普通收费");
  CFeeManager fees(nullptr);
  fees.SetExchange([&fee](DWORD, const void*, DWORD, DWORD) {
    UserReply r;
    r.ok = TRUE;
    r.status = 1;
    r.data.assign(reinterpret_cast<const BYTE*>(&fee), reinterpret_cast<const BYTE*>(&fee) + sizeof fee);
    return r;
  });
  fees.Load();
  CRookUser user(nullptr);
  int rows = 0;
  for (auto _ : state) {
    CAfxTestSeams seams;
    seams.DriveModal(IDD_ACC_FROM_FILE, [&](CDialog& dlg) {
      auto& import = static_cast<CAccFromFile&>(dlg);
      import.LoadFile(path);
      AfxTestProcessEvents();
      rows = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_IMPORT_LIST))->GetItemCount();
      AfxTestClick(&dlg, IDCANCEL);
    });
    CAccFromFile dlg(&user, &fees);
    dlg.DoModal();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_ImportDialogListsAFileOf10000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv, "users", [] { RegisterUsersResources(); });
}
