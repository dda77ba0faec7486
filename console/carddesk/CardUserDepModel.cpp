/*
 * Turns a card number or logon name into the desk's next step. Poll reads the card, drops repeats
 * and passes new numbers to Confirm, which also takes typed text. Confirm looks up the account
 * and, by mode, either opens the login with a swipe record or runs the action on the account
 * found. m_info holds the latest read and is used only for numbers that came from it.
 */
#include "console/carddesk/CardUserDepModel.h"

#include "COMMON/trace/Trace.h"
#include "console/carddesk/CardDeskAccounts.h"
#include "console/core/CardDeskRules.h"
#include "platform/win/CodePage.h"

#include <cstddef>
#include <cstring>

namespace {

// GBK bytes of a record field into another field, cut at a character boundary.
template <std::size_t N, std::size_t M>
void CopyField(char (&to)[N], const char (&from)[M]) {
  const std::size_t len = strnlen(from, M);
  // One byte of the target is kept for the terminator: a field of 8 takes at most 7 bytes, fewer
  // if the cut would split a two-byte character.
  const std::size_t n = GbkCutLength(std::string_view(from, len), N - 1);
  std::memset(to, 0, N);
  std::memcpy(to, from, n);
}

template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

CCardUserDepModel::CCardUserDepModel(int mode, ICardDeskAccounts* accounts, int keepLogonName)
    : m_mode(mode), m_accounts(accounts), m_keepLogonName(keepLogonName) {}

// The password mode is compared as a whole value and the others are tested as bits, so the order
// matters: a mode with both the swipe and consume bits gets the swipe caption.
std::string CCardUserDepModel::Caption() const {
  if (m_mode == DESK_PASSWORD)
    return "密码修改";
  if (!UsesReader())
    return std::string();
  if (m_mode & DESK_SWIPE)
    return "刷卡上机";
  if (m_mode & DESK_CONSUME)
    return "其它消费";
  return std::string();
}

std::string CCardUserDepModel::Label() const {
  return UsesReader() ? "请输入用户卡号：" : std::string();
}

std::string CCardUserDepModel::Description() const {
  if (m_mode == DESK_PASSWORD)
    return "    管理员刷入用户卡号后，修改用户密码。";
  if (!UsesReader())
    return std::string();
  if (m_mode & DESK_SWIPE)
    return "    管理员刷入用户证件号，确认用户信息后上机。";
  if (m_mode & DESK_CONSUME)
    return "    管理员刷入用户卡号后，选择消费类型，输入消费金额，确认后金额将从相应帐号中扣除。";
  if (m_mode & DESK_DEPOSIT)
    return "    管理员刷入用户卡号后，选择存退款类型，并输入金额，确认后金额将存入相应帐号中。";
  return std::string();
}

BOOL CCardUserDepModel::Poll(CICCard& card, std::string* text) {
  // Confirm's callbacks may pump messages and bring another poll; returning here keeps m_info
  // intact while they run.
  if (m_busy)
    return FALSE;
  // Every read starts from an empty record: a field the card does not carry
  // (an IC card has no name) is never the previous holder's.
  std::memset(&m_info, 0, sizeof m_info);
  if (!card.ReadFullInfoFromCard(&m_info, sizeof m_info)) {
    // Forgetting the number when no card is read lets the same card count again after it is
    // lifted.
    m_lastCardNo.clear();
    return FALSE;
  }
  const std::string cardNo = FieldText(m_info.CardNo);
  if (card.HaveLastFailed(cardNo.c_str())) {
    // A card with a failed operation on record has that settled first. The number is not
    // remembered, so a later poll can still confirm the card.
    card.ProcessLastFailed(cardNo.c_str());
    card.ClearLastFailed(cardNo.c_str());
    return FALSE;
  }
  // A card left on the reader is confirmed once: reads of 100, 100, no card, 100 give two
  // confirmations.
  if (GbkCompareNoCase(cardNo, m_lastCardNo) == 0)
    return FALSE;
  m_lastCardNo = cardNo;
  const std::string number = GbkToUtf8(cardNo);
  if (text)
    *text = number;
  m_busy = true;
  Confirm(number, true);
  card.CardOpOver();
  m_busy = false;
  return TRUE;
}

CARDUSER CCardUserDepModel::CardOfAccount(const USERACCOUNT& user, const std::string& number) {
  CARDUSER card{};
  // The swipe record begins with the account's core.
  std::memcpy(&card, &user, USERACCOUNT::kCoreSize);
  // Except the password digest: a swipe has no use for it, and swiped-in
  // records are listed to every console.
  static_assert(offsetof(USERACCOUNT, password) == offsetof(CARDUSER, reserved196));
  std::memset(card.reserved196, 0, sizeof card.reserved196);
  // The number used for the lookup replaces the one copied with the account.
  CopyToGbkField(card.cardNo, number);
  return card;
}

CARDUSER CCardUserDepModel::CardOfIdRead(const std::string& number, const ICFULLUSERINFO* read) {
  CARDUSER card{};
  CopyToGbkField(card.cardKind, "二代身份证");
  CopyToGbkField(card.cardNo, number);
  // Holder data only from the read that delivered this number.
  std::string idNumber = number;
  // The card's own ID number, when present, takes precedence over the number read; logon name,
  // birthday and sex all follow from the result.
  if (read) {
    const std::string fromCard = GbkFieldToUtf8(read->IDCard);
    if (!fromCard.empty())
      idNumber = fromCard;
    card.userId = read->nUserID;
    card.userWord = read->nUserWord;
    CopyField(card.trueName, read->TrueName);
    CopyField(card.address, read->ExtInfo);
    CopyField(card.groupName, read->GroupName);
    CopyField(card.className, read->ClassName);
  }
  CopyToGbkField(card.logonName, idNumber);
  CopyToGbkField(card.idNumber, idNumber);
  card.birthday = BirthDateOfIdNumber(idNumber);
  card.sex = SexOfIdNumber(idNumber);
  return card;
}

std::string CCardUserDepModel::Confirm(const std::string& text, bool fromRead) {
  if (text.empty())
    return text;
  USERACCOUNT found{};
  DWORD status = 0;
  if (m_accounts)
    status = UsesReader() ? m_accounts->ByCardNo(text, &found) : m_accounts->ByLogonName(text, &found);
  // Only status 1 counts as found; without an account source the status stays 0.
  const bool isFound = status == 1;
  if (isFound)
    m_found = found;
  // A swipe opens the login even for an unknown number, with a record built from the ID data.
  // Other modes do nothing unless the account exists.
  if (m_mode & DESK_SWIPE) {
    CARDUSER card = isFound ? CardOfAccount(found, text) : CardOfIdRead(text, fromRead ? &m_info : nullptr);
    if (m_openLogin)
      m_openLogin(card);
  } else if (isFound && m_action) {
    m_action(m_mode, found);
  }
  // The result is the text to leave in the box: empty in reader modes or when names are not kept,
  // otherwise the name as entered.
  if (UsesReader() || m_keepLogonName == 0)
    return std::string();
  return text;
}
