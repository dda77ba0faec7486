#include "console/control/ControlBindings.h"

#include "COMMON/codec/KelRecords.h"
#include "console/control/ControlCommands.h"
#include "console/control/ControlDialogs.h"
#include "console/control/ControlViews.h"
#include "console/control/DlgSWRun.h"
#include "console/control/FormatDisk.h"
#include "console/control/FormatDiskDlg.h"
#include "console/control/SendMsgDlg.h"
#include "console/control/res/ControlResource.h"
#include "console/core/MgrBindings.h"
#include "console/core/MonitorModeCall.h"
#include "console/core/RoomsCalls.h"
#include "platform/afx/Afx.h"
#include "platform/afx/AfxNotify.h"

#include <memory>

namespace {

const char kArea[] = "客户端控制";

// The source site's name, from the sites area when it is there.
std::string SiteName(CMgrBindings& bindings, LONG siteId) {
  if (!bindings.IsBound(MgrOp::SiteGetSite))
    return {};
  CKelStruct<KELSTATION> site;
  MgrCall call;
  call.op = MgrOp::SiteGetSite;
  call.arg = siteId;
  call.SetData(&site);
  if (!bindings.Call(call))
    return {};
  return ServerText(site[1], 63);
}

}  // namespace

namespace {

// The properties of the messages' node, and the messages' pushes.
void RegisterControlTables(CMgrBindings& bindings, CClientMsgManager* pMsg) {
  bindings.NodeKinds().SetProperties(71, NodeProperties::General(), NodeProperties::Call(MgrOp::ClientMsgOpenMessage));
  if (pMsg)
    bindings.Pushes().Bind(0x120000, [pMsg](const NETNOTIFY* n) { return pMsg->OnServerNotify(n); });
}

}  // namespace

