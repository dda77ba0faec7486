/*
 * Turns a swipe record or an account into UTF-8 dialog fields and, on OK, back into the GBK record
 * that is sent. The constructors choose the mode and prefill through Fill; Commit runs Check,
 * writes the fields over a copy of the kept record and calls the service for that mode. Fields the
 * dialog does not show therefore keep their values from the kept record. The system mode loosens
 * the checks and also affects what a swipe record carries.
 */
#include "console/carddesk/CardUserLoginModel.h"

#include "console/core/CardDeskRules.h"
#include "platform/win/CodePage.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Splits a yyyymmdd number: 19900105 gives 1990, 1 and 5. Only upper limits are applied, so
// 19901345 becomes month 12, day 31, while 0 stays 0/0/0 and means no date.
void SplitBirthday(int value, CardLoginFields& f) {
  f.year = value / 10000;
  f.month = value / 100 % 100;
  f.day = value % 100;
  if (f.month > 12)
    f.month = 12;
  if (f.day > 31)
    f.day = 31;
}

}  // namespace

// Shared by both record types. The authority comes in separately because each type keeps it in a
// different field. Without an identity the ID number and birthday stay blank.
template <class Rec>
void CCardUserLoginModel::Fill(const Rec& rec, bool hasIdentity, const char* authority) {
  CardLoginFields& f = m_initial;
  f.cardKind = GbkFieldToUtf8(rec.cardKind);
  if (hasIdentity) {
    f.idNumber = GbkFieldToUtf8(rec.idNumber);
    f.sex = rec.sex;
    SplitBirthday(rec.birthday, f);
  } else {
    f.sex = 0;
  }
  f.logonName = GbkFieldToUtf8(rec.logonName);
  f.cardNo = GbkFieldToUtf8(rec.cardNo);
  f.trueName = GbkFieldToUtf8(rec.trueName);
  f.authority = GbkToUtf8(authority);
  f.address = GbkFieldToUtf8(rec.address);
  f.guardian = GbkFieldToUtf8(rec.guardian);
  f.telephone = GbkFieldToUtf8(rec.telephone);
  // The dialog offers only 0, 1 and 2, so another value would leave its box without a selection.
  if (f.sex < 0 || f.sex > 2)
    f.sex = 0;
}

// The reverse of Fill, except for the authority, which Commit stores itself. The birthday is
// packed again: 1990, 1 and 5 give 19900105.
template <class Rec>
void CCardUserLoginModel::Write(Rec& rec, const CardLoginFields& f) const {
  CopyToGbkField(rec.cardKind, f.cardKind);
  CopyToGbkField(rec.idNumber, f.idNumber);
  CopyToGbkField(rec.logonName, f.logonName);
  CopyToGbkField(rec.cardNo, f.cardNo);
  CopyToGbkField(rec.trueName, f.trueName);
  CopyToGbkField(rec.address, f.address);
  CopyToGbkField(rec.guardian, f.guardian);
  CopyToGbkField(rec.telephone, f.telephone);
  rec.sex = f.sex;
  rec.birthday = f.year * 10000 + f.month * 100 + f.day;
}

CCardUserLoginModel::CCardUserLoginModel(const CARDUSER& card, DWORD systemMode)
    : m_mode(Mode::SwipeLogin), m_systemMode(systemMode), m_card(card) {
  if (card.cardNo[0] != '\0') {
    // With a system mode other than 0, a record without a true name is shown without ID number,
    // sex and birthday.
    const bool identity = systemMode == 0 || card.trueName[0] != '\0';
    // The card desk puts an ID card's issuing authority at +292; a record
    // that came back from this dialog carries it at +564.
    const std::string at292(card.groupName, strnlen(card.groupName, sizeof card.groupName));
    const std::string at564(card.authority, strnlen(card.authority, sizeof card.authority));
    Fill(card, identity, (at292.empty() ? at564 : at292).c_str());
  } else {
    m_initial.idNumber = GbkFieldToUtf8(card.cardNo);
    m_initial.sex = 0;
  }
}

CCardUserLoginModel::CCardUserLoginModel(const USERACCOUNT& account, DWORD systemMode)
    : m_mode(Mode::Account), m_systemMode(systemMode), m_account(account) {
  // The length is bounded by the field's size, since a full field may have no terminating zero.
  const std::string note(account.note, strnlen(account.note, sizeof account.note));
  Fill(account, true, note.c_str());
}

