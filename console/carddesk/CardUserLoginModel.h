#pragma once
// Account opening and swipe login (dialog 432, CCardUserLogin) without its
// window: the identity fields of a swipe record or an account, their checks,
// and what OK does in each mode.

#include "COMMON/records/UserRecords.h"
#include "console/carddesk/CardDeskRecords.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <string>

struct CardLoginFields {
  std::string cardKind, idNumber, logonName, cardNo, trueName, guardian, telephone, authority, address;
  std::string machineText;  // the machine's description, when the box is shown
  int sex = 0;              // 1 男, 2 女, 0 未知
  int year = 0, month = 0, day = 0;
  std::string photoFile;  // the file chosen with 1398 ("" none)
};

// What OK needs of the rest of the console.
struct CardLoginServices {
  const CARDTERMREG* registration = nullptr;  // the console's, for the swipe
  // The id of the machine with this description; 0 when there is none.
  std::function<int(const std::string& note)> findMachine;
  // 0x2D0002: the status (0x1000001 without reply); the reply copied back.
  std::function<DWORD(CARDUSER& card)> swipe;
  // 0x230004: the status.
  std::function<DWORD(const USERACCOUNT& account)> modify;
  int swipeOption = 0;    // 1: "没有空闲机器" is shown as "开通用户成功"
  std::string picFolder;  // the folder Pic beside the program
};

class CCardUserLoginModel {
 public:
  enum class Mode { SwipeLogin, Account };
  // systemMode: the administrator's system-mode word; above 0 the checks of
  // the identity fields are skipped.
  CCardUserLoginModel(const CARDUSER& card, DWORD systemMode);
  CCardUserLoginModel(const USERACCOUNT& account, DWORD systemMode);

  Mode GetMode() const { return m_mode; }
  const CardLoginFields& Initial() const { return m_initial; }
  const CARDUSER& Card() const { return m_card; }
  const USERACCOUNT& Account() const { return m_account; }

  // "" when the fields may be sent, else the text to show.
  std::string Check(const CardLoginFields& f) const;

  struct Outcome {
    std::string message;  // shown in a box when not empty
    bool close = false;
  };
  Outcome Commit(const CardLoginFields& f, const CardLoginServices& s);

  // The photo of the logon name stored in the folder: the chosen file copied
  // there under the name's checked file name. "" or the text to show.
  static std::string StorePhoto(const std::string& source, const std::string& folder, const std::string& logonName);

  static constexpr std::size_t kIdNumberLimit = 19;

 private:
  template <class Rec>
  void Fill(const Rec& rec, bool hasIdentity, const char* authority);
  template <class Rec>
  void Write(Rec& rec, const CardLoginFields& f) const;

  Mode m_mode;
  DWORD m_systemMode;
  CARDUSER m_card{};
  USERACCOUNT m_account{};
  CardLoginFields m_initial;
};