void BindControlArea(CMgrBindings& bindings, CCtrlLibManager* pLib, CNewsManager* pNews, CClientMsgManager* pMsg) {
  RegisterControlResources();
  RegisterControlTables(bindings, pMsg);
  if (!pLib || !pNews || !pMsg) {
    bindings.MarkCommandsWaiting(RookManagerId::CtrlLib, kArea);
    bindings.MarkCommandsWaiting(RookManagerId::News, kArea);
    bindings.MarkCommandsWaiting(RookManagerId::ClientMsg, kArea);
    return;
  }
  pLib->SetSiteNameLookup([&bindings](LONG id) { return SiteName(bindings, id); });
  pNews->SetSiteNameLookup([&bindings](LONG id) { return SiteName(bindings, id); });
  pMsg->SetMachineNameLookup([&bindings](std::int32_t id) -> std::string {
    TargetChoice name;
    MgrCall call;
    call.op = MgrOp::MachineGetMachineName;
    call.arg = id;
    call.SetData(&name);
    if (bindings.IsBound(MgrOp::MachineGetMachineName) && bindings.Call(call))
      return name.text;
    return "机器" + std::to_string(id);
  });

  // The dialogs and requests of the rooms area's machine commands.
  bindings.Bind(MgrOp::ControlFormatDisk, [pMsg](MgrCall& c) -> BOOL {
    auto* choice = c.Data<TargetChoice>();
    if (!choice)
      return FALSE;
    // Without a target the dialog would close itself at once.
    if (choice->names.empty())
      return FALSE;
    CFormatDiskDlg dlg(choice->names, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK || !dlg.m_szPartition[0])
      return FALSE;
    choice->text = dlg.m_szPartition;
    GetFrameHost()->ShowWaitWindow("处理中...");
    FormatTargets(
        choice->names, choice->ids, [choice](const std::vector<std::string>&) { return choice->text; },
        [pMsg](DWORD code, const REMOTECOMMAND& r) { return pMsg->SendNoWait(code, &r, sizeof r); });
    GetFrameHost()->HideWaitWindow();
    return TRUE;
  });
  bindings.Bind(MgrOp::ClientMsgSendMessage, [pMsg](MgrCall& c) -> BOOL {
    auto* choice = c.Data<TargetChoice>();
    // Without a target the dialog would close itself at once.
    if (!choice || choice->names.empty())
      return FALSE;
    CSendMsgDlg dlg(choice->names, choice->room ? TRUE : FALSE, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
      return FALSE;
    choice->text = dlg.m_strText;
    CFrameHost* host = GetFrameHost();
    pMsg->SendToMachines(choice->ids, host->IsLoggedIn() ? host->GetAdminText() : std::string(), choice->text);
    return TRUE;
  });

  bindings.Bind(MgrOp::CtrlLibGetLimitText, [pLib](MgrCall& c) -> BOOL {
    auto* out = c.Data<std::string>();
    if (!out)
      return FALSE;
    *out = pLib->GetLimitText(static_cast<DWORD>(c.arg), c.arg2, static_cast<int>(c.command));
    return TRUE;
  });
  // The rooms area's temporary monitor-mode page: its restriction choices and requests.
  bindings.Bind(MgrOp::CtrlLibFillMonitorCombo, [pLib](MgrCall& c) -> BOOL {
    auto* call = c.Data<MonitorModeCall>();
    if (!call)
      return FALSE;
    // Allow codes exceed a signed 32-bit value; the combos keep their bits.
    const LONG current = static_cast<LONG>(static_cast<std::uint32_t>(call->current));
    const ComboFill fill = call->list == 1   ? CCtrlLibManager::FillLevelLimitCombo(current)
                           : call->list == 2 ? pLib->FillLibraryLevelLimitCombo(current, call->type)
                                             : pLib->FillLibraryLimitCombo(current, call->type);
    call->entries.clear();
    for (const auto& [text, data] : fill.entries)
      call->entries.emplace_back(text, static_cast<std::int64_t>(static_cast<std::uint32_t>(data)));
    const bool found = fill.selected >= 0 && fill.selected < static_cast<int>(fill.entries.size()) &&
                       fill.entries[fill.selected].second == current;
    call->selected = found ? fill.selected : -1;
    return TRUE;
  });
  bindings.Bind(MgrOp::CtrlLibSendTempMode, [pLib](MgrCall& c) -> BOOL {
    auto* call = c.Data<MonitorModeCall>();
    if (!call || (call->type != 1 && call->type != 2))
      return FALSE;
    call->status = call->type == 1 ? pLib->SendTempInternetMode(call->block.data())
                                   : pLib->SendTempSoftwareMode(call->block.data());
    return TRUE;
  });
  bindings.Bind(MgrOp::CtrlLibShowInstalledSoftware, [pLib](MgrCall& c) -> BOOL {
    auto* choice = c.Data<TargetChoice>();
    if (!choice || choice->ids.empty())
      return FALSE;
    CDlgSWRun dlg(choice->ids[0], choice->names.empty() ? std::string() : choice->names[0], choice->room ? 0 : 1, pLib,
                  AfxGetMainWnd());
    dlg.DoModal();
    return TRUE;
  });

  auto ui = std::make_shared<CControlViewUi>(pLib, pNews, pMsg);
  pMsg->SetChangeHook([ui] { ui->MessagesChanged(); });
  auto bind = [&bindings, ui](MgrOp op, std::function<BOOL(CControlViewUi&, MgrCall&)> fn) {
    bindings.Bind(op, [ui, fn](MgrCall& call) {
      ui->RememberView(call.view);
      return fn(*ui, call);
    });
  };
  bind(MgrOp::CtrlLibAddTreeNodes, [](CControlViewUi& u, MgrCall& c) { return u.AddLibraryNodes(c.arg, c.arg2); });
  bind(MgrOp::CtrlLibShowUrlLibraries, [pLib](CControlViewUi& u, MgrCall& c) {
    // Libraries deleted on another console leave the list at its next open.
    pLib->LoadUrlLibraries();
    return u.ShowUrlLibraries(c.arg);
  });
  bind(MgrOp::CtrlLibShowLibraryUrls, [](CControlViewUi& u, MgrCall&) { return u.ShowLibraryUrls(); });
  bind(MgrOp::CtrlLibShowSoftwareCategories, [](CControlViewUi& u, MgrCall&) { return u.ShowSoftwareCategories(); });
  bind(MgrOp::CtrlLibShowSoftwareLibraries, [pLib](CControlViewUi& u, MgrCall& c) {
    pLib->LoadSoftwareLibraries();
    return u.ShowSoftwareLibraries(c.arg);
  });
  bind(MgrOp::CtrlLibShowLibraryMembers, [pLib](CControlViewUi& u, MgrCall&) {
    pLib->LoadLibraryMembers();
    return u.ShowLibraryMembers();
  });
  bind(MgrOp::CtrlLibShowCategoryPrograms, [](CControlViewUi& u, MgrCall&) { return u.ShowCategoryPrograms(); });
  bind(MgrOp::CtrlLibCustomDraw,
       [](CControlViewUi& u, MgrCall& c) { return u.CustomDrawMembers(c.Data<NMHDR>(), c.result); });
  bind(MgrOp::NewsAddTreeNodes, [](CControlViewUi& u, MgrCall&) { return u.AddColumnNodes(); });
  bind(MgrOp::NewsShowColumns, [](CControlViewUi& u, MgrCall&) { return u.ShowColumns(); });
  bind(MgrOp::NewsShowItems, [](CControlViewUi& u, MgrCall&) { return u.ShowItems(); });
  bind(MgrOp::NewsCustomDraw,
       [](CControlViewUi& u, MgrCall& c) { return u.CustomDrawNews(c.Data<NMHDR>(), c.result); });
  bind(MgrOp::ClientMsgShowMessages, [](CControlViewUi& u, MgrCall&) { return u.ShowMessages(); });
  bind(MgrOp::ClientMsgOpenMessage, [](CControlViewUi& u, MgrCall&) { return u.OpenMessage(); });

  bindings.BindCommands(RookManagerId::CtrlLib, [ui](MgrCall& call) -> BOOL {
    ui->RememberView(call.view);
    ui->OnLibraryCommand(call.command);
    return TRUE;
  });
  bindings.BindCommands(RookManagerId::News, [ui](MgrCall& call) -> BOOL {
    ui->RememberView(call.view);
    ui->OnNewsCommand(call.command);
    return TRUE;
  });
  bindings.BindCommands(RookManagerId::ClientMsg, [ui](MgrCall& call) -> BOOL {
    ui->RememberView(call.view);
    ui->OnMessageCommand(call.command);
    return TRUE;
  });

  ControlCommandHooks hooks;
  hooks.library = [ui](UINT id) -> BOOL {
    ui->OnLibraryCommand(id);
    return TRUE;
  };
  hooks.news = [ui](UINT id) -> BOOL {
    ui->OnNewsCommand(id);
    return TRUE;
  };
  hooks.messages = [ui](UINT id) -> BOOL {
    ui->OnMessageCommand(id);
    return TRUE;
  };
  AddControlCommands(bindings.Commands(), hooks);
}
