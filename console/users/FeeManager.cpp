/*
 * Validates new fee classes and keeps a local list of them in step with the server. Load replaces
 * the list; create, modify and delete send a request and touch the list only when it succeeds.
 * Notices from the server arrive through OnServerNotice and change the same list. Records are
 * matched by id.
 */
#include "console/users/FeeManager.h"

#include "COMMON/records/NetNotify.h"
#include "console/core/FrameHost.h"
#include "console/users/UsersText.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstring>

FeeAddCheck CheckFeeAddInput(const FeeAddInput& in) {
  FeeAddCheck c;
  // Returns a copy of the result with the message and the control to focus; ok is set only at the
  // very end.
  auto refuse = [&c](const char* text, int focus) {
    c.text = text;
    c.focus = focus;
    return c;
  };
  if (in.name.empty())
    return refuse("收费类别不能为空", 1157);
  if (GbkLength(in.name) > 31)
    return refuse("收费类别名不能超过31个字符", 1157);
  std::int32_t rate = 0, daily = 0, r1 = 0, r2 = 0, overdraft = 0;
  if (!ParseMoneyText(in.rate, 1, &rate))
    return refuse("输入金额不合法", 1016);
  if (!ParseMoneyText(in.dailyMoney, 2, &daily))
    return refuse("输入金额不合法", 1022);
  // An empty period rate is allowed and stays 0.
  if (!in.p1Rate.empty() && !ParseMoneyText(in.p1Rate, 1, &r1))
    return refuse("输入费率不合法", 1158);
  if (!in.p2Rate.empty() && !ParseMoneyText(in.p2Rate, 1, &r2))
    return refuse("输入费率不合法", 1159);
  if (!ParseMoneyText(in.overdraft, 2, &overdraft))
    return refuse("输入金额不合法", 1021);
  // Times become minutes of the day: 8:30 gives 510. A period across midnight is refused, since
  // 22:00 to 6:00 gives 1320 and 360.
  const int s1 = in.p1StartH * 60 + in.p1StartM, e1 = in.p1EndH * 60 + in.p1EndM;
  const int s2 = in.p2StartH * 60 + in.p2StartM, e2 = in.p2EndH * 60 + in.p2EndM;
  if (e1 < s1)
    return refuse("结束时间必须大于开始时间！", 1255);
  if (e2 < s2)
    return refuse("结束时间必须大于开始时间！", 1049);
  // Periods that only touch are allowed: with 480 to 720 and 720 to 840, 720 < 720 is false.
  if (s1 < e2 && s2 < e1)
    return refuse("多费率时间段不能交叉！", 1047);
  FEECLASS& r = c.rec;
  CopyToGbkField(r.name, in.name);
  r.rate = rate;
  r.unit = std::clamp(in.unit, 1, 60);
  r.identity = in.identity;
  r.freeMinutes = std::clamp(in.freeMinutes, 0, 10000);
  r.minCharge = std::clamp(in.minCharge, 0, 600);
  r.p1Start = s1;
  r.p1End = e1;
  r.p1Rate = r1;
  r.p2Start = s2;
  r.p2End = e2;
  r.p2Rate = r2;
  r.dailyMoney = daily;
  r.overdraft = overdraft;
  c.ok = true;
  return c;
}

CFeeManager::CFeeManager(CSockWorker* pSock) : m_pSock(pSock), m_exchange(SockExchange(pSock)) {}
CFeeManager::~CFeeManager() = default;

UserReply CFeeManager::Send(DWORD code, const void* body, DWORD length) {
  // Without an exchange function, callers get a default UserReply.
  return m_exchange ? m_exchange(code, body, length, kUserReplyMs) : UserReply{};
}

int CFeeManager::Load() {
  const UserReply r = Send(REQ_LIST_FEES, nullptr, 0);
  if (!IsListOf(r, sizeof(FEECLASS)))
    return 0;
  // The status of a list reply is its record count; the copy below relies on IsListOf having
  // matched the data size to it. A failed load keeps the old list.
  m_fees.assign(r.status, FEECLASS{});
  if (r.status)
    std::memcpy(m_fees.data(), r.data.data(), r.data.size());
  return 1;
}

// An unknown id is added only with append; a known one is overwritten, so a creation seen both as
// reply and as notice gives one entry.
void CFeeManager::Replace(const FEECLASS& rec, bool append) {
  for (FEECLASS& f : m_fees)
    if (f.id == rec.id) {
      f = rec;
      return;
    }
  if (append)
    m_fees.push_back(rec);
}

int CFeeManager::OnServerNotice(const NETNOTIFY* n) {
  // A delete may carry the record or only its id.
  const std::size_t need = n && n->code == static_cast<std::int32_t>(REQ_DELETE_FEE) ? 4 : sizeof(FEECLASS);
  if (!n || !n->data || n->length < need)
    return FALSE;
  FEECLASS rec{};
  // A short delete notice fills only the leading id and the rest stays zero, so id must remain the
  // first field of FEECLASS.
  std::memcpy(&rec, n->data, std::min<std::size_t>(n->length, sizeof rec));
  switch (n->code) {
    case REQ_MODIFY_FEE:
      Replace(rec, false);
      return TRUE;
    case REQ_CREATE_FEE:
      Replace(rec, true);
      return TRUE;
    case REQ_DELETE_FEE: {
      const auto before = m_fees.size();
      m_fees.erase(std::remove_if(m_fees.begin(), m_fees.end(), [&](const FEECLASS& f) { return f.id == rec.id; }),
                   m_fees.end());
      // Reports a change only if the record was still in the list.
      return m_fees.size() != before;
    }
    default:
      return FALSE;
  }
}

// The pointer leads into m_fees, so do not keep it across a load, creation or deletion.
const FEECLASS* CFeeManager::FindFeeClass(int id) const {
  for (const FEECLASS& f : m_fees)
    if (f.id == id)
      return &f;
  return nullptr;
}

std::string CFeeManager::FeeClassName(int id) const {
  const FEECLASS* f = FindFeeClass(id);
  return f ? GbkFieldToUtf8(f->name) : std::string();
}

DWORD CFeeManager::CreateFeeClass(const FEECLASS& rec, FEECLASS* stored) {
  const UserReply r = Send(REQ_CREATE_FEE, &rec, sizeof rec);
  if (!r.ok)
    return 0x1000001;
  if (r.status != 0)
    return r.status;
  // The record sent back is what enters the list, so its size is checked before the copy; stored
  // is written only on success.
  if (r.data.size() != sizeof(FEECLASS))
    return 0x1000002;
  FEECLASS s;
  std::memcpy(&s, r.data.data(), sizeof s);
  Replace(s, true);
  if (stored)
    *stored = s;
  return 0;
}

DWORD CFeeManager::ModifyFeeClass(const FEECLASS& rec) {
  const DWORD status = StatusOf(Send(REQ_MODIFY_FEE, &rec, sizeof rec));
  // The list changes only after the server accepted the record.
  if (status == 0)
    Replace(rec, false);
  return status;
}

DWORD CFeeManager::DeleteFeeClass(int id) {
  DELETEBODY body{};
  body.id = id;
  // The request also carries the current administrator's name, converted to GBK.
  CopyToGbkField(body.admin, GetFrameHost()->GetAdminText());
  const DWORD status = StatusOf(Send(REQ_DELETE_FEE, &body, sizeof body));
  if (status == 0)
    m_fees.erase(std::remove_if(m_fees.begin(), m_fees.end(), [id](const FEECLASS& f) { return f.id == id; }),
                 m_fees.end());
  return status;
}
