#include "console/core/ServerFacts.h"

#include "COMMON/codec/KelRecords.h"
#include "console/core/FrameHost.h"

ServerFacts ReadServerFacts() {
  CFrameHost* host = GetFrameHost();
  ServerFacts f;
  f.secondWord = host->GetAdminSecondWord();
  f.branch = (f.secondWord & 0x100) != 0;
  f.modeWord = host->GetSystemModeWord();
  f.optionWord = host->GetAdminOptionWord();
  BYTE config[96] = {};
  if (host->GetSystemConfig(config))
    f.configByte = config[8];
  // A fresh record: every field defined and unset when no site has the id.
  KELSTATION site;
  CallManager(MgrOp::SiteGetSite, nullptr, host->GetCurrentSiteId(), 0, &site);
  if (site[1].IsPresent()) {
    f.namePresent = true;
    f.siteName = site[1].TextUtf8();
  }
  if (site[3].IsPresent()) {
    f.levelPresent = true;
    f.level = static_cast<std::uint32_t>(site[3].Value());
  }
  if (site[5].IsPresent()) {
    f.kindPresent = true;
    f.kind = site[5].Value();
  }
  return f;
}

bool HasRight(int group, int right) {
  return GetFrameHost()->CheckRight(0, group, right) != FALSE;
}
