#pragma once
// Helpers shared by the card-desk dialogs, and the seam that makes their card reader.

#include "COMMON/trace/Trace.h"
#include "KelICCard/ICCard.h"
#include "console/carddesk/CardUserDepModel.h"
#include "console/carddesk/CardUserLoginModel.h"
#include "console/carddesk/CardUserManager.h"
#include "console/carddesk/ICTransferModel.h"
#include "console/carddesk/res/CardDeskResource.h"
#include "console/core/Admin.h"
#include "console/core/CardDeskRules.h"
#include "console/core/FrameHost.h"
#include "console/framework/Picture.h"
#include "console/users/UsersText.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CSerialPort.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CCardUserManager;

// Where the dialogs get their card reader: the card library's, or a test's.
using CardReaderFactory = std::function<std::unique_ptr<CICCard>()>;
void SetCardReaderFactory(CardReaderFactory factory);
std::unique_ptr<CICCard> MakeCardReader();

namespace card_desk_dialogs {

constexpr UINT_PTR kPollTimer = 1;

constexpr UINT kPollMs = 200;

CardReaderFactory& Factory();

void Say(const std::string& text);

int IntOf(CWnd* dlg, int id);

}  // namespace card_desk_dialogs
