/*
 * Keeps a cache of swiped-in users and lets commands list, find, extend or log them off. Requests
 * go through Send to the exchange; Load replaces the cache with the server's list, and successful
 * log-offs remove records from it. Rows turns the cache into display text, and each row carries
 * its cache index as item data, which later comes back through SelectedRows and Record. These
 * indexes hold only until the cache changes, so the commands copy the names or card numbers they
 * need first and refill the screen afterwards.
 */
#include "console/carddesk/CardUserManager.h"

#include "COMMON/KelError.h"
#include "COMMON/trace/Trace.h"
#include "console/core/Admin.h"
#include "console/core/CardDeskRules.h"
#include "console/core/FrameHost.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kReplyMs = 60000;
constexpr DWORD kMalformed = 0x1000002;
const char kRefused[] = "当前管理员不能进行本操作！";
const char kWait[] = "处理中...";

}  // namespace

CCardUserManager::CCardUserManager(CSockWorker* pSock) : m_exchange(SockExchange(pSock)) {}
CCardUserManager::~CCardUserManager() = default;

void CCardUserManager::ClearAll() {
  m_users.clear();
  m_reg = CARDTERMREG{};
  m_registered = FALSE;
  m_roomFilter = 0;
}

int CCardUserManager::OnServerNotify(const NETNOTIFY*) {
  return TRUE;
}

// The requests of this class all pass here with the same one-minute limit. Without an exchange a
// default reply is returned, since calling an empty std::function would throw.
UserReply CCardUserManager::Send(DWORD code, const void* body, DWORD length) {
  return m_exchange ? m_exchange(code, body, length, kReplyMs) : UserReply{};
}

BOOL CCardUserManager::RegisterConsole(const std::string& computerName) {
  CARDTERMREGBODY body{};
  CopyToGbkField(body.computerName, computerName);
  const UserReply r = Send(REQ_CARDTERM_REGISTER, &body, sizeof body);
  // The exact length is required because the data is copied straight into the record. On refusal
  // an earlier registration stays as it was.
  if (!r.ok || r.status != 0 || r.data.size() != sizeof(CARDTERMREG)) {
    TRACE("card terminal registration refused: %s", r.ok ? "status or length" : "no reply");
    return FALSE;
  }
  std::memcpy(&m_reg, r.data.data(), sizeof m_reg);
  m_registered = TRUE;
  // The console keeps the server's time as the terminal does, through the
  // same setter as the logon (the platform refuses where the clock may not be
  // set, and always in the sandbox; tests replace the setter).
  if (!CAdmin::SetPcClockFrom(m_reg.serverTime))
    TRACE("the clock was not set from the registration");
  return TRUE;
}

DWORD CCardUserManager::Load() {
  const UserReply r = Send(REQ_CARDUSER_LIST, nullptr, 0);
  if (!r.ok)
    return 0x1000001;
  if (!IsListOf(r, sizeof(CARDUSER)))
    return kMalformed;
  // On a list reply the status is the number of records. The cache is sized by it and the copy by
  // the data length, so IsListOf must have matched the two first.
  m_users.assign(r.status, CARDUSER{});
  if (!r.data.empty())
    std::memcpy(m_users.data(), r.data.data(), r.data.size());
  return 0;
}

