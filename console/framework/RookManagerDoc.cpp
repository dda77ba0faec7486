#include "console/framework/RookManagerDoc.h"

#include "console/core/CommandRules.h"
#include "console/core/FrameServices.h"
#include "console/core/NodeKinds.h"
#include "console/res/FrameResources.h"

#include <cstring>
#include <vector>

BEGIN_MESSAGE_MAP(CRookManagerDoc, CDocument)
ON_COMMAND_RANGE(32800, 32900, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(32901, 33020, &CRookManagerDoc::OnUserCommand)
ON_COMMAND_RANGE(33021, 33100, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(33101, 33200, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(34001, 34100, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(34201, 34299, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(35000, 35100, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(35200, 35300, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(35400, 35499, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(35500, 35550, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(35601, 35700, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(35701, 35800, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(35801, 35900, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(35951, 35970, &CRookManagerDoc::OnIgnoredCommand)
ON_COMMAND_RANGE(36001, 36020, &CRookManagerDoc::OnIgnoredCommand)
ON_COMMAND_RANGE(36021, 36040, &CRookManagerDoc::OnIgnoredCommand)
ON_COMMAND_RANGE(37000, 37100, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(41001, 41050, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(42001, 42100, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(43100, 43150, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(44000, 44100, &CRookManagerDoc::OnManagerCommand)
ON_COMMAND_RANGE(44201, 44299, &CRookManagerDoc::OnManagerCommand)
END_MESSAGE_MAP()

CRookManagerDoc::CRookManagerDoc() = default;
CRookManagerDoc::~CRookManagerDoc() = default;

BOOL CRookManagerDoc::OnNewDocument() {
  return CDocument::OnNewDocument();
}

void CRookManagerDoc::SetCurrentNode(const TREENODEREC* pNode) {
  if (pNode)
    std::memcpy(&m_node, pNode, sizeof(TREENODEREC));
}

BCMenu* CRookManagerDoc::GetContextMenu() {
  if (m_pContextMenu)
    return m_pContextMenu.get();
  RegisterFrameResources();
  auto menu = std::make_unique<BCMenu>();
  if (!menu->LoadMenu(IDR_CONTEXT_MENU))
    return nullptr;
  m_contextImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 10, 10);
  for (UINT icon : {140u, 141u, 232u, 261u, 269u, 271u, 268u, 344u, 346u, 331u})
    m_contextImages.Add(AfxLoadIcon(icon));
  menu->SetMenuImages(&m_contextImages, {{32801, 0},
                                         {32852, 1},
                                         {32901, 4},
                                         {33023, 9},
                                         {32971, 5},
                                         {32937, 6},
                                         {32976, 7},
                                         {35015, 8},
                                         {35206, 8},
                                         {35014, 8},
                                         {35013, 8},
                                         {35017, 8},
                                         {35019, 8}});
  m_pContextMenu = std::move(menu);
  return m_pContextMenu.get();
}

void CRookManagerDoc::OnManagerCommand(UINT nID) {
  RookManagerId owner;
  BOOL ignored = FALSE;
  if (!FindCommandOwner(nID, &owner, &ignored) || ignored)
    return;
  MgrCall call;
  call.op = MgrOp::Command;
  call.manager = owner;
  call.command = nID;
  GetFrameHost()->CallManager(call);
}

void CRookManagerDoc::OnIgnoredCommand(UINT) {}

void CRookManagerDoc::OnUserCommand(UINT nID) {
  CFrameHost* host = GetFrameHost();
  if (!host->HasManager(RookManagerId::User))
    return;
  const UserCommandRule rule = FindUserCommandRule(nID);
  if (rule.checked) {
    const BOOL granted =
        host->CheckRight(0, rule.group, rule.bit) || (rule.bit2 >= 0 && host->CheckRight(0, rule.group, rule.bit2));
    if (!granted) {
      AfxMessageBox("当前管理员不能进行本操作！", MB_OK | MB_ICONINFORMATION);
      return;
    }
  }
  if (nID == 32915) {
    // The card desk belongs to the main window.
    POSITION pos = GetFirstViewPosition();
    CView* view = pos ? GetNextView(pos) : nullptr;
    if (auto* frame = view ? dynamic_cast<IMainFrameServices*>(view->GetParentFrame()) : nullptr)
      frame->EnterSwipeMode();
    return;
  }
  if (rule.op == RookUserOp::None)
    return;
  MgrCall call;
  call.op = MgrOp::UserOperation;
  call.manager = RookManagerId::User;
  call.command = nID;
  call.arg = static_cast<int>(rule.op);
  call.arg2 = rule.arg;
  host->CallManager(call);
}
