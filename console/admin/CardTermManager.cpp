/*
 * Keeps a local list of terminal records in step with the server and turns records into display
 * texts. Requests go through Send; after a success the reply is read, what is needed is copied
 * out, and ReleaseReply ends the exchange. Create, modify and delete touch the list only when the
 * status is 0. The rest is text work without the socket: room ids are split, toggled and joined in
 * the order chosen, and coefficients are checked as text before they become hundredths.
 */
#include "console/admin/CardTermManager.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "COMMON/records/UserRecords.h"
#include "COMMON/trace/Trace.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kRecSize = sizeof(CARDTERMREC);

std::string Field(const char* p, std::size_t n) {
  return GbkFieldToUtf8(p, n);
}

}  // namespace

CCardTermManager::CCardTermManager(CSockWorker* pSock) : m_pSock(pSock) {}
CCardTermManager::~CCardTermManager() = default;

void CCardTermManager::ClearAll() {
  m_list.clear();
}

// Without a sink the text goes to the trace, passed as an argument so that a percent sign in it is
// not read as a format.
void CCardTermManager::Notice(const std::string& text) const {
  if (m_notice)
    m_notice(text, kNoticeInfo);
  else
    TRACE("%s", text.c_str());
}

// A null socket counts as a failed send, so callers report KELERR_NO_REPLY and never reach
// GetReply without a socket.
BOOL CCardTermManager::Send(DWORD code, const void* data, DWORD length) {
  return m_pSock && m_pSock->SendRequest(code, data, length, 0, 1, 1, CAdmin::GetReplyTimeout(), FALSE);
}

// The reply code is the row count and must match the length exactly: code 2 needs 2 * 1656 = 3312
// bytes. A negative code is refused, while code 0 with length 0 is valid and empties the list. The
// rows are copied to a local vector first, so the caller's list changes only once the whole reply
// is accepted.
int CCardTermManager::ParseTerminalList(const NETREPLY& reply, std::vector<CARDTERMREC>& list) {
  if (reply.code < 0 || reply.length != static_cast<std::uint64_t>(reply.code) * kRecSize ||
      (reply.length && !reply.data))
    return 0;
  std::vector<CARDTERMREC> rows(static_cast<std::size_t>(reply.code));
  if (!rows.empty())
    std::memcpy(rows.data(), reply.data, rows.size() * kRecSize);
  list = std::move(rows);
  return 1;
}

int CCardTermManager::LoadTerminals() {
  if (!Send(REQ_CARDTERM_LIST, nullptr, 0))
    return static_cast<int>(KELERR_NO_REPLY);
  const NETREPLY& reply = m_pSock->GetReply();
  // Taken before the reply is released. A negative code is not passed on to the caller: the parser
  // refuses it and the result is -1.
  const int count = reply.code;
  // A malformed reply never empties the list.
  const int ok = ParseTerminalList(reply, m_list);
  m_pSock->ReleaseReply();
  if (!ok) {
    TRACE("terminal list reply refused");
    return -1;
  }
  return count;
}

int CCardTermManager::CreateTerminal(CARDTERMREC& record) {
  record.siteId = m_pAdmin ? m_pAdmin->GetLoggedOnAdmin().siteId : 0;
  if (!Send(REQ_CARDTERM_CREATE, &record, sizeof(record))) {
    Notice(GetErrorText(KELERR_NO_REPLY));
    return static_cast<int>(KELERR_NO_REPLY);
  }
  const NETREPLY& reply = m_pSock->GetReply();
  int status = reply.code;
  // A success must carry exactly one whole record; otherwise it is turned into an error and
  // nothing is cached.
  if (status == 0 && (reply.length != kRecSize || !reply.data))
    status = 0x1000002;
  if (status == 0) {
    std::memcpy(&record, reply.data, kRecSize);
    m_list.push_back(record);
  }
  m_pSock->ReleaseReply();
  if (status != 0)
    Notice(GetErrorText(status));
  return status;
}

