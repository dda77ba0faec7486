#include "console/carddesk/ICTransferModel.h"

#include "COMMON/KelError.h"
#include "console/carddesk/CardDeskAccounts.h"
#include "console/users/UsersText.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>

CICTransferModel::CICTransferModel(ICardDeskAccounts* accounts, std::int32_t maxMoney, std::int32_t minMoney)
    : m_accounts(accounts), m_maxMoney(maxMoney), m_minMoney(minMoney) {}

BOOL CICTransferModel::Poll(CICCard& card) {
  if (m_held)
    return FALSE;
  ICCARDINFO info{};
  if (!card.ReadInfoFromCard(&info)) {
    const bool changed = !m_view.cardNo.empty() || m_view.status != "等待用户刷卡" || !m_lastCardNo.empty();
    m_view = ICTransferView{};
    m_lastCardNo.clear();
    m_found = false;
    return changed ? TRUE : FALSE;
  }
  const std::string cardNo(info.CardNo, strnlen(info.CardNo, sizeof info.CardNo));
  if (GbkCompareNoCase(cardNo, m_lastCardNo) == 0)
    return FALSE;
  m_lastCardNo = cardNo;
  m_view = ICTransferView{};
  m_view.cardNo = GbkToUtf8(cardNo);
  USERACCOUNT user{};
  m_found = m_accounts && m_accounts->ByCardNo(m_view.cardNo, &user) == 1;
  if (!m_found) {
    m_view.status = "该用户不存在";
  } else {
    m_user = user;
    m_cardMoney = info.nMoney;
    m_view.status = "请输入转帐金额";
    m_view.amount = FenToYuanText(m_cardMoney);
    m_view.trueName = GbkFieldToUtf8(user.trueName);
  }
  m_held = true;
  return TRUE;
}

void CICTransferModel::Release() {
  m_held = false;
}

CICTransferModel::Outcome CICTransferModel::Transfer(CICCard& card, const std::string& amountText) {
  Outcome out;
  if (!m_held || !m_found) {
    out.message = "请先刷卡";
    return out;
  }
  std::int32_t fen = 0;
  if (!ParseMoneyText(amountText, 2, &fen)) {
    out.message = "输入金额不合法";
    return out;
  }
  if (fen == 0) {
    out.message = "转帐金额不能为零";
    return out;
  }
  if (fen > m_maxMoney) {
    out.message = "转帐金额不能大于" + FenToYuanText(m_maxMoney) + "元";
    return out;
  }
  if (fen < m_minMoney) {
    out.message = "转帐金额不能小于" + FenToYuanText(m_minMoney) + "元";
    return out;
  }
  if (fen > m_cardMoney) {
    out.message = "转帐金额不能大于现额";
    return out;
  }
  const DWORD booked = m_accounts->Book(m_user, OP_IC_TRANSFER, fen);
  if (booked != 0) {
    // Nothing was taken off the card. A lost reply may still have been booked
    // by the server: the administrator is told to look before trying again.
    out.message = booked == 0x1000001 ? "转帐失败：服务器没有应答，请查询该用户的帐户后再试" : "转帐失败";
    Release();
    return out;
  }
  if (card.WriteUsedMoneyToCard(m_lastCardNo.c_str(), fen)) {
    m_view.status = "转帐成功，请移走IC卡";
    out.done = true;
    Release();
    return out;
  }
  // The card kept its money: the booking is taken back.
  const std::string amount = FenToYuanText(fen);
  const DWORD reversed = m_accounts->Book(m_user, OP_IC_REVERSAL, -fen);
  if (reversed == 0) {
    out.message = "转帐失败：写卡失败，已从帐户冲回" + amount + "元";
  } else {
    char text[256];
    std::snprintf(text, sizeof text, "转帐失败：写卡失败，且冲回帐户失败(%s)。用户%s的帐户已多存入%s元，请手工退款。",
                  GetErrorText(static_cast<LONG>(reversed)), GbkFieldToUtf8(m_user.logonName).c_str(), amount.c_str());
    out.message = text;
  }
  m_view.status = "转帐失败";
  // The card is read again, with what its purse holds now.
  m_lastCardNo.clear();
  Release();
  return out;
}