std::string CCardUserLoginModel::Check(const CardLoginFields& f) const {
  if (f.cardKind.empty())
    return "请输入或选择证件类型！";
  // The word is compared as signed, so a value with the top bit set also counts as not above 0 and
  // gets the full checks. Card kind, ID length and photo name are checked in every mode.
  if (static_cast<int>(m_systemMode) <= 0) {
    if (f.idNumber.empty())
      return "请输入证件号！";
    if (f.logonName.empty())
      return "请输入用户名！";
    if (f.cardNo.empty())
      return "请输入刷卡号！";
    if (f.trueName.empty())
      return "请输入姓名！";
    if (f.year == 0 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31)
      return "请输入正确的出生日期！";
  }
  // Counted on the GBK form, as the record stores it: 19 passes, 20 is refused.
  if (GbkLength(f.idNumber) > kIdNumberLimit)
    return "证件号不能超过19个字符！";
  if (!f.photoFile.empty()) {
    std::string problem;
    // Nothing is written here; the path is built only to learn whether the logon name can serve as
    // a file name, before a request goes out.
    if (PhotoPathFor("Pic", f.logonName, &problem).empty())
      return problem;
  }
  return std::string();
}

std::string CCardUserLoginModel::StorePhoto(const std::string& source, const std::string& folder,
                                            const std::string& logonName) {
  std::string problem;
  const std::string target = PhotoPathFor(folder, logonName, &problem);
  if (target.empty())
    return problem;
  namespace fs = std::filesystem;
  // The error code keeps both calls from throwing on file system errors. A folder that could not
  // be created shows up as a failed copy.
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec))
    return "照片保存失败";
  return std::string();
}

CCardUserLoginModel::Outcome CCardUserLoginModel::Commit(const CardLoginFields& f, const CardLoginServices& s) {
  Outcome out;
  out.message = Check(f);
  if (!out.message.empty())
    return out;
  auto photo = [&f, &s]() -> std::string {
    if (f.photoFile.empty())
      return std::string();
    return StorePhoto(f.photoFile, s.picFolder, f.logonName);
  };
  if (m_mode == Mode::Account) {
    USERACCOUNT rec = m_account;
    Write(rec, f);
    CopyToGbkField(rec.note, f.authority);
    // A missing service counts as a failure. The kept account is replaced only after success, so a
    // retry starts from the unchanged record.
    if (!s.modify || s.modify(rec) != 0) {
      out.message = "修改用户失败";
      return out;
    }
    m_account = rec;
    out.message = photo();
    out.close = true;
    return out;
  }
  CARDUSER card = m_card;
  Write(card, f);
  CopyToGbkField(card.authority, f.authority);
  if (s.registration) {
    card.terminalId = s.registration->terminalId;
    card.terminalType = s.registration->terminalType;
    card.terminalWord = s.registration->terminalWord;
  }
  // Above system mode 0 a swipe without a true name is sent without the logon name, even if one
  // was typed.
  if (static_cast<int>(m_systemMode) > 0 && f.trueName.empty())
    std::memset(card.logonName, 0, sizeof card.logonName);
  // The kept card may carry the machine of an earlier attempt, so the id is cleared before the
  // text is looked up. An unknown machine ends the attempt before the photo and the swipe.
  card.machineId = 0;
  if (!f.machineText.empty()) {
    const int id = s.findMachine ? s.findMachine(f.machineText) : 0;
    if (id == 0) {
      out.message = "该机器不存在";
      return out;
    }
    card.machineId = id;
  }
  // The photo goes in before the swipe: the terminal and the desk show it.
  const std::string photoProblem = photo();
  const DWORD status = s.swipe ? s.swipe(card) : 0x1000001;
  // The record is kept after a refusal too, with whatever the reply put into it, and the next
  // attempt starts from it.
  m_card = card;
  // Only an answered request with status 0 is a success; a refusal is never
  // shown as an opened account.
  const BOOL ok = status == 0;
  out.message = SwipeLoginMessage(ok, card.result, GbkFieldToUtf8(card.message), s.swipeOption);
  if (ok)
    out.close = true;
  // A photo problem is added below the swipe's own text and does not keep the dialog open.
  if (!photoProblem.empty())
    out.message = out.message.empty() ? photoProblem : out.message + "\n" + photoProblem;
  return out;
}
