#include "console/users/KindManager.h"

#include "console/users/UserUi.h"
#include "console/users/UsersText.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstring>

CKindManager::CKindManager(CSockWorker* pSock) : m_pSock(pSock), m_exchange(SockExchange(pSock)) {}
CKindManager::~CKindManager() = default;

DWORD CKindManager::AddTimeKind(TIMEKIND* rec) {
  if (!m_exchange)
    return 0x1000001;
  const UserReply r = m_exchange(REQ_CREATE_TIME_KIND, rec, sizeof *rec, kUserReplyMs);
  if (!r.ok)
    return 0x1000001;
  if (r.status != 0)
    return r.status;
  if (r.data.size() == sizeof(TIMEKIND))
    std::memcpy(rec, r.data.data(), sizeof *rec);
  m_timeKinds.push_back(*rec);
  return 0;
}

DWORD CKindManager::ModifyTimeKind(const TIMEKIND& rec) {
  const DWORD status =
      m_exchange ? StatusOf(m_exchange(REQ_MODIFY_TIME_KIND, &rec, sizeof rec, kUserReplyMs)) : 0x1000001;
  if (status == 0)
    for (TIMEKIND& k : m_timeKinds)
      if (k.number == rec.number)
        k = rec;
  return status;
}

DWORD CKindManager::DeleteTimeKind(int number) {
  TIMEKIND body{};
  body.number = number;
  const DWORD status =
      m_exchange ? StatusOf(m_exchange(REQ_DELETE_TIME_KIND, &body, sizeof body, kUserReplyMs)) : 0x1000001;
  if (status == 0)
    m_timeKinds.erase(std::remove_if(m_timeKinds.begin(), m_timeKinds.end(),
                                     [number](const TIMEKIND& k) { return k.number == number; }),
                      m_timeKinds.end());
  return status;
}

const TIMEKIND* CKindManager::FindTimeKind(int number) const {
  for (const TIMEKIND& k : m_timeKinds)
    if (k.number == number)
      return &k;
  return nullptr;
}

namespace {
constexpr long long kMaxHours = 99999999;
const char kTooMuchTime[] = "机时数太大";
}  // namespace

bool BuildTimeKind(const TimeKindInput& in, TIMEKIND* rec, std::string* text) {
  if (in.number < 1 || in.number > 99999999 || in.roomKind < 1 || in.roomKind > 10 || in.days < 1 || in.hours < 0 ||
      in.hours > kMaxHours || in.minutes < 0 || in.minutes > 59) {
    *text = "请输入有效的数值";
    return false;
  }
  if (GbkLength(in.name) > 31 || GbkLength(in.note) > 31) {
    *text = "名称和说明最长不能超过31个字符";
    return false;
  }
  const long long total = in.hours * 60 + in.minutes;
  if (total > 0x7FFFFFFF) {
    *text = kTooMuchTime;
    return false;
  }
  *rec = TIMEKIND{};
  rec->number = in.number;
  rec->roomKind = in.roomKind;
  rec->days = in.days;
  rec->minutes = static_cast<std::int32_t>(total);
  CopyToGbkField(rec->name, in.name);
  CopyToGbkField(rec->note, in.note);
  return true;
}

bool BuildFreeTime(const FreeTimeInput& in, FreeTimeResult* out, std::string* text) {
  if (in.hours < 0 || in.hours > kMaxHours || in.minutes < 0 || in.minutes > kMaxHours || in.days < 1 ||
      in.days > 999999999) {
    *text = "请输入有效的数值";
    return false;
  }
  const long long total = in.hours * 60 + in.minutes;
  if (total > 0x7FFFFFFF) {
    *text = kTooMuchTime;
    return false;
  }
  out->flags = in.subtract ? OP_TIME_SUB : OP_TIME_ADD;
  out->minutes = static_cast<std::int32_t>(in.subtract ? -total : total);
  out->days = in.days;
  out->kindId = in.kindId;
  return true;
}

bool CheckDepositFen(long long fen, int maxFen, int minFen, std::string* text) {
  if (fen == 0) {
    *text = "金额不能为零";
    return false;
  }
  if (fen < 0) {
    *text = "输入金额不合法";
    return false;
  }
  if (fen > maxFen) {
    *text = "金额不能大于" + FenToYuanText(maxFen) + "元";
    return false;
  }
  if (fen < minFen) {
    *text = "金额不能小于" + FenToYuanText(minFen) + "元";
    return false;
  }
  return true;
}

bool BuildBalance(const std::string& amountText, int kind, int maxFen, int minFen, BalanceResult* out,
                  std::string* text) {
  std::int32_t fen = 0;
  if (!ParseMoneyText(amountText, 2, &fen)) {
    *text = "输入金额不合法";
    return false;
  }
  if (!CheckDepositFen(fen, maxFen, kind == 0 ? minFen : 0, text))
    return false;
  out->flags = kind == 0 ? OP_DEPOSIT : kind == 1 ? OP_REFUND : OP_FINE;
  out->amount = kind == 0 ? fen : -fen;
  return true;
}

bool BuildConsume(int categoryId, const std::string& amountText, ConsumeResult* out, std::string* text) {
  std::int32_t fen = 0;
  if (categoryId <= 0) {
    *text = "未选择消费类别";
    return false;
  }
  if (!ParseMoneyText(amountText, 2, &fen)) {
    *text = "输入金额不合法";
    return false;
  }
  if (fen == 0) {
    *text = "金额不能为零";
    return false;
  }
  if (fen > 100000) {
    *text = "金额不能大于1000元";
    return false;
  }
  out->flags = OP_CONSUME + categoryId;
  out->amount = -fen;
  return true;
}

std::string CheckConsumeTypeName(const std::string& name, const std::vector<std::string>& existing) {
  if (GbkLength(name) > 31)
    return "类别最长不能超过31个字符";
  const std::string gbk = Utf8ToGbk(name);
  for (const std::string& e : existing)
    if (GbkCompareNoCase(gbk, Utf8ToGbk(e)) == 0)
      return "已存在";
  return "";
}
