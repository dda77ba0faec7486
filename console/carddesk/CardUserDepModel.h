#pragma once
// The console card desk (dialog 293, CCardUserDep) without its window: the
// mode word's texts, the poll of the card reader, and the confirmation of a
// number that looks the user up and, in swipe-login mode, builds the swipe
// record for the swipe-login dialog.

#include "COMMON/records/UserRecords.h"
#include "KelICCard/ICCard.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <string>

class ICardDeskAccounts;

// Mode word bits.
inline constexpr int DESK_READER = 1;     // a reader delivers a card number
inline constexpr int DESK_DEPOSIT = 2;    // deposit and refund
inline constexpr int DESK_CONSUME = 4;    // other consumption
inline constexpr int DESK_TIME = 8 | 16;  // machine time
inline constexpr int DESK_SWIPE = 0x40;   // swipe login
inline constexpr int DESK_PASSWORD = 32;  // the whole value: password change

class CCardUserDepModel {
 public:
  // What the desk hands on: the swipe record for the swipe-login dialog, or,
  // in the other modes, the user found.
  using SwipeLoginOpener = std::function<void(CARDUSER& card)>;
  using UserAction = std::function<void(int mode, USERACCOUNT& user)>;

  CCardUserDepModel(int mode, ICardDeskAccounts* accounts, int keepLogonName);

  void SetSwipeLoginOpener(SwipeLoginOpener opener) { m_openLogin = std::move(opener); }
  void SetUserAction(UserAction action) { m_action = std::move(action); }

  int Mode() const { return m_mode; }
  bool UsesReader() const { return (m_mode & DESK_READER) != 0; }
  std::string Caption() const;      // "" keeps the template's
  std::string Label() const;        // label 1226
  std::string Description() const;  // description 1227

  // One tick of the reader's timer. The record is zeroed before the read. A
  // card other than the last one is taken: its number goes to *text and the
  // desk confirms it. TRUE when a card was taken.
  BOOL Poll(CICCard& card, std::string* text);
  // Confirms a number (a swipe, the reader or Enter). Returns the text the
  // number box keeps afterwards. `fromRead` says that the number came from the
  // read just made, whose holder data may then fill the swipe record.
  std::string Confirm(const std::string& text, bool fromRead = false);

  // The swipe record of a resident ID card nobody has an account for.
  static CARDUSER CardOfIdRead(const std::string& number, const ICFULLUSERINFO* read);
  // The swipe record of a found account.
  static CARDUSER CardOfAccount(const USERACCOUNT& user, const std::string& number);

  const USERACCOUNT& LastFound() const { return m_found; }
  const std::string& LastCardNo() const { return m_lastCardNo; }

 private:
  int m_mode;
  ICardDeskAccounts* m_accounts;
  int m_keepLogonName;
  SwipeLoginOpener m_openLogin;
  UserAction m_action;
  ICFULLUSERINFO m_info{};
  std::string m_lastCardNo;  // GBK, as the reader gave it
  bool m_busy = false;
  USERACCOUNT m_found{};
};
