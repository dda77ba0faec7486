#pragma once
// IC-card transfer (dialog 406, CICTransferDlg) without its window: a card's
// purse is read, its holder found by the card number, the amount booked to the
// account (0x1004) and written off the card; a failed card write reverses the
// booking (0x1002 with the negated amount).

#include "COMMON/records/UserRecords.h"
#include "KelICCard/ICCard.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>

class ICardDeskAccounts;

inline constexpr std::int32_t OP_IC_TRANSFER = 0x1004;
inline constexpr std::int32_t OP_IC_REVERSAL = 0x1002;

// The texts of the dialog's boxes.
struct ICTransferView {
  std::string status = "等待用户刷卡";  // 1162
  std::string cardNo;                   // 1081
  std::string trueName;                 // 1006
  std::string amount;                   // 1082, yuan
};

class CICTransferModel {
 public:
  // maxMoney and minMoney in fen (OPTION MAXMONEY, MINMONEY).
  CICTransferModel(ICardDeskAccounts* accounts, std::int32_t maxMoney, std::int32_t minMoney);

  // One tick of the timer (only while no card is held): TRUE when the view changed.
  BOOL Poll(CICCard& card);
  bool HoldsCard() const { return m_held; }
  const ICTransferView& View() const { return m_view; }

  struct Outcome {
    std::string message;  // shown in a box when not empty
    bool done = false;    // the transfer was made
  };
  // OK with the amount text (yuan).
  Outcome Transfer(CICCard& card, const std::string& amountText);

 private:
  void Release();

  ICardDeskAccounts* m_accounts;
  std::int32_t m_maxMoney;
  std::int32_t m_minMoney;
  bool m_held = false;
  bool m_found = false;
  std::int32_t m_cardMoney = 0;  // fen
  std::string m_lastCardNo;      // GBK
  USERACCOUNT m_user{};
  ICTransferView m_view;
};