// Shows no notice, unlike create and delete, so telling the user is left to the caller. Other
// cached fields, such as type and coefficient, keep their old values even if the record passed in
// differs.
int CCardTermManager::ModifyTerminal(const CARDTERMREC& record) {
  if (!Send(REQ_CARDTERM_MODIFY, &record, sizeof(record)))
    return static_cast<int>(KELERR_NO_REPLY);
  const int status = m_pSock->GetReply().code;
  m_pSock->ReleaseReply();
  if (status == 0) {
    for (CARDTERMREC& t : m_list) {
      if (t.id == record.id) {
        std::memcpy(t.computerName, record.computerName, sizeof(t.computerName));
        std::memcpy(t.rooms, record.rooms, sizeof(t.rooms));
      }
    }
  }
  return status;
}

// The operator name stays empty when no administrator is set.
int CCardTermManager::DeleteTerminal(int id) {
  DELETEREQUEST req{};
  req.id = id;
  if (m_pAdmin)
    CopyToGbkField(req.operatorName, m_pAdmin->GetName());
  if (!Send(REQ_CARDTERM_DELETE, &req, sizeof(req))) {
    Notice(GetErrorText(KELERR_NO_REPLY));
    return static_cast<int>(KELERR_NO_REPLY);
  }
  const int status = m_pSock->GetReply().code;
  m_pSock->ReleaseReply();
  if (status != 0) {
    Notice(GetErrorText(status));
    return status;
  }
  m_list.erase(std::remove_if(m_list.begin(), m_list.end(), [id](const CARDTERMREC& t) { return t.id == id; }),
               m_list.end());
  return status;
}

// The record is copied back whatever the status says, so a refused swipe can still change the
// caller's card.
int CCardTermManager::SwipeLogin(CARDUSER& card) {
  if (!Send(REQ_CARD_SWIPE_LOGIN, &card, sizeof(card)))
    return static_cast<int>(KELERR_NO_REPLY);
  const NETREPLY& reply = m_pSock->GetReply();
  const int status = reply.code;
  // Only a whole record is copied back.
  if (reply.length == sizeof(card) && reply.data)
    std::memcpy(&card, reply.data, sizeof(card));
  m_pSock->ReleaseReply();
  return status;
}

const CARDTERMREC* CCardTermManager::FindTerminal(int id) const {
  for (const CARDTERMREC& t : m_list) {
    if (t.id == id)
      return &t;
  }
  return nullptr;
}

BOOL CCardTermManager::IsRegistered(const std::string& computerName) const {
  // The stored names are GBK, so the argument is converted once before the loop. strnlen bounds
  // the read for a name that fills all 32 bytes without a terminator.
  const std::string gbk = Utf8ToGbk(computerName);
  for (const CARDTERMREC& t : m_list) {
    if (GbkCompareNoCase(std::string(t.computerName, strnlen(t.computerName, sizeof(t.computerName))), gbk) == 0)
      return TRUE;
  }
  return FALSE;
}

std::string CCardTermManager::TypeText(int type) {
  switch (type) {
    case 1:
      return "管理机器";
    case 2:
      return "管理座位";
    case 4:
      return "门禁控制";
    case 8:
      return "管理控制电源设备";
    default:
      return std::string();
  }
}

// Zero means no address and gives an empty text. The longest result is 15 characters plus the
// terminator, which fits the buffer.
std::string CCardTermManager::IpText(std::uint32_t ip) {
  if (ip == 0)
    return std::string();
  char text[20];
  std::snprintf(text, sizeof(text), "%u.%u.%u.%u", ip >> 24, (ip >> 16) & 0xFF, (ip >> 8) & 0xFF, ip & 0xFF);
  return text;
}

std::string CCardTermManager::TrimSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos)
    return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Entries that are not plain digits are dropped, and so are those of ten or more digits, which
// keeps stoi within int. For example, "3, 12,x,7," gives 3, 12 and 7. Duplicates are kept.
std::vector<int> CCardTermManager::SplitRoomIds(const std::string& rooms) {
  std::vector<int> ids;
  const std::string text = TrimSpaces(rooms);
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t comma = text.find(',', at);
    if (comma == std::string::npos)
      comma = text.size();
    // At most 31 characters of an entry count, as the field walker reads them.
    const std::string entry = TrimSpaces(text.substr(at, std::min<std::size_t>(comma - at, 31)));
    if (!entry.empty() && entry.find_first_not_of("0123456789") == std::string::npos && entry.size() < 10)
      ids.push_back(std::stoi(entry));
    at = comma + 1;
  }
  return ids;
}

