#include "console/admin/AdminBindings.h"

#include "COMMON/records/RoomRecords.h"
#include "COMMON/records/UserRecords.h"
#include "console/admin/AdminCommands.h"
#include "console/admin/AdminDialogs.h"
#include "console/admin/CardTermManager.h"
#include "console/admin/DoorRuleManager.h"
#include "console/admin/SysParamManager.h"
#include "console/admin/res/AdminResource.h"
#include "console/core/Admin.h"
#include "console/core/FrameHost.h"
#include "console/core/MgrBindings.h"
#include "console/framework/RookManListView.h"
#include "platform/afx/Afx.h"
#include "platform/win/CodePage.h"

namespace {

const char kArea[] = "管理员与系统设置";

CRookManListView* ListOf(const MgrCall& call) {
  return dynamic_cast<CRookManListView*>(call.view);
}

void ShowNotice(const std::string& text, UINT type) {
  AfxMessageBox(text, MB_OK | type);
}

}  // namespace

void BindAdminArea(CMgrBindings& bindings, CAdmin* pAdmin, CSysParamManager* pSysParam, CCardTermManager* pCardTerm,
                   CDoorRuleManager* pDoorRule) {
  RegisterAdminResources();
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
  bindings.BindCommands(RookManagerId::Admin, [&admin](MgrCall& c) {
    OnAdminCommand(admin, c.command, ListOf(c));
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
    bindings.BindCommands(RookManagerId::CardTerm, [&terms, &admin](MgrCall& c) {
      OnCardTermCommand(terms, admin, c.command, ListOf(c));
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
    bindings.BindCommands(RookManagerId::SysParam, [&params, &admin](MgrCall& c) {
      OnSysParamCommand(params, admin, c.command, ListOf(c));
      return TRUE;
    });
  } else {
    bindings.MarkCommandsWaiting(RookManagerId::SysParam, kArea);
  }

  if (pDoorRule) {
    CDoorRuleManager& rules = *pDoorRule;
    rules.SetAdmin(pAdmin);
    rules.SetNoticeSink(ShowNotice);
    bindings.Bind(MgrOp::DoorRuleFillListView, [&rules](MgrCall& c) { return FillDoorRuleList(rules, ListOf(c)); });
    bindings.BindCommands(RookManagerId::DoorRule, [&rules, &admin](MgrCall& c) {
      OnDoorRuleCommand(rules, admin, c.command, ListOf(c));
      return TRUE;
    });
  } else {
    bindings.MarkCommandsWaiting(RookManagerId::DoorRule, kArea);
  }
}
