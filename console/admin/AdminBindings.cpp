#include "console/admin/AdminBindings.h"

#include "COMMON/records/RoomRecords.h"
#include "COMMON/records/UserRecords.h"
#include "console/admin/AdminCommandRows.h"
#include "console/admin/AdminCommands.h"
#include "console/admin/AdminDialogs.h"
#include "console/admin/CardTermManager.h"
#include "console/admin/DoorRuleManager.h"
#include "console/admin/SysParamManager.h"
#include "console/admin/TermInit.h"
#include "console/admin/res/AdminResource.h"
#include "console/core/Admin.h"
#include "console/core/ConsumeTypeCall.h"
#include "console/core/DoorRuleCall.h"
#include "console/core/FrameHost.h"
#include "console/core/MgrBindings.h"
#include "console/core/ObjectNameList.h"
#include "console/core/RoomsCalls.h"
#include "console/core/SysParamCalls.h"
#include "console/framework/RookManListView.h"
#include "platform/afx/Afx.h"
#include "platform/win/CodePage.h"

#include <cstring>

namespace {

const char kArea[] = "管理员与系统设置";

CRookManListView* ListOf(const MgrCall& call) {
  return dynamic_cast<CRookManListView*>(call.view);
}

void ShowNotice(const std::string& text, UINT type) {
  AfxMessageBox(text, MB_OK | type);
}

// One action on a cached category family (consumption categories, name at +16,
// for the users area; damage types, name at +4, for the rooms area); a refusal
// has been shown by the manager.
BOOL RunConsumeTypeCall(CSysParamManager& params, ConsumeTypeCall& call, const CategoryFamily& family = kConsumeTypes,
                        std::size_t nameAt = 16) {
  const auto& cache = params.GetCategories(family);
  auto record = [&](int id, const std::string& name) {
    CategoryRecord r;
    r.bytes.assign(family.size, 0);
    for (const CategoryRecord& c : cache)
      if (c.Id() == id && c.bytes.size() == family.size)
        r.bytes = c.bytes;
    std::memcpy(r.bytes.data(), &id, sizeof id);
    char field[32];
    CopyToGbkField(field, name);
    std::memcpy(r.bytes.data() + nameAt, field, sizeof field);
    return r;
  };
  switch (call.action) {
    case ConsumeTypeCall::Action::List:
      call.list.clear();
      for (const CategoryRecord& c : cache)
        call.list.emplace_back(c.Id(), c.Name(family));
      call.status = 0;
      return TRUE;
    case ConsumeTypeCall::Action::Add: {
      CategoryRecord r = record(0, call.name);
      call.status = params.AddCategory(family, r);
      if (call.status == 0)
        call.id = r.Id();
      return TRUE;
    }
    case ConsumeTypeCall::Action::Modify:
      call.status = params.ModifyCategory(family, record(call.id, call.name));
      return TRUE;
    case ConsumeTypeCall::Action::Delete:
      call.status = params.DeleteCategory(family, call.id);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

namespace {

// The refresh and properties of the administrators' and card terminals' nodes,
// and the administrators' and system parameters' pushes.
void RegisterAdminTables(CMgrBindings& bindings, CAdmin* pAdmin, CSysParamManager* pSysParam) {
  CNodeKindTable& kinds = bindings.NodeKinds();
  kinds.SetReload(91, MgrOp::CardTermReload);
  kinds.SetProperties(21, NodeProperties::General(), NodeProperties::Call(MgrOp::AdminOnProperties));
  kinds.SetProperties(91, NodeProperties::General(), NodeProperties::Call(MgrOp::CardTermOnSetRooms));
  CPushTable& pushes = bindings.Pushes();
  if (pAdmin)
    pushes.Bind(0x240000, [pAdmin](const NETNOTIFY* n) { return pAdmin->OnServerPush(n); });
  if (pSysParam)
    pushes.Bind(0x2B0000, [pSysParam](const NETNOTIFY* n) { return pSysParam->OnServerNotify(n); });
}

}  // namespace

void BindAdminArea(CMgrBindings& bindings, CAdmin* pAdmin, CSysParamManager* pSysParam, CCardTermManager* pCardTerm,
                   CDoorRuleManager* pDoorRule) {
  RegisterAdminResources();
  RegisterAdminTables(bindings, pAdmin, pSysParam);
  if (!pAdmin) {
    bindings.MarkCommandsWaiting(RookManagerId::Admin, kArea);
    return;
  }
  CAdmin& admin = *pAdmin;
  admin.SetNoticeSink(ShowNotice);
  admin.SetPasswordPrompt([](std::string* password) -> BOOL {
    CAdminPWDDlg dlg(AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
      return FALSE;
    *password = dlg.m_strPassword;
    return TRUE;
  });
  bindings.Bind(MgrOp::AdminFillListView, [&admin](MgrCall& c) { return FillAdminList(admin, ListOf(c)); });
  bindings.Bind(MgrOp::AdminOnProperties, [&admin](MgrCall& c) {
    OnAdminProperties(admin, ListOf(c));
    return TRUE;
  });
  AdminAreaRunners runners;
  runners.admin = [&admin](UINT id, CRookManListView* view) { OnAdminCommand(admin, id, view); };
  bindings.BindCommands(RookManagerId::Admin, [run = runners.admin](MgrCall& c) {
    run(c.command, ListOf(c));
    return TRUE;
  });
  bindings.Bind(MgrOp::AdminGetQueryAdmins, [&admin](MgrCall& c) -> BOOL {
    ObjectNameList* out = c.Data<ObjectNameList>();
    if (!out)
      return FALSE;
    out->entries.clear();
    for (const auto& [name, id] : admin.AdminComboEntries())
      out->entries.push_back({id, name});
    return TRUE;
  });

  if (pCardTerm) {
    CCardTermManager& terms = *pCardTerm;
    terms.SetAdmin(pAdmin);
    terms.SetNoticeSink(ShowNotice);
    // Room names from the rooms area, through the same table.
    terms.SetRoomNameLookup([&bindings](int roomId, std::string* name) -> BOOL {
      WRENPCROOM room{};
      MgrCall call;
      call.op = MgrOp::MachineFindRoomById;
      call.arg = roomId;
      call.SetData(&room);
      if (!bindings.IsBound(MgrOp::MachineFindRoomById) || !bindings.Call(call))
        return FALSE;
      *name = GbkFieldToUtf8(room.name);
      return TRUE;
    });
    // The console terminal of a new room (the rooms area's new-room dialog).
    bindings.Bind(MgrOp::CardTermCreateRoomTerminal, [&terms](MgrCall& c) -> BOOL {
      RoomTerminalCall* call = c.Data<RoomTerminalCall>();
      if (!call)
        return FALSE;
      CARDTERMREC rec{};
      CopyToGbkField(rec.computerName, call->name);
      rec.type = 1;
      rec.coefficient = 1;
      CopyToGbkField(rec.rooms, std::to_string(call->roomId));
      call->status = terms.CreateTerminal(rec);
      return TRUE;
    });
    bindings.Bind(MgrOp::CardTermFillListView, [&terms](MgrCall& c) { return FillCardTermList(terms, ListOf(c)); });
    bindings.Bind(MgrOp::CardTermReload, [&terms](MgrCall& c) {
      terms.LoadTerminals();
      return FillCardTermList(terms, ListOf(c));
    });
    bindings.Bind(MgrOp::CardTermOnSetRooms, [&terms, &admin](MgrCall& c) {
      OnCardTermSetRooms(terms, admin, ListOf(c));
      return TRUE;
    });
    bindings.Bind(MgrOp::CardTermProperties, [&terms, &admin](MgrCall& c) {
      OnCardTermSetRooms(terms, admin, ListOf(c));
      return TRUE;
    });
    // The console's card desk needs this computer registered as a terminal.
    bindings.Bind(MgrOp::CardDeskRegister,
                  [&terms](MgrCall&) { return terms.IsRegistered(CAdmin::GetComputerName()); });
    bindings.Bind(MgrOp::CardTermSwipeLogin, [&terms](MgrCall& c) {
      CARDUSER* card = c.Data<CARDUSER>();
      if (!card)
        return FALSE;
      c.answer = terms.SwipeLogin(*card);
      return TRUE;
    });
    runners.cardTerm = [&terms, &admin](UINT id, CRookManListView* view) { OnCardTermCommand(terms, admin, id, view); };
    bindings.BindCommands(RookManagerId::CardTerm, [run = runners.cardTerm](MgrCall& c) {
      run(c.command, ListOf(c));
      return TRUE;
    });
  } else {
    bindings.MarkCommandsWaiting(RookManagerId::CardTerm, kArea);
  }

  if (pSysParam) {
    CSysParamManager& params = *pSysParam;
    params.SetAdmin(pAdmin);
    params.SetNoticeSink(ShowNotice);
    bindings.Bind(MgrOp::SysParamFillLessonTimes,
                  [&params](MgrCall& c) { return FillLessonPeriodList(params, ListOf(c)); });
    bindings.Bind(MgrOp::SysParamGetLessonPeriods, [&params](MgrCall& c) -> BOOL {
      auto* out = c.Data<LessonPeriodList>();
      if (!out)
        return FALSE;
      for (int i = 0; i < params.GetLessonPeriodCount(); ++i)
        if (const LESSONPERIOD* p = params.GetLessonPeriod(i))
          out->periods.push_back({params.GetLessonPeriodName(i), p->start, p->end});
      return TRUE;
    });
    bindings.Bind(MgrOp::SysParamGetTermKey, [&params](MgrCall& c) {
      c.answer = params.HasTerm() ? TermKeyOf(params.GetTerm()) : 0;
      return TRUE;
    });
    bindings.Bind(MgrOp::SysParamGetTermDays, [&params](MgrCall& c) {
      auto* out = c.Data<std::vector<int>>();
      if (!out || !params.HasTerm())
        return FALSE;
      *out = {params.GetTerm().firstDay, params.GetTerm().lastDay};
      return TRUE;
    });
    bindings.Bind(MgrOp::SysParamConsumeTypes, [&params](MgrCall& c) {
      ConsumeTypeCall* call = c.Data<ConsumeTypeCall>();
      return call ? RunConsumeTypeCall(params, *call) : FALSE;
    });
    bindings.Bind(MgrOp::SysParamDamageTypes, [&params](MgrCall& c) {
      ConsumeTypeCall* call = c.Data<ConsumeTypeCall>();
      return call ? RunConsumeTypeCall(params, *call, kDamageTypes, 4) : FALSE;
    });
    runners.sysParam = [&params, &admin, &bindings](UINT id, CRookManListView* view) {
      // The categories' and the damage types' editors are the users' and the
      // rooms' dialogs, behind the same rights as the commands.
      const MgrOp editor = id == 35405   ? MgrOp::UserShowConsumeTypeSet
                           : id == 35411 ? MgrOp::MachineShowDamageTypeSet
                                         : MgrOp::End;
      if (editor != MgrOp::End && bindings.IsBound(editor)) {
        if (!AllowGatedCommand(admin, id))
          return;
        MgrCall show;
        show.op = editor;
        show.view = view;
        bindings.Call(show);
        return;
      }
      OnSysParamCommand(params, admin, id, view);
    };
    bindings.BindCommands(RookManagerId::SysParam, [run = runners.sysParam](MgrCall& c) {
      run(c.command, ListOf(c));
      return TRUE;
    });
  } else {
    bindings.MarkCommandsWaiting(RookManagerId::SysParam, kArea);
    bindings.MarkWaiting(MgrOp::SysParamGetLessonPeriods, kArea);
  }

  if (pDoorRule) {
    CDoorRuleManager& rules = *pDoorRule;
    rules.SetAdmin(pAdmin);
    rules.SetNoticeSink(ShowNotice);
    bindings.Bind(MgrOp::DoorRuleFillListView, [&rules](MgrCall& c) { return FillDoorRuleList(rules, ListOf(c)); });
    bindings.Bind(MgrOp::DoorRuleDescribeSwipes, [&rules](MgrCall& c) -> BOOL {
      auto* out = c.Data<DoorSwipeTexts>();
      if (!out)
        return FALSE;
      for (const auto& [text, flags] : CDoorRuleManager::DoorEventEntries())
        out->events.push_back({flags, text});
      for (const auto& [text, flags] : CDoorRuleManager::EntryKindEntries())
        out->entryKinds.push_back({flags, text});
      for (DoorSwipeTexts::Swipe& s : out->swipes) {
        s.event = CDoorRuleManager::GetDoorEventText(s.eventFlags);
        s.entry = CDoorRuleManager::GetEntryKindText(s.entryFlags);
        s.rule = s.ruleId == 0 ? "无" : rules.GetRuleName(s.ruleId);
      }
      return TRUE;
    });
    runners.doorRule = [&rules, &admin](UINT id, CRookManListView* view) { OnDoorRuleCommand(rules, admin, id, view); };
    bindings.BindCommands(RookManagerId::DoorRule, [run = runners.doorRule](MgrCall& c) {
      run(c.command, ListOf(c));
      return TRUE;
    });
  } else {
    bindings.MarkCommandsWaiting(RookManagerId::DoorRule, kArea);
  }
  AddAdminCommandRows(bindings.Commands(), runners);
}
