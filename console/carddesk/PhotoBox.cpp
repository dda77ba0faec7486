#include "console/carddesk/PhotoBox.h"

#include "COMMON/trace/Trace.h"
#include "console/carddesk/CardDeskDialogSupport.h"
#include "console/carddesk/CardUserManager.h"
#include "console/carddesk/res/CardDeskResource.h"
#include "console/core/Admin.h"
#include "console/core/CardDeskRules.h"
#include "console/core/FrameHost.h"
#include "console/users/UsersText.h"
#include "platform/afx/CFileDialog.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>

using namespace card_desk_dialogs;

void CPhotoBox::Show(const std::string& path) {
  if (path.empty() || !m_picture.Load(path))
    m_picture.Free();
  if (GetSafeHwnd())
    Invalidate();
}

void CPhotoBox::OnPaint() {
  CPaintDC dc(this);
  RECT r;
  GetClientRect(&r);
  if (m_picture.IsLoaded())
    m_picture.Draw(&dc, r.left + 3, r.top + 3, r.right - r.left - 6, r.bottom - r.top - 6);
}
