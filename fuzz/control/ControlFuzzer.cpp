// Outside bytes into every reader of client control, the information push and
// the inbox: each request's reply (collections and single records), a user
// message push, and the rows and texts built from whatever was taken. A
// reply that is refused leaves the caches as they were.
#include "COMMON/records/NetNotify.h"
#include "console/control/ClientMsgManager.h"
#include "console/control/CtrlLibManager.h"
#include "console/control/NewsManager.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::size_t Sizes(const CCtrlLibManager& lib, const CNewsManager& news) {
  return lib.Libraries().size() + lib.Urls().size() + lib.Members().size() + lib.Software().size() +
         lib.Programs().size() + news.Columns().size() + news.Items().size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The managers are static, so their caches carry over from one input to the next and a refusal
  // is also tried against caches filled earlier.
  static CCtrlLibManager lib(nullptr);
  static CNewsManager news(nullptr);
  static CClientMsgManager inbox(nullptr);
  const std::vector<BYTE> reply(data, data + size);
  // Answers each request with the whole input and status 0, so that the readers get to the bytes.
  // It holds reply by reference while the managers outlive this call, so it must be set anew
  // before the first request of each run.
  auto sender = [&reply](DWORD, const std::vector<BYTE>&, int* status, std::vector<BYTE>* out) -> BOOL {
    *status = 0;
    *out = reply;
    return TRUE;
  };
  lib.Channel().SetSender(sender);
  news.Channel().SetSender(sender);

  std::string message;
  const std::size_t before = Sizes(lib, news);
  // Braced initialisers run left to right, after before is taken. A result of 0 counts as taken.
  const int results[] = {lib.GetLibraries(1, &message), lib.GetLibraries(2, &message), lib.GetUrls(0, &message),
                         lib.GetUrls(3, &message),      lib.GetMembers(&message),      lib.GetSoftware(&message),
                         lib.GetPrograms(&message),     news.GetColumns(&message),     news.GetItems(&message)};
  bool anyTaken = false;
  for (int r : results)
    anyTaken = anyTaken || r == 0;
  // One accepted reply may change the total, so the sizes are compared only when all nine requests
  // were refused.
  if (!anyTaken && Sizes(lib, news) != before)
    std::abort();

  // These requests come after the size check, so what they do to the caches cannot upset it.
  CKelStruct<KELCTRLCLASS> libRec;
  lib.SetLibrary(libRec, &message);
  CKelStruct<KELPROGRAM> program;
  lib.SetProgram(program, &message);
  CKelStruct<KELRCNAVI> item;
  news.SetItem(item, &message);
  CKelSCache<KELPCSWINFO> pc;
  lib.GetMachinePrograms(1, &pc, &message);
  CCtrlLibManager::MachineSoftwareRows(pc);

  for (int type : {1, 2})
    for (int filter : {0, 1, 2})
      lib.LibraryRows(type, filter);
  for (const auto& [id, l] : lib.Libraries()) {
    lib.UrlRows(l[ctrlf::kLibId].Value());
    lib.MemberRows(l[ctrlf::kLibId].Value());
    lib.GetLimitText(0x400 | 1, l[ctrlf::kLibId].Value());
  }
  lib.CategoryProgramRows(0x20000);
  lib.Candidates(kMemberSoftware, 1);
  lib.FillLibraryLimitCombo(0, 1);
  news.ColumnRows();
  for (const auto& [id, c] : news.Columns())
    news.ItemRows(c[newsf::kColId].Value());

  // The notification only points at the input, so it is valid for this call alone; the cast is
  // there because the data field is not const.
  NETNOTIFY n{};
  n.code = 0x120001;
  n.length = static_cast<std::uint32_t>(size);
  n.data = const_cast<std::uint8_t*>(data);
  inbox.OnServerNotify(&n);
  inbox.InboxRows();
  // The inbox outlives the run too: once it holds 65 messages it is emptied, which keeps later
  // runs from slowing down.
  if (inbox.Messages().size() > 64)
    inbox.ClearAll();
  return 0;
}