// Gives the local time of day without the date, such as 09:05:07.
std::string CCardUserManager::TimeText(std::int32_t seconds) {
  const std::tm t = RookLocalTime(static_cast<std::time_t>(seconds));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

std::string CCardUserManager::IdentityText(std::int32_t identity) {
  if (identity == 512)
    return "成年人";
  if (identity == 256)
    return "未成年人";
  return std::string();
}

// The room filter is applied before the right, and the totals cover only rows that pass both: 5
// rows with 2 logged on give 3 not logged on.
CardUserFill CCardUserManager::Rows() const {
  CardUserFill fill;
  CFrameHost* host = GetFrameHost();
  int loggedOn = 0;
  for (std::size_t i = 0; i < m_users.size(); ++i) {
    const CARDUSER& u = m_users[i];
    if (m_roomFilter != 0 && u.roomId != m_roomFilter)
      continue;
    if (!host->CheckRight(u.roomId, 1027, 1))
      continue;
    CardUserRow row;
    // This is the cache index, not the row number: if record 1 of 0, 1 and 2 is skipped, the two
    // rows carry 0 and 2.
    row.itemData = static_cast<DWORD>(i);
    std::string room;
    if (m_roomName)
      m_roomName(u.roomId, &room);
    row.cells = {GbkFieldToUtf8(u.cardNo),
                 GbkFieldToUtf8(u.cardKind),
                 GbkFieldToUtf8(u.trueName),
                 IdentityText(u.identity),
                 TimeText(u.swipeTime),
                 FormatMinutesText(u.timeLeftToday),
                 FormatMinutesText(u.timeLeftSession),
                 FormatMinutesText(u.timeUsed),
                 room,
                 std::string(),
                 std::string()};
    // A logon time of 0 means swiped in but not on a machine; the last two columns then stay
    // blank.
    if (u.logonTime != 0) {
      row.loggedOn = true;
      ++loggedOn;
      row.cells[9] = TimeText(u.logonTime);
      // The record names the machine by its number in the room.
      row.cells[10] = std::to_string(u.machineNumber);
    }
    fill.rows.push_back(std::move(row));
  }
  const int total = static_cast<int>(fill.rows.size());
  char text[256];
  if (m_roomFilter != 0) {
    std::string room;
    if (m_roomName)
      m_roomName(m_roomFilter, &room);
    std::snprintf(text, sizeof text, "查看机房:%s 刷卡总人数:%d 已登录机器人数:%d 未登录机器人数:%d", room.c_str(),
                  total, loggedOn, total - loggedOn);
  } else {
    std::snprintf(text, sizeof text, "刷卡总人数:%d 已登录机器人数:%d 未登录机器人数:%d", total, loggedOn,
                  total - loggedOn);
  }
  fill.status = text;
  return fill;
}

DWORD CCardUserManager::ForceOff(const std::string& cardNo, std::string* text) {
  // The records hold GBK, so the key is converted once and compared in that form.
  const std::string key = Utf8ToGbk(cardNo);
  for (std::size_t i = 0; i < m_users.size(); ++i) {
    const CARDUSER& u = m_users[i];
    if (GbkCompareNoCase(std::string(u.cardNo, strnlen(u.cardNo, sizeof u.cardNo)), key) != 0)
      continue;
    // The whole cached record is sent, and it is erased only when the server agrees.
    const UserReply r = Send(REQ_CARDUSER_OFF, &u, sizeof u);
    const DWORD status = StatusOf(r);
    // Erasing ends the life of u and moves later records down by one, so the loop must not go on;
    // the return below sees to that.
    if (status == 0)
      m_users.erase(m_users.begin() + static_cast<std::ptrdiff_t>(i));
    else if (text)
      *text = GetErrorText(static_cast<LONG>(status));
    return status;
  }
  if (text)
    *text = "未找到该用户";
  return kMalformed;
}

// The request names no room, so it covers users hidden by the room filter too. On failure the
// cache is left as it is.
DWORD CCardUserManager::ForceAllOff() {
  const DWORD status = StatusOf(Send(REQ_CARDUSER_ALL_OFF, nullptr, 0));
  if (status == 0)
    m_users.clear();
  return status;
}

// Leaves the cache alone, so the caller has to load again to show the new times.
DWORD CCardUserManager::Extend(const std::string& logonName, int minutes, std::string* text) {
  SESSIONEXTEND body{};
  CopyToGbkField(body.logonName, logonName);
  body.minutes = minutes;
  const UserReply r = Send(REQ_SESSION_EXTEND, &body, sizeof body);
  const DWORD status = StatusOf(r);
  if (status != 0 && text) {
    // The server's words when it sent them, the shared text otherwise.
    std::string said;
    // Only a reply of the full record length is read as one; otherwise the copy could run past its
    // end.
    if (r.ok && r.data.size() == sizeof(SESSIONEXTEND)) {
      SESSIONEXTEND reply;
      std::memcpy(&reply, r.data.data(), sizeof reply);
      said = GbkFieldToUtf8(reply.message);
    }
    *text = said.empty() ? GetErrorText(static_cast<LONG>(status)) : said;
  }
  return status;
}

int CCardUserManager::FindByLogonName(const std::string& logonName) const {
  const std::string key = Utf8ToGbk(logonName);
  for (std::size_t i = 0; i < m_users.size(); ++i) {
    const CARDUSER& u = m_users[i];
    if (GbkCompareNoCase(std::string(u.logonName, strnlen(u.logonName, sizeof u.logonName)), key) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

// Gives null for an index beyond the cache. The pointer holds only until m_users is changed.
const CARDUSER* CCardUserManager::Record(DWORD index) const {
  return index < m_users.size() ? &m_users[index] : nullptr;
}

// Finding a user, 35502, needs no right here; unknown commands pass as well and are turned away by
// OnCommand.
BOOL CCardUserManager::CheckCommandRight(UINT command) {
  switch (command) {
    case 35501:
    case 35503:
    case 35504:
    case 35506:
    case 35507:
      return GetFrameHost()->CheckRight(0, 262, 3);
    default:
      return TRUE;
  }
}

// Card numbers are collected before the first log-off because each success shifts the indexes
// behind it. Stale indexes are skipped, and with nothing left the method ends without asking.
void CCardUserManager::ForceSelectedOff(ICardUserScreen& ui) {
  std::vector<std::string> cardNos, names;
  for (DWORD index : ui.SelectedRows()) {
    if (const CARDUSER* u = Record(index)) {
      cardNos.push_back(GbkFieldToUtf8(u->cardNo));
      const std::string name = GbkFieldToUtf8(u->trueName);
      // A user without a true name is listed for confirmation by card number.
      names.push_back(name.empty() ? cardNos.back() : name);
    }
  }
  if (cardNos.empty())
    return;
  if (!ui.Confirm(names, "按【确认】将让以下用户下机，按【取消】放弃本操作"))
    return;
  ui.ShowWait(kWait);
  // A failure shows its own text and the remaining users are still handled.
  for (const std::string& cardNo : cardNos) {
    std::string text;
    if (ForceOff(cardNo, &text) != 0)
      ui.Message(text);
  }
  ui.Refill();
  ui.HideWait();
}

void CCardUserManager::ExtendSelected(ICardUserScreen& ui) {
  const std::vector<DWORD> rows = ui.SelectedRows();
  // Extension works on exactly one user; no selection, several rows or a stale index all end in
  // the same message.
  const CARDUSER* u = rows.size() == 1 ? Record(rows.front()) : nullptr;
  if (!u) {
    ui.Message("续时失败，请重新尝试。");
    return;
  }
  // Copied into the callback because Load replaces the cache, after which u would point at a
  // destroyed record.
  const std::string logonName = GbkFieldToUtf8(u->logonName);
  ui.RunExtension(GbkFieldToUtf8(u->trueName), [this, &ui, logonName](int minutes) {
    // Returning false keeps the dialog open, so a zero or negative entry can be corrected.
    if (minutes <= 0) {
      ui.Message("请输入续期时间");
      return false;
    }
    std::string text;
    if (Extend(logonName, minutes, &text) != 0) {
      ui.Message(text);
      return false;
    }
    Load();
    ui.Refill();
    return true;
  });
}

// The right is checked before anything is asked or sent. FALSE stands for a refusal, a cancel, a
// failed request, a name not found or an unknown command.
BOOL CCardUserManager::OnCommand(UINT command, ICardUserScreen& ui) {
  if (!CheckCommandRight(command)) {
    ui.Message(kRefused);
    return FALSE;
  }
  switch (command) {
    case 35501: {
      if (!ui.AskOkCancel("确定要让所有刷卡用户都下机吗?"))
        return FALSE;
      ui.ShowWait(kWait);
      const DWORD status = ForceAllOff();
      ui.HideWait();
      if (status != 0)
        ui.Message(GetErrorText(static_cast<LONG>(status)));
      // The server may have taken some off before it failed: what is shown
      // comes from it again.
      if (status != 0)
        Load();
      // Needed in both cases: after success ForceAllOff has emptied the cache, after a failure it
      // may have been reloaded.
      ui.Refill();
      return status == 0;
    }
    case 35502: {
      std::string name;
      if (!ui.AskLogonName(&name))
        return FALSE;
      // The search covers the whole cache and ignores the room filter.
      const int index = FindByLogonName(name);
      if (index >= 0)
        ui.SelectRow(static_cast<DWORD>(index));
      return index >= 0;
    }
    case 35503:
    case 35506:
      ForceSelectedOff(ui);
      return TRUE;
    case 35504: {
      int roomId = 0;
      if (!ui.ChooseRoom(&roomId))
        return FALSE;
      // The filter only changes what Rows shows, so no new request is needed.
      m_roomFilter = roomId;
      ui.Refill();
      return TRUE;
    }
    case 35507:
      ExtendSelected(ui);
      return TRUE;
    default:
      return FALSE;
  }
}
