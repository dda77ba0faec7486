#pragma once
// The violations of one user as the violation dialog shows them: loaded from
// the server, added with the moment they are entered, deleted one record at a
// time (two records of the same second are two rows, and deleting one leaves
// the other), and the offer to disable the user, which needs the right to
// disable accounts and changes only the status bits it owns.

#include "console/users/UsersRecords.h"

#include <ctime>
#include <string>
#include <vector>

class CRookUser;

class CViolationModel {
 public:
  CViolationModel(CRookUser* pUser, const USERACCOUNT& user);

  // 0x230201; the list stays empty without a reply.
  void Load();
  const std::vector<VIOLATIONREC>& Records() const { return m_records; }
  // "当前用户：%s\t真实姓名:%s".
  std::string Label() const;
  // The local time as "%Y-%m-%d  %H:%M".
  static std::string TimeText(std::int32_t time);

  // An empty text sends nothing. TRUE when stored (the record appended);
  // otherwise *message is the refusal's text (empty without a reply).
  bool Add(const std::string& text, std::time_t now, std::string* message);
  // Deletes the record at `index` alone. TRUE when deleted.
  bool Delete(std::size_t index, std::string* message);
  // "该用户已违纪%d次，要禁止该用户上机吗?" with the rows now listed.
  std::string Question() const;
  // The user locally disabled (right 259/7). TRUE when done; *message else.
  bool DisableUser(std::string* message);

 private:
  CRookUser* m_pUser;
  USERACCOUNT m_user;
  std::vector<VIOLATIONREC> m_records;
};