// Ids the lookup does not know are left out, so there can be fewer names than ids. Without a
// lookup the text is empty.
std::string CCardTermManager::RoomNamesText(const std::string& rooms) const {
  std::string out;
  for (int id : SplitRoomIds(rooms)) {
    std::string name;
    if (m_roomName && m_roomName(id, &name))
      out += name + ",";
  }
  return out;
}

CardTermRow CCardTermManager::RowTexts(const CARDTERMREC& rec) const {
  CardTermRow row;
  row.name = Field(rec.computerName, sizeof(rec.computerName));
  row.ip = IpText(rec.ip);
  row.type = TypeText(rec.type);
  // Types 1 and 4 leave the coefficient column blank; for the others 150 is shown as 1.5.
  if (rec.type != 1 && rec.type != 4) {
    char text[24];
    std::snprintf(text, sizeof(text), "%.1f", rec.coefficient / 100.0);
    row.coefficient = text;
  }
  row.rooms = RoomNamesText(Field(rec.rooms, sizeof(rec.rooms)));
  return row;
}

std::string CCardTermManager::CaptionText(int count) {
  return "刷卡端管理      总刷卡端数:" + std::to_string(count);
}

CCardRoomsChoice::CCardRoomsChoice(const std::string& roomsText, std::vector<int> roomIds)
    : m_rows(std::move(roomIds)), m_chosen(CCardTermManager::SplitRoomIds(roomsText)) {}

// Toggles the room and keeps the order of choice: with 3 and 7 chosen, clicking 3 leaves 7, and
// clicking 3 again gives 7, 3. Ids from the stored text that have no row cannot be toggled, but
// they stay in the list and are saved again.
void CCardRoomsChoice::Click(int row) {
  if (row < 0 || row >= static_cast<int>(m_rows.size()))
    return;
  const int id = m_rows[static_cast<std::size_t>(row)];
  const auto at = std::find(m_chosen.begin(), m_chosen.end(), id);
  if (at != m_chosen.end()) {
    m_chosen.erase(at);
    return;
  }
  m_chosen.push_back(id);
  // A choice that no longer fits the field is not taken.
  if (RoomsText().size() > kMaxRoomsText)
    m_chosen.pop_back();
}

std::string CCardRoomsChoice::MarkText(int row) const {
  if (row < 0 || row >= static_cast<int>(m_rows.size()))
    return std::string();
  const auto at = std::find(m_chosen.begin(), m_chosen.end(), m_rows[static_cast<std::size_t>(row)]);
  if (at == m_chosen.end())
    return std::string();
  // The number is the place in the whole chosen list, so ids without a row are counted too.
  return "√(" + std::to_string(at - m_chosen.begin() + 1) + ")";
}

std::string CCardRoomsChoice::RoomsText() const {
  std::string out;
  for (int id : m_chosen)
    out += std::to_string(id) + ",";
  return out;
}

// Index 0 skips the coefficient check, as that type does not use the field. Otherwise at most six
// characters with one decimal are accepted: "1.5", ".5" and "2." pass, while "1.25", "." and
// "1.2.3" are refused.
std::string CheckNewTerminal(const std::string& computerName, int typeIndex, const std::string& coefficient) {
  if (CCardTermManager::TrimSpaces(computerName).empty())
    return "计算机名不能为空";
  if (typeIndex != 0) {
    const auto dot = coefficient.find('.');
    const std::string whole = coefficient.substr(0, dot);
    const std::string part = dot == std::string::npos ? std::string() : coefficient.substr(dot + 1);
    const auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
    if (coefficient.empty() || coefficient.size() > 6 || !digits(whole) || !digits(part) || part.size() > 1 ||
        (whole.empty() && part.empty()))
      return "输入收费系数不合法";
  }
  return std::string();
}

// Either side of the point may be empty: ".5" gives 0 + 5 * 10 = 50, and "2." gives 200. The
// six-character limit of the check keeps the result at 99999900 or less, within 32 bits.
std::int32_t CoefficientToHundredths(const std::string& text) {
  const auto dot = text.find('.');
  const std::string whole = text.substr(0, dot);
  const std::string part = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  std::int32_t value = whole.empty() ? 0 : std::stoi(whole) * 100;
  if (!part.empty())
    value += (part[0] - '0') * 10;
  return value;
}
