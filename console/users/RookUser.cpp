/*
 * Keeps a local cache of user accounts, classes and teaching groups, and changes them by sending
 * fixed-size records to a server. An operation fills a record, passes it to Send, reads the status
 * of the reply and, where the cache holds the data concerned, brings it in line. Accounts sit in
 * one vector; an index by id gives the position, and three text indexes give the id. Users are
 * loaded class by class and the class is then marked as loaded, which the tree and list builders
 * rely on. Pointers handed out by the finders point into these vectors, so they must not be kept
 * across a call that loads, caches or removes.
 */
#include "console/users/RookUser.h"

#include "COMMON/KelError.h"
#include "COMMON/net/NetRecords.h"
#include "console/core/CommandRules.h"
#include "console/core/PasswordDigest.h"
#include "console/users/FeeManager.h"
#include "console/users/PhotoFile.h"
#include "console/users/UsersText.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Static, so one value serves all instances; it applies when a caller of Send passes no timeout or
// zero.
DWORD CRookUser::s_timeoutMs = kUserReplyMs;

namespace {

// The array length comes from the type, so a record field is converted without a separate size
// that could drift from the struct.
template <std::size_t N>
std::string Field(const char (&f)[N]) {
  return GbkFieldToUtf8(f);
}

// The key of the name indexes: the GBK bytes with ASCII folded to lower case.
template <std::size_t N>
std::string KeyOf(const char (&f)[N]) {
  std::size_t n = 0;
  // Stops at N as well as at a zero byte: a field filled to its last byte has no terminator.
  while (n < N && f[n])
    ++n;
  return GbkToLowerAscii(std::string_view(f, n));
}
// Text from the screen is UTF-8. It must pass through the same GBK conversion and folding as
// KeyOf, or it would not match the keys made from records.
std::string KeyOfText(const std::string& utf8) {
  return GbkToLowerAscii(Utf8ToGbk(utf8));
}

// A change record marks a number to be left alone with UNSET_INT, so the test is against that
// marker and not against zero.
bool GivenInt(std::int32_t v) {
  return v != UNSET_INT;
}
// Amounts, minutes and the like carry a marker of their own. Merged must use the test that belongs
// to the field, or a marker would be stored as a value.
bool GivenLimit(std::int32_t v) {
  return v != UNSET_LIMIT;
}
// The first byte alone tells whether the text is given. The whole array is copied, bytes behind
// the terminator included, and those count in the byte-wise comparison in ModifyUser.
template <std::size_t N>
void MergeText(char (&to)[N], const char (&from)[N]) {
  if (from[0] != UNSET_TEXT)
    std::memcpy(to, from, N);
}

std::string AdminName() {
  return GetFrameHost()->GetAdminText();
}

}  // namespace

// Either callable may be empty; Send and RecoverLink test them before the call.
CRookUser::CRookUser(CSockWorker* pSock)
    : m_pSock(pSock), m_exchange(SockExchange(pSock)), m_recover(HostLinkRecovery()) {}
CRookUser::~CRookUser() = default;

// The one way to the server for this class. Without an exchange callable the caller gets a default
// reply.
UserReply CRookUser::Send(DWORD code, const void* body, DWORD length, DWORD timeoutMs) {
  if (!m_exchange)
    return {};
  const DWORD ms = timeoutMs ? timeoutMs : s_timeoutMs;
  // A request is repeated only for the not-connected error. A lost reply is not retried here,
  // because sending an amount change twice could book it twice; the write methods look into that
  // case themselves.
  UserReply r = m_exchange(code, body, length, ms);
  // Nothing went out: the link is brought back first, and then the request is
  // sent for the first time.
  if (!r.ok && r.error == NETERR_NOT_CONNECTED && RecoverLink())
    r = m_exchange(code, body, length, ms);
  // An answer proves that the link works, so a later break may try recovery again.
  if (r.ok)
    m_recoveryFailed = false;
  return r;
}

// After one failed recovery no other is tried until a request has been answered. Otherwise a loop
// over many users would go through a recovery attempt for each of them.
BOOL CRookUser::RecoverLink() {
  if (m_recoveryFailed || !m_recover)
    return FALSE;
  if (m_recover())
    return TRUE;
  m_recoveryFailed = true;
  return FALSE;
}

// ---- cache ----

void CRookUser::CacheUser(const USERACCOUNT& rec) {
  // Replaces the record when the id is known and appends it otherwise, so an id occurs once in
  // m_users.
  auto it = m_byId.find(rec.id);
  if (it != m_byId.end()) {
    // The old keys are computed from the old record, so they must go before it is overwritten.
    // Otherwise a renamed user would still be found under the former name.
    const USERACCOUNT& old = m_users[it->second];
    m_byLogon.erase(KeyOf(old.logonName));
    m_byCard.erase(KeyOf(old.cardNo));
    m_byIdNo.erase(KeyOf(old.idNumber));
    m_users[it->second] = rec;
  } else {
    // The size before push_back is the position the new record is about to get; the two lines
    // cannot change places.
    m_byId[rec.id] = m_users.size();
    m_users.push_back(rec);
  }
  // Empty fields are not indexed, since all users without a card, say, would share one empty key.
  // When two records carry the same text, the one cached last owns the key.
  if (rec.logonName[0])
    m_byLogon[KeyOf(rec.logonName)] = rec.id;
  if (rec.cardNo[0])
    m_byCard[KeyOf(rec.cardNo)] = rec.id;
  if (rec.idNumber[0])
    m_byIdNo[KeyOf(rec.idNumber)] = rec.id;
}

// Needed after a removal, because m_byId holds positions. The text indexes hold ids, which do not
// shift, but rebuilding them drops the keys of the removed users.
void CRookUser::Reindex() {
  m_byId.clear();
  m_byLogon.clear();
  m_byCard.clear();
  m_byIdNo.clear();
  m_byId.reserve(m_users.size());
  for (std::size_t i = 0; i < m_users.size(); ++i) {
    const USERACCOUNT& u = m_users[i];
    m_byId[u.id] = i;
    if (u.logonName[0])
      m_byLogon[KeyOf(u.logonName)] = u.id;
    if (u.cardNo[0])
      m_byCard[KeyOf(u.cardNo)] = u.id;
    if (u.idNumber[0])
      m_byIdNo[KeyOf(u.idNumber)] = u.id;
  }
}

// Later records move down one place: with users at 0, 1 and 2, removing the one at 1 puts the last
// at 1. Pointers from FindUser or UsersOfClass are invalid afterwards.
void CRookUser::RemoveUser(int id) {
  auto it = m_byId.find(id);
  if (it == m_byId.end())
    return;
  m_users.erase(m_users.begin() + static_cast<std::ptrdiff_t>(it->second));
  Reindex();
}

// One pass and one Reindex for the whole class. The loaded mark is not touched; the caller sets or
// drops it.
void CRookUser::RemoveClassUsers(int classId) {
  m_users.erase(
      std::remove_if(m_users.begin(), m_users.end(), [classId](const USERACCOUNT& u) { return u.classId == classId; }),
      m_users.end());
  Reindex();
}

// Matches by id whatever the type. The loaded mark goes too, so a class that later appears with
// this id is read afresh. Cached users of the class are not removed here.
void CRookUser::RemoveClass(int id) {
  m_classes.erase(std::remove_if(m_classes.begin(), m_classes.end(), [id](const USERCLASS& c) { return c.id == id; }),
                  m_classes.end());
  m_loadedClasses.erase(id);
}

// Teachers, teaching groups and the selected node keep their values. The users are cleared first,
// so Reindex leaves empty indexes.
void CRookUser::Reset() {
  m_users.clear();
  Reindex();
  m_classes.clear();
  m_notes.clear();
  m_loadedClasses.clear();
  m_hasShown = false;
}

// ---- loading ----

int CRookUser::Load() {
  // Both calls are made before the results are combined, so a failed class list does not keep the
  // teachers from being read.
  const int classes = LoadClasses();
  const int teachers = LoadTeachers();
  return classes && teachers;
}

int CRookUser::LoadClasses() {
  const UserReply r = Send(REQ_LIST_CLASSES, nullptr, 0);
  // The copy below takes r.data.size() bytes into r.status rows and so depends on IsListOf having
  // matched the two. Returning here leaves the former list in place.
  if (!IsListOf(r, sizeof(USERCLASS)))
    return 0;
  std::vector<USERCLASS> classes(r.status);
  // An empty vector may give a null data pointer, which memcpy must not be handed even for zero
  // bytes.
  if (!classes.empty())
    std::memcpy(classes.data(), r.data.data(), r.data.size());
  m_classes = std::move(classes);
  return 1;
}

// Teachers go into a list of their own and not through CacheUser, so FindUser does not find them
// by this call.
int CRookUser::LoadTeachers() {
  USERQUERY q{};
  q.mode = 5;
  q.argument = 512;
  const UserReply r = Send(REQ_QUERY_USERS, &q, sizeof q);
  if (!IsListOf(r, sizeof(USERACCOUNT)))
    return 0;
  std::vector<USERACCOUNT> teachers(r.status);
  if (!teachers.empty())
    std::memcpy(teachers.data(), r.data.data(), r.data.size());
  m_teachers = std::move(teachers);
  return 1;
}

int CRookUser::LoadClassUsers(int classId) {
  USERQUERY q{};
  q.mode = 0;
  q.argument = classId;
  const UserReply r = Send(REQ_QUERY_USERS, &q, sizeof q);
  if (!IsListOf(r, sizeof(USERACCOUNT)))
    return 0;
  // The old rows are dropped only after a good reply, so a failed reload keeps them. Dropping them
  // at all makes users who have left the class on the server disappear.
  RemoveClassUsers(classId);
  const std::size_t n = r.status;
  m_users.reserve(m_users.size() + n);
  for (std::size_t i = 0; i < n; ++i) {
    USERACCOUNT u;
    // The reply is a plain byte buffer, so a row is copied out instead of being read through a
    // cast pointer that might be misaligned.
    std::memcpy(&u, r.data.data() + i * sizeof u, sizeof u);
    // CacheUser replaces by id, so a user still cached under another class moves here and is not
    // doubled.
    CacheUser(u);
  }
  // Set for an empty list as well, so a class without users is not asked for again and again.
  m_loadedClasses.insert(classId);
  return 1;
}

// A class already loaded costs no request and is not refreshed; LoadClassUsers does that.
int CRookUser::EnsureClassLoaded(int classId) {
  return IsClassLoaded(classId) ? 1 : LoadClassUsers(classId);
}

int CRookUser::LoadTeachGroups(int termKey) {
  BYTE body[76] = {};
  // The term key goes little-endian to offset 4 of the 76-byte body; the other bytes stay zero.
  WriteLe32(body + 4, static_cast<std::uint32_t>(termKey));
  const UserReply r = Send(REQ_LIST_TEACH, body, sizeof body);
  if (!IsListOf(r, sizeof(TEACHGROUP)))
    return 0;
  m_teachGroups.assign(r.status, TEACHGROUP{});
  if (r.status)
    std::memcpy(m_teachGroups.data(), r.data.data(), r.data.size());
  // Changed together with the list, so after a failure the old groups still go with the old term.
  m_teachTerm = termKey;
  return 1;
}

// Appends to out without clearing it. On failure out keeps what it had.
int CRookUser::LoadCourseMembers(int classId, std::vector<CLASSMEMBER>* out) {
  const std::int32_t id = classId;
  const UserReply r = Send(REQ_COURSE_MEMBERS, &id, sizeof id);
  if (!IsListOf(r, sizeof(CLASSMEMBER)))
    return 0;
  for (std::size_t i = 0; i < r.status; ++i) {
    CLASSMEMBER m;
    std::memcpy(&m, r.data.data() + i * sizeof m, sizeof m);
    out->push_back(m);
  }
  return 1;
}

int CRookUser::CountClassUsers(int classId) {
  // The type is given as well as the id, so a group with this id does not count as the class. An
  // unknown class counts as zero.
  const USERCLASS* c = FindClass(classId, USERCLASS_CLASS);
  if (!c)
    return 0;
  if (!(c->kind & CLASSKIND_COURSE)) {
    // The result is not tested: after a failed load the count covers what happens to be cached.
    EnsureClassLoaded(classId);
    return static_cast<int>(UsersOfClass(classId).size());
  }
  // The members of a course class: a student member counts once, a member
  // class with its users; a student who is a member both ways is one person.
  std::vector<CLASSMEMBER> members;
  // Say student 7 is a member alone and class 3, with users 7 and 8, is a member too: the set ends
  // as 7 and 8, and the count is 2.
  LoadCourseMembers(classId, &members);
  std::set<int> users;
  for (const CLASSMEMBER& m : members) {
    if (m.kind == 1) {
      users.insert(m.id);
      continue;
    }
    // The class is loaded before its users are fetched, as loading may move the records the
    // pointers refer to.
    EnsureClassLoaded(m.id);
    for (const USERACCOUNT* u : UsersOfClass(m.id))
      users.insert(u->id);
  }
  return static_cast<int>(users.size());
}

// ---- finders ----

const USERCLASS* CRookUser::FindClass(int id, int type) const {
  for (const USERCLASS& c : m_classes)
    if (c.id == id && c.type == type)
      return &c;
  return nullptr;
}

const USERCLASS* CRookUser::FindClassByNameInGroup(const std::string& name, int groupId) const {
  // Both sides are compared as folded GBK keys, so names that differ only in ASCII case are equal.
  const std::string key = KeyOfText(name);
  for (const USERCLASS& c : m_classes)
    if (c.type == USERCLASS_CLASS && c.parentId == groupId && KeyOf(c.name) == key)
      return &c;
  return nullptr;
}

const USERCLASS* CRookUser::FindGroupByName(const std::string& name, int kindBits) const {
  // One shared bit between the group's kind and kindBits is enough for a match; with kindBits zero
  // no group matches.
  const std::string key = KeyOfText(name);
  for (const USERCLASS& c : m_classes)
    if (c.type == USERCLASS_GROUP && (c.kind & kindBits) && KeyOf(c.name) == key)
      return &c;
  return nullptr;
}

const USERACCOUNT* CRookUser::FindUser(int id) const {
  auto it = m_byId.find(id);
  return it == m_byId.end() ? nullptr : &m_users[it->second];
}

// Goes from text to id and from id to record. Null means not cached, not that the server has no
// such user; the GetUserBy methods ask the server.
const USERACCOUNT* CRookUser::FindIn(const std::unordered_map<std::string, int>& index, const std::string& key) const {
  if (key.empty())
    return nullptr;
  auto it = index.find(KeyOfText(key));
  return it == index.end() ? nullptr : FindUser(it->second);
}
const USERACCOUNT* CRookUser::FindCachedByLogonName(const std::string& name) const {
  return FindIn(m_byLogon, name);
}
const USERACCOUNT* CRookUser::FindCachedByCardNo(const std::string& cardNo) const {
  return FindIn(m_byCard, cardNo);
}
const USERACCOUNT* CRookUser::FindCachedByIdNumber(const std::string& number) const {
  return FindIn(m_byIdNo, number);
}

const TEACHGROUP* CRookUser::FindTeachGroup(int id) const {
  for (const TEACHGROUP& t : m_teachGroups)
    if (t.id == id)
      return &t;
  return nullptr;
}

// Also true when a single look-up has cached one user of a class that was not loaded, so it does
// not replace IsClassLoaded.
bool CRookUser::HasUsersOfClass(int classId) const {
  return std::any_of(m_users.begin(), m_users.end(), [classId](const USERACCOUNT& u) { return u.classId == classId; });
}

// The id -1 stands for everybody and needs no class record; an unknown class gives an empty text.
std::string CRookUser::ClassNameText(int id, int type) const {
  if (id == -1)
    return "全体用户";
  const USERCLASS* c = FindClass(id, type);
  return c ? Field(c->name) : std::string();
}

// The pointers are good until the next change of the cache. Callers that remove users while
// walking the list must copy the ids first.
std::vector<const USERACCOUNT*> CRookUser::UsersOfClass(int classId) const {
  std::vector<const USERACCOUNT*> out;
  for (const USERACCOUNT& u : m_users)
    if (u.classId == classId)
      out.push_back(&u);
  return out;
}

// ---- look-ups ----

DWORD CRookUser::LookUp(int mode, const std::string& key, USERACCOUNT* out) {
  // An empty key is not sent; the result 0 says that nobody was found.
  if (key.empty())
    return 0;
  USERQUERY q{};
  q.mode = mode;
  CopyToGbkField(q.key, key);
  const UserReply r = Send(REQ_QUERY_USERS, &q, sizeof q);
  if (!r.ok)
    return KELERR_NO_REPLY;
  // A result of 1 promises a full record, so status 1 with data of another size becomes 0x1000002.
  // Other statuses are passed on as they came.
  if (r.status != 1 || r.data.size() != sizeof(USERACCOUNT))
    return r.status == 1 ? 0x1000002 : r.status;
  USERACCOUNT u;
  std::memcpy(&u, r.data.data(), sizeof u);
  // The user is cached even if his class is not loaded, and may therefore be the only cached one
  // of that class.
  CacheUser(u);
  if (out)
    *out = u;
  return 1;
}

// The mode tells the server what to compare: 1 for the logon name, and in the two methods below 2
// for the card number and 6 for the id number. Each hit also refreshes the cache.
DWORD CRookUser::GetUserByLogonName(const std::string& name, USERACCOUNT* out) {
  return LookUp(1, name, out);
}
DWORD CRookUser::GetUserByCardNo(const std::string& cardNo, USERACCOUNT* out) {
  return LookUp(2, cardNo, out);
}
DWORD CRookUser::GetUserByIdNumber(const std::string& number, USERACCOUNT* out) {
  return LookUp(6, number, out);
}

// Appends to out and returns its total size, entries from before the call included. An empty name
// or a failed request thus returns the old size.
int CRookUser::FindUsersByTrueName(const std::string& name, std::vector<USERACCOUNT>* out, bool exact,
                                   int identityMask) {
  if (name.empty())
    return static_cast<int>(out->size());
  USERQUERY q{};
  q.mode = 4;
  CopyToGbkField(q.key, name);
  const UserReply r = Send(REQ_QUERY_USERS, &q, sizeof q);
  if (!IsListOf(r, sizeof(USERACCOUNT)))
    return static_cast<int>(out->size());
  const std::string key = KeyOfText(name);
  for (std::size_t i = 0; i < r.status; ++i) {
    USERACCOUNT u;
    std::memcpy(&u, r.data.data() + i * sizeof u, sizeof u);
    // Cached before the filters, so users left out of the result are still refreshed.
    CacheUser(u);
    if (exact && KeyOf(u.trueName) != key)
      continue;
    // A mask of 0 lets everyone pass. With mask 6 an identity of 4 stays, as they share a bit, and
    // an identity of 1 is dropped.
    if (identityMask && !(u.identity & identityMask))
      continue;
    out->push_back(u);
  }
  return static_cast<int>(out->size());
}

// ---- writes ----

DWORD CRookUser::CreateUser(USERACCOUNT* rec, BOOL digested) {
  // Works on a copy, so the caller's record keeps the password as it was given; digested tells
  // that it is hashed already and must not be hashed again.
  USERACCOUNT sent = *rec;
  if (!digested)
    HashPassword(sent.password);
  const UserReply r = Send(REQ_CREATE_USER, &sent, sizeof sent);
  if (!r.ok) {
    if (!MayHaveReachedServer(r))
      return KELERR_NO_REPLY;
    // Read back: the user is there (in the class asked for) when it was created.
    USERACCOUNT now{};
    const DWORD found = LookUp(1, Field(rec->logonName), &now);
    // The class must match too: a user of that name elsewhere does not show that this request was
    // carried out.
    if (found == 1 && now.classId == rec->classId) {
      rec->id = now.id;
      return 0;
    }
    // A look-up status of 0x100000E is reported like a request that was not carried out. Other
    // results, a namesake in another class included, leave the outcome open.
    return found == 0x100000E ? KELERR_NO_REPLY : kOutcomeUnknown;
  }
  if (r.status != 0)
    return r.status;
  if (r.data.size() != sizeof(USERACCOUNT))
    return 0x1000002;
  USERACCOUNT stored;
  std::memcpy(&stored, r.data.data(), sizeof stored);
  // Only the id goes back to the caller; the other fields of rec stay as passed in.
  rec->id = stored.id;
  // For a class not yet loaded the user arrives with its first load.
  if (IsClassLoaded(stored.classId))
    CacheUser(stored);
  return 0;
}

// Takes a partial record: fields holding their unset marker are left alone, which is why callers
// start from InitUnset.
DWORD CRookUser::ModifyUser(const USERACCOUNT& rec) {
  const UserReply r = Send(REQ_MODIFY_USER, &rec, sizeof rec);
  if (!r.ok) {
    if (!MayHaveReachedServer(r))
      return KELERR_NO_REPLY;
    // Read back: the change is done when the server holds every given field.
    // The user is looked up by the new name, and (a rename that was not done)
    // by the name the cache holds.
    const USERACCOUNT* cached = FindUser(rec.id);
    // The names are copied as text before the first LookUp, because that call may move the cache
    // and leave the cached pointer dangling.
    std::vector<std::string> names;
    if (rec.logonName[0] != UNSET_TEXT && rec.logonName[0])
      names.push_back(Field(rec.logonName));
    if (cached && cached->logonName[0] && (names.empty() || names[0] != Field(cached->logonName)))
      names.push_back(Field(cached->logonName));
    USERACCOUNT now{};
    bool found = false;
    for (const std::string& name : names) {
      // The id is compared as well, since the new name may belong to somebody else.
      if (LookUp(1, name, &now) == 1 && now.id == rec.id) {
        found = true;
        break;
      }
    }
    if (!found)
      return kOutcomeUnknown;
    // Laying the change over the server's record alters nothing if it is already there. Asked for
    // status 3, a server holding 3 gives 0, and one holding 1 gives KELERR_NO_REPLY.
    const USERACCOUNT merged = Merged(now, rec);
    return std::memcmp(&merged, &now, sizeof now) == 0 ? 0 : KELERR_NO_REPLY;
  }
  if (r.status == 0)
    MergeUserChange(rec);
  return r.status;
}

void CRookUser::MergeUserChange(const USERACCOUNT& p) {
  auto it = m_byId.find(p.id);
  if (it == m_byId.end())
    return;
  // Goes through CacheUser and does not write into the record directly, so that the text indexes
  // follow a new name or card.
  CacheUser(Merged(m_users[it->second], p));
}

// Serves both the cache update and the read-back in ModifyUser, so a field added to the record
// must be added here to be seen by either. The id and the password stay those of base.
USERACCOUNT CRookUser::Merged(const USERACCOUNT& base, const USERACCOUNT& p) {
  USERACCOUNT u = base;
  if (GivenInt(p.identity))
    u.identity = p.identity;
  if (GivenInt(p.category))
    u.category = p.category;
  if (GivenInt(p.status))
    u.status = p.status;
  if (GivenLimit(p.balance))
    u.balance = p.balance;
  if (GivenLimit(p.subsidy))
    u.subsidy = p.subsidy;
  if (GivenLimit(p.machineTime))
    u.machineTime = p.machineTime;
  if (GivenInt(p.classId))
    u.classId = p.classId;
  if (GivenInt(p.feeClassId))
    u.feeClassId = p.feeClassId;
  if (GivenInt(p.holidayFeeClassId))
    u.holidayFeeClassId = p.holidayFeeClassId;
  if (GivenLimit(p.unsettled))
    u.unsettled = p.unsettled;
  if (GivenInt(p.closed))
    u.closed = p.closed;
  if (GivenInt(p.diskQuota))
    u.diskQuota = p.diskQuota;
  MergeText(u.cardKind, p.cardKind);
  MergeText(u.logonName, p.logonName);
  MergeText(u.cardNo, p.cardNo);
  MergeText(u.trueName, p.trueName);
  MergeText(u.idNumber, p.idNumber);
  MergeText(u.address, p.address);
  MergeText(u.guardian, p.guardian);
  MergeText(u.note, p.note);
  MergeText(u.disabledMachines, p.disabledMachines);
  return u;
}

void CRookUser::ApplyAccountChange(const ACCOUNTCHANGE& c) {
  auto it = m_byId.find(c.userId);
  if (it == m_byId.end())
    return;
  USERACCOUNT& u = m_users[it->second];
  // Bit 0x2000 is tested first, then 0x8000, and the balance is the rest; flags 0xA000 change the
  // machine time. ChangedField makes the same choice and must be kept in step.
  std::int32_t& field = (c.flags & 0x2000) ? u.machineTime : (c.flags & 0x8000) ? u.subsidy : u.balance;
  // Added in 64 bits and then clamped, since a 32-bit sum could overflow: 2147483600 plus 100 is
  // stored as 2147483647.
  const std::int64_t v = static_cast<std::int64_t>(field) + c.amount;
  field = static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

DWORD CRookUser::AddUserToOtherClass(int userId, int classId, int value) {
  USERCLASSOP body{};
  body.id = userId;
  body.classId = classId;
  body.word = value;
  return StatusOf(Send(REQ_ADD_TO_CLASS, &body, sizeof body));
}

DWORD CRookUser::ChangeStatusBits(const std::string& logonName, std::int32_t clear, std::int32_t set) {
  // The status is read from the server first, so bits changed elsewhere since the user was cached
  // are not undone.
  USERACCOUNT fresh;
  const DWORD found = GetUserByLogonName(logonName, &fresh);
  // A found value of 0, as for an empty name, is turned into an error, because 0 from this method
  // means success.
  if (found != 1)
    return found == 0 ? 0x1000002 : found;
  USERACCOUNT rec{};
  USERACCOUNT::InitUnset(rec);
  rec.id = fresh.id;
  // Clearing comes before setting, so a bit in both masks ends up set. Status 5 with clear 4 and
  // set 2 becomes 1, then 3.
  rec.status = (fresh.status & ~clear) | set;
  return ModifyUser(rec);
}

DWORD CRookUser::ChangeCard(int userId, const std::string& newName, std::string* photoProblem) {
  photoProblem->clear();
  const USERACCOUNT* u = FindUser(userId);
  // Must be read before ModifyUser, which puts the new name into the cached record. For a user not
  // cached it stays empty and no photo is carried over.
  const std::string oldName = u ? Field(u->logonName) : std::string();
  USERACCOUNT rec{};
  USERACCOUNT::InitUnset(rec);
  rec.id = userId;
  CopyToGbkField(rec.logonName, newName);
  CopyToGbkField(rec.cardNo, newName);
  // The new text becomes logon name and card number in one request. Trouble with the photo is told
  // through photoProblem and does not change the status returned.
  const DWORD status = ModifyUser(rec);
  if (status == 0 && !oldName.empty())
    CarryPhotoOver(PhotoFolder(), oldName, Field(rec.logonName), photoProblem);
  return status;
}

// Replaces the content of out on success and leaves it alone on failure. The records are not
// cached.
int CRookUser::LoadViolations(int userId, std::vector<VIOLATIONREC>* out) {
  const std::int32_t id = userId;
  const UserReply r = Send(REQ_LIST_VIOLATIONS, &id, sizeof id);
  if (!IsListOf(r, sizeof(VIOLATIONREC)))
    return 0;
  out->resize(r.status);
  if (r.status)
    std::memcpy(out->data(), r.data.data(), r.data.size());
  return 1;
}

DWORD CRookUser::AddViolation(const VIOLATIONREC& rec) {
  return StatusOf(Send(REQ_ADD_VIOLATION, &rec, sizeof rec));
}

DWORD CRookUser::DeleteViolation(const VIOLATIONREC& rec) {
  return StatusOf(Send(REQ_DELETE_VIOLATION, &rec, sizeof rec));
}

DWORD CRookUser::CreateClass(USERCLASS* rec) {
  const UserReply r = Send(REQ_CREATE_CLASS, rec, sizeof *rec);
  if (!r.ok)
    return KELERR_NO_REPLY;
  if (r.status != 0)
    return r.status;
  if (r.data.size() != sizeof(USERCLASS))
    return 0x1000002;
  // The caller's record is overwritten with the one stored by the server, which brings the id.
  std::memcpy(rec, r.data.data(), sizeof *rec);
  // Removed before being added, so the id stands in the list once and has no loaded mark from
  // earlier.
  RemoveClass(rec->id);
  m_classes.push_back(*rec);
  return 0;
}

DWORD CRookUser::ModifyClass(const USERCLASS& rec) {
  const DWORD status = StatusOf(Send(REQ_MODIFY_CLASS, &rec, sizeof rec));
  // The cached row is replaced whole: unlike a user change, a class record has no unset markers
  // here, so rec must be complete.
  if (status == 0)
    for (USERCLASS& c : m_classes)
      if (c.id == rec.id && c.type == rec.type)
        c = rec;
  return status;
}

void CRookUser::EndImport() {
  Send(REQ_END_IMPORT, nullptr, 0);
}

DWORD CRookUser::SaveTeachGroup(TEACHGROUP* rec) {
  // Noted before the reply is copied over rec, after which the id no longer tells whether this was
  // a new group.
  const bool create = rec->id == 0;
  const UserReply r = Send(REQ_SAVE_TEACH, rec, sizeof *rec);
  DWORD status = StatusOf(r);
  // A new group gets its id from the returned record, so a reply without it is an error. A changed
  // group needs only the status.
  if (status == 0 && create && r.data.size() != sizeof *rec)
    status = 0x1000002;
  if (status != 0)
    return status;
  if (create)
    std::memcpy(rec, r.data.data(), sizeof *rec);
  for (TEACHGROUP& g : m_teachGroups)
    if (g.id == rec->id) {
      g = *rec;
      return 0;
    }
  m_teachGroups.push_back(*rec);
  return 0;
}

DWORD CRookUser::DeleteTeachGroup(int id) {
  TEACHGROUP rec{};
  rec.id = id;
  const DWORD status = StatusOf(Send(REQ_DELETE_TEACH, &rec, sizeof rec));
  if (status == 0)
    m_teachGroups.erase(
        std::remove_if(m_teachGroups.begin(), m_teachGroups.end(), [id](const TEACHGROUP& g) { return g.id == id; }),
        m_teachGroups.end());
  return status;
}

// A failed member does not stop the rest. The wait box is taken down while the message is up, and
// the result counts those who joined.
int CRookUser::AddCourseMembers(int courseClassId, int memberKind, const std::vector<int>& ids, IUserUi& ui) {
  int joined = 0;
  ui.ShowWait("处理中...");
  for (int id : ids) {
    const DWORD status = AddUserToOtherClass(id, courseClassId, memberKind);
    if (status == 0) {
      ++joined;
      continue;
    }
    ui.HideWait();
    ui.Message(memberKind == 2 ? std::string("加入班级失败")
                               : "该用户信息" + std::string(GetErrorText(static_cast<LONG>(status))));
    ui.ShowWait("处理中...");
  }
  ui.HideWait();
  return joined;
}

DWORD CRookUser::SetPasswordRequest(int userId, const std::string& password) {
  PASSWORDBODY body{};
  body.userId = userId;
  CopyToGbkField(body.digest, password);
  // The password is placed in the digest field and hashed there, before the record is sent.
  HashPassword(body.digest);
  CopyToGbkField(body.admin, AdminName());
  return StatusOf(Send(REQ_SET_PASSWORD, &body, sizeof body));
}

// ---- deletes, moves, closes ----

std::vector<int> CRookUser::DeleteUsers(const std::vector<SelectedRow>& rows, int mode, IUserUi& ui) {
  std::vector<int> deleted;
  ui.ShowWait("处理中...");
  for (const SelectedRow& row : rows) {
    USERCLASSOP body{};
    if (mode == 1) {
      // Rows of a course class hold kind plus 4 times id, as CourseMemberRows packs them: 101
      // gives id 25 and kind 1. In other modes the value is the plain user id.
      body.id = static_cast<std::int32_t>(row.itemData / 4);
      body.word = static_cast<std::int32_t>(row.itemData % 4);
    } else {
      body.id = static_cast<std::int32_t>(row.itemData);
      const USERACCOUNT* u = FindUser(body.id);
      body.word = u ? u->closed : 0;
    }
    body.classId = m_classId;
    CopyToGbkField(body.admin, AdminName());
    ui.ShowWait(FormatOne("正在删除用户%s", row.text));
    const DWORD status = StatusOf(Send(REQ_DELETE_USER, &body, sizeof body));
    if (status != 0) {
      ui.Message(GetErrorText(static_cast<LONG>(status)));
      continue;
    }
    // In mode 0 the account itself is gone. For a student member he leaves the cache only if the
    // current class is his own, as otherwise just the membership ended.
    if (mode == 0 || body.word == 1) {
      const USERACCOUNT* u = FindUser(body.id);
      if (mode == 0 || (u && u->classId == m_classId))
        RemoveUser(body.id);
    }
    // Ids of the rows that succeeded; in mode 1 one may be the id of a member class.
    deleted.push_back(body.id);
  }
  ui.HideWait();
  return deleted;
}

BOOL CRookUser::DeleteClassWithUsers(int classId, IUserUi& ui) {
  // Without the list of users the class could not be emptied, so nothing is deleted.
  if (!EnsureClassLoaded(classId)) {
    ui.Message("删除用户时出错，本操作失败！");
    return FALSE;
  }
  bool failed = false;
  // Collected and removed after the loop: RemoveUser shifts the records that the pointers being
  // walked refer to.
  std::vector<int> gone;
  for (const USERACCOUNT* u : UsersOfClass(classId)) {
    USERCLASSOP body{};
    body.id = u->id;
    body.classId = classId;
    body.word = u->closed;
    CopyToGbkField(body.admin, AdminName());
    ui.ShowWait(FormatOne("正在删除用户%s", Field(u->logonName)));
    if (StatusOf(Send(REQ_DELETE_USER, &body, sizeof body)) == 0)
      gone.push_back(u->id);
    else
      failed = true;
  }
  for (int id : gone)
    RemoveUser(id);
  // One remaining user keeps the class. Those deleted before the failure stay deleted, on the
  // server and in the cache.
  if (failed) {
    ui.Message("删除用户时出错，本操作失败！");
    return FALSE;
  }
  DELETEBODY body{};
  body.id = classId;
  CopyToGbkField(body.admin, AdminName());
  const DWORD status = StatusOf(Send(REQ_DELETE_CLASS, &body, sizeof body));
  if (status != 0) {
    ui.Message(GetErrorText(static_cast<LONG>(status)));
    return FALSE;
  }
  RemoveClass(classId);
  return TRUE;
}

BOOL CRookUser::DeleteClassGroupWithClasses(int groupId, IUserUi& ui) {
  // The ids are gathered first because DeleteClassWithUsers erases from m_classes, which must not
  // happen while it is being walked.
  std::vector<int> classes;
  for (const USERCLASS& c : m_classes)
    if (c.type == USERCLASS_CLASS && c.parentId == groupId)
      classes.push_back(c.id);
  for (int id : classes) {
    // Stops at the first class that fails; the classes before it are already gone.
    if (!DeleteClassWithUsers(id, ui)) {
      ui.Message("删除班级和用户时出错，本操作失败！");
      return FALSE;
    }
  }
  DELETEBODY body{};
  body.id = groupId;
  CopyToGbkField(body.admin, AdminName());
  const DWORD status = StatusOf(Send(REQ_DELETE_CLASS, &body, sizeof body));
  if (status != 0) {
    ui.Message(GetErrorText(static_cast<LONG>(status)));
    return FALSE;
  }
  RemoveClass(groupId);
  return TRUE;
}

DWORD CRookUser::DeleteEmptyGroup(int groupId) {
  // Judged from the cached class list, so a group known to hold classes is refused without a
  // request.
  for (const USERCLASS& c : m_classes)
    if (c.type == USERCLASS_CLASS && c.parentId == groupId)
      return 0x1000009;
  DELETEBODY body{};
  body.id = groupId;
  CopyToGbkField(body.admin, AdminName());
  const DWORD status = StatusOf(Send(REQ_DELETE_CLASS, &body, sizeof body));
  if (status == 0)
    RemoveClass(groupId);
  return status;
}

int CRookUser::MoveUsers(const std::vector<int>& ids, int fromClass, int toClass, IUserUi& ui) {
  if (toClass == fromClass) {
    ui.Message("所选用户已属于此班级");
    return 0;
  }
  int moved = 0;
  ui.ShowWait("处理中.");
  for (int id : ids) {
    const USERACCOUNT* u = FindUser(id);
    // Unknown and closed accounts are passed over without a message and do not count as moved.
    if (!u || u->closed)
      continue;
    USERCLASSOP body{};
    body.id = id;
    body.classId = fromClass;
    body.word = toClass;
    CopyToGbkField(body.admin, AdminName());
    ui.ShowWait(FormatOne("正在处理帐户%s", Field(u->logonName)));
    const DWORD status = StatusOf(Send(REQ_MOVE_USER, &body, sizeof body));
    if (status != 0) {
      ui.Message(GetErrorText(static_cast<LONG>(status)));
      continue;
    }
    // A copy is changed, not the cached record, so CacheUser can still compare and replace the old
    // one.
    USERACCOUNT changed = *u;
    changed.classId = toClass;
    // Shown in the new class only once that class is loaded whole.
    if (IsClassLoaded(toClass))
      CacheUser(changed);
    else
      RemoveUser(id);
    ++moved;
  }
  ui.HideWait();
  return moved;
}

DWORD CRookUser::ClearMachineTime(int id, int type) {
  CLEARTIMEBODY body{};
  body.id = id;
  body.type = type;
  body.type2 = type;
  // Type 0 addresses no single class, so the name stays empty.
  if (type)
    CopyToGbkField(body.name, ClassNameText(id, type));
  const DWORD status = StatusOf(Send(REQ_CLEAR_TIME, &body, sizeof body));
  if (status == 0) {
    if (type == USERCLASS_CLASS) {
      // The class is read again instead of being set to zero here, so the cache shows what the
      // server holds.
      LoadClassUsers(id);
    } else {
      m_users.clear();
      // Must go together with the users: a class still marked as loaded would look empty and not
      // be read again.
      m_loadedClasses.clear();
      Reindex();
    }
  }
  return status;
}

// Gathers all that the list of closed accounts needs, as the user record is removed after the
// close. Class and group names stay empty if the class is not known.
CLOSINGNOTE CRookUser::NoteOf(const USERACCOUNT& u) const {
  CLOSINGNOTE n{};
  if (const USERCLASS* c = FindClass(u.classId, USERCLASS_CLASS)) {
    CopyToGbkField(n.className, Field(c->name));
    if (const USERCLASS* g = FindClass(c->parentId, USERCLASS_GROUP))
      CopyToGbkField(n.groupName, Field(g->name));
  }
  std::memcpy(n.logonName, u.logonName, sizeof n.logonName);
  std::memcpy(n.trueName, u.trueName, sizeof n.trueName);
  std::memcpy(n.cardNo, u.cardNo, sizeof n.cardNo);
  n.balance = u.balance;
  n.minutes = u.machineTime;
  return n;
}

std::vector<UserFailure> CRookUser::CloseAccounts(const std::vector<int>& ids, int classId) {
  // Each call starts a new list, so the notes cover the last batch only.
  m_notes.clear();
  std::vector<UserFailure> failures;
  for (int id : ids) {
    const USERACCOUNT* u = FindUser(id);
    if (!u || u->closed)
      continue;
    // Taken before the request, with the balance and minutes held until then, but kept only if the
    // close succeeds.
    const CLOSINGNOTE note = NoteOf(*u);
    USERCLASSOP body{};
    body.id = id;
    body.classId = classId;
    CopyToGbkField(body.admin, AdminName());
    const DWORD status = StatusOf(Send(REQ_CLOSE_ACCOUNT, &body, sizeof body));
    if (status != 0) {
      // The account stays cached after a failure, so u is still valid for its name.
      failures.push_back({Field(u->logonName), status});
      continue;
    }
    m_notes.push_back(note);
    RemoveUser(id);
  }
  return failures;
}

BOOL CRookUser::DeleteClassAccounts(int classId, std::vector<UserFailure>* failures) {
  if (!EnsureClassLoaded(classId)) {
    failures->push_back({"", KELERR_NO_REPLY});
    // Keeps the notes of an earlier batch from being shown as the result of this one.
    m_notes.clear();
    return FALSE;
  }
  // Ids and not pointers, because CloseAccounts removes users as it goes.
  std::vector<int> ids;
  for (const USERACCOUNT* u : UsersOfClass(classId))
    ids.push_back(u->id);
  *failures = CloseAccounts(ids, classId);
  // A single account that could not be closed keeps the class; the others are closed already and
  // stand in the notes.
  if (!failures->empty())
    return FALSE;
  DELETEBODY body{};
  body.id = classId;
  CopyToGbkField(body.admin, AdminName());
  const DWORD status = StatusOf(Send(REQ_DELETE_CLASS, &body, sizeof body));
  if (status != 0) {
    failures->push_back({ClassNameText(classId, USERCLASS_CLASS), status});
    return FALSE;
  }
  // CloseAccounts skips accounts that were closed before, so these are still cached and are
  // dropped here.
  RemoveClassUsers(classId);
  RemoveClass(classId);
  return TRUE;
}

// ---- money and time ----

namespace {

std::int32_t ChangedField(const USERACCOUNT& u, std::int32_t flags) {
  return (flags & 0x2000) ? u.machineTime : (flags & 0x8000) ? u.subsidy : u.balance;
}

}  // namespace

// Returns the server's status when a reply came. Otherwise the account is read back and compared
// with its earlier amount to tell done, not done and unknown apart.
DWORD CRookUser::PostAccountChange(ACCOUNTCHANGE change, const USERACCOUNT* baseline) {
  CopyToGbkField(change.admin, AdminName());
  // What the account held before, to judge a change whose reply is lost.
  USERACCOUNT before{};
  const USERACCOUNT* known = baseline ? baseline : FindUser(change.userId);
  // Copied, because the LookUp below overwrites the cached record with the new amounts and there
  // would be nothing left to compare with.
  if (known)
    before = *known;
  const UserReply r = Send(REQ_ACCOUNT_CHANGE, &change, sizeof change);
  if (r.ok) {
    if (r.status == 0)
      ApplyAccountChange(change);
    return r.status;
  }
  if (!MayHaveReachedServer(r))
    return KELERR_NO_REPLY;
  USERACCOUNT now{};
  if (!known || LookUp(1, Field(change.logonName), &now) != 1 || now.id != change.userId)
    return kOutcomeUnknown;
  // The read-back is cached as it is: the list shows what the server holds.
  const std::int64_t was = ChangedField(before, change.flags), is = ChangedField(now, change.flags);
  // With 500 before and a change of -200, reading 300 means done, 500 means not done and 450
  // leaves it open. ApplyAccountChange is not called here: the read-back already holds the new
  // amount and would be changed twice.
  if (is == was + change.amount)
    return 0;
  if (is == was)
    return KELERR_NO_REPLY;
  return kOutcomeUnknown;  // changed otherwise meanwhile: cannot tell
}

DWORD CRookUser::PostPersonalTime(PERSONALTIME rec) {
  CopyToGbkField(rec.admin, AdminName());
  const UserReply r = Send(REQ_PERSONAL_TIME, &rec, sizeof rec);
  if (r.ok)
    return r.status;
  // The account record does not show personal time: a lost reply cannot be judged.
  return MayHaveReachedServer(r) ? kOutcomeUnknown : KELERR_NO_REPLY;
}

std::vector<UserFailure> CRookUser::PostChangeToUsers(const std::vector<int>& ids, std::int32_t flags,
                                                      std::int32_t amount) {
  std::vector<UserFailure> failures;
  // A failure is noted and the loop goes on. Ids that are not cached are skipped and not reported.
  for (int id : ids) {
    const USERACCOUNT* u = FindUser(id);
    if (!u)
      continue;
    ACCOUNTCHANGE c{};
    c.amount = amount;
    c.flags = flags;
    c.userId = id;
    std::memcpy(c.logonName, u->logonName, sizeof c.logonName);
    // Copied along with the record, as u may no longer be valid when the failure is reported.
    const std::string name = Field(u->logonName);
    const USERACCOUNT before = *u;  // the cache may move under a read-back
    const DWORD status = PostAccountChange(c, &before);
    if (status != 0)
      failures.push_back({name, status});
  }
  return failures;
}

std::vector<UserFailure> CRookUser::PostPersonalToUsers(const std::vector<int>& ids, const FreeTimeResult& op) {
  std::vector<UserFailure> failures;
  for (int id : ids) {
    const USERACCOUNT* u = FindUser(id);
    if (!u)
      continue;
    PERSONALTIME p{};
    p.flags = op.flags;
    p.kindId = op.kindId;
    p.days = op.days;
    p.minutes = op.minutes;
    p.userId = id;
    std::memcpy(p.logonName, u->logonName, sizeof p.logonName);
    // This call does not touch the cache, so u can still be used below.
    const DWORD status = PostPersonalTime(p);
    if (status != 0)
      failures.push_back({Field(u->logonName), status});
  }
  return failures;
}

DWORD CRookUser::SetDiskQuota(int id, int type, int identity, int megabytes, const std::string& name) {
  DISKQUOTABODY body{};
  body.targetId = id;
  body.targetType = type;
  body.one = 1;
  body.identity = identity;
  body.megabytes = megabytes;
  CopyToGbkField(body.name, name);
  const UserReply r = Send(REQ_DISK_QUOTA, &body, sizeof body);
  if (r.ok)
    return r.status;
  // No reply is no success. A user's quota is read back; a class's or
  // everybody's cannot be.
  if (!MayHaveReachedServer(r))
    return KELERR_NO_REPLY;
  USERACCOUNT now{};
  // The order matters: the look-up is made only for a single user with a name, and the id guards
  // against a namesake.
  if (type != 0 || name.empty() || LookUp(1, name, &now) != 1 || now.id != id)
    return kOutcomeUnknown;
  return now.diskQuota == megabytes ? 0 : KELERR_NO_REPLY;
}

std::string CRookUser::BuildExportText() {
  std::vector<int> classes;
  for (const USERCLASS& c : m_classes)
    if (c.type == USERCLASS_CLASS && (c.kind & CLASSKIND_ADMINISTRATIVE))
      classes.push_back(c.id);
  // Read again even if already loaded, so that the amounts are current. Where a load fails, the
  // rows cached earlier are used.
  for (int id : classes)
    LoadClassUsers(id);
  // The password column stays empty: a stored digest logs on as well as the password.
  std::string text = "班级组,班级,学号,姓名,卡号,密码,余额(分),机时(分钟)\r\n";
  // Goes through the whole cache, so users of other loaded classes appear as well, in cache order.
  for (const USERACCOUNT& u : m_users) {
    if (u.closed)
      continue;
    const USERCLASS* c = FindClass(u.classId, USERCLASS_CLASS);
    const USERCLASS* g = c ? FindClass(c->parentId, USERCLASS_GROUP) : nullptr;
    // Without both a class and a group the first two columns could not be filled, so the user is
    // left out.
    if (!g)
      continue;
    text += CsvField(Field(g->name)) + "," + CsvField(Field(c->name)) + "," + CsvField(Field(u.logonName)) + "," +
            CsvField(Field(u.trueName)) + "," + CsvField(Field(u.cardNo)) + ",," + std::to_string(u.balance) + "," +
            std::to_string(u.machineTime) + "\r\n";
  }
  return text;
}

DWORD CRookUser::Synchronize(int mode, std::string* text) {
  BYTE body[292] = {};
  WriteLe32(body, static_cast<std::uint32_t>(mode));
  // Waits for kSyncReplyMs instead of the default timeout.
  const UserReply r = Send(REQ_SYNC, body, sizeof body, kSyncReplyMs);
  if (!r.ok)
    return KELERR_NO_REPLY;
  if (r.status != 0 && text) {
    text->clear();
    // The text starts at offset 36 of the reply: 50 bytes of data give 14 bytes of text, and 36 or
    // fewer give none.
    if (r.data.size() > 36)
      *text = GbkFieldToUtf8(reinterpret_cast<const char*>(r.data.data()) + 36, r.data.size() - 36);
  }
  // After mode 1 the class list is read again; users already cached stay as they are.
  if (r.status == 0 && mode == 1)
    LoadClasses();
  return r.status;
}

DWORD CRookUser::Reconcile(int day) {
  BYTE body[40] = {};
  WriteLe32(body, static_cast<std::uint32_t>(day));
  WriteLe32(body + 4, static_cast<std::uint32_t>(day));
  // The name takes the 32 bytes from offset 8 and so ends exactly at the end of the 40-byte body.
  CopyToGbkField(reinterpret_cast<char*>(body + 8), 32, AdminName());
  return StatusOf(Send(REQ_RECONCILE, body, sizeof body, kSyncReplyMs));
}

// ---- tree and lists ----

void CRookUser::SetCurrentNode(int kind, DWORD itemData) {
  if (kind == 11 || kind == 12 || kind == 13)
    m_branch = 1;
  else if (kind == 121 || kind == 122 || kind == 123)
    m_branch = 2;
  if (kind == 12 || kind == 122)
    m_groupId = static_cast<int>(itemData);
  if (kind == 13 || kind == 123) {
    m_classId = static_cast<int>(itemData);
    if (const USERCLASS* c = FindClass(m_classId, USERCLASS_CLASS))
      m_groupId = c->parentId;
  }
}

// Hands the record out once: a second call returns false and leaves rec alone until a new one has
// been set.
bool CRookUser::TakeShownUser(USERACCOUNT* rec) {
  if (!m_hasShown)
    return false;
  *rec = m_shown;
  m_hasShown = false;
  return true;
}

bool CRookUser::IsClassVisible(int classId) const {
  // 查看 of the class: per class for an administrator who is given classes.
  return GetFrameHost()->CheckRight(classId, 259, 1) != 0;
}

bool CRookUser::IsGroupVisible(int groupId) const {
  bool hasClasses = false;
  for (const USERCLASS& c : m_classes) {
    if (c.type != USERCLASS_CLASS || c.parentId != groupId)
      continue;
    if (IsClassVisible(c.id))
      return true;
    hasClasses = true;
  }
  // A group none of whose classes he may see is not shown; an empty one is.
  return !hasClasses;
}

std::vector<UserTreeChild> CRookUser::TreeChildren(int kind, DWORD itemData) {
  // Selecting comes first, since the branch it sets decides which groups and which images follow.
  SetCurrentNode(kind, itemData);
  std::vector<UserTreeChild> out;
  const bool course = m_branch == 2;
  if (kind == 11 || kind == 121) {
    // The branch number doubles as a bit mask on the group's kind, so a group having both bits
    // appears in both branches.
    for (const USERCLASS& c : m_classes)
      if (c.type == USERCLASS_GROUP && (c.kind & m_branch) && IsGroupVisible(c.id))
        out.push_back({Field(c.name), course ? 40 : 6, static_cast<DWORD>(c.id)});
  } else if (kind == 12 || kind == 122) {
    for (const USERCLASS& c : m_classes)
      if (c.type == USERCLASS_CLASS && c.parentId == static_cast<int>(itemData) && IsClassVisible(c.id))
        out.push_back({Field(c.name), course ? 41 : 7, static_cast<DWORD>(c.id)});
  }
  return out;
}

UserListFill CRookUser::ClassGroupRows() {
  UserListFill f;
  int groups = 0, classes = 0;
  for (const USERCLASS& c : m_classes) {
    // Groups and classes follow different rules: a group is judged by its classes, a class by the
    // right itself.
    const bool visible = c.type == USERCLASS_GROUP ? IsGroupVisible(c.id) : IsClassVisible(c.id);
    if (!visible)
      continue;
    if (c.type == USERCLASS_GROUP)
      ++groups;
    else if (c.type == USERCLASS_CLASS)
      ++classes;
    // The rows are limited to the current branch while the totals in the caption are not, so the
    // two can differ.
    if (c.type == USERCLASS_GROUP && (c.kind & m_branch))
      f.rows.push_back({{Field(c.name), Field(c.note)}, m_branch == 2 ? 40 : 6, static_cast<DWORD>(c.id)});
  }
  char buf[128];
  std::snprintf(buf, sizeof buf, "帐户管理   班级组总数:%d  班级总数:%d", groups, classes);
  f.caption = buf;
  return f;
}

UserListFill CRookUser::ClassRows(int groupId, const std::string& groupName) {
  UserListFill f;
  for (const USERCLASS& c : m_classes)
    if (c.type == USERCLASS_CLASS && c.parentId == groupId && IsClassVisible(c.id))
      f.rows.push_back(
          {{Field(c.name), Field(c.note)}, (c.kind & CLASSKIND_COURSE) ? 41 : 7, static_cast<DWORD>(c.id)});
  char buf[256];
  // The number is that of the visible classes, as rows are added for these alone.
  std::snprintf(buf, sizeof buf, "当前班级组: %s      班级数:%zu", groupName.c_str(), f.rows.size());
  f.caption = buf;
  return f;
}

// Gives an empty cell when there is no fee manager.
std::string CRookUser::FeeName(int id) const {
  return m_pFee ? m_pFee->FeeClassName(id) : std::string();
}

// The cells must keep the order of UserColumns. Option bit 0x4 puts the unsettled amount in place
// of the balance in the fifth cell.
UserListRow CRookUser::UserRow(const USERACCOUNT& u) const {
  const bool unsettled = (GetFrameHost()->GetAdminOptionWord() & 0x4) != 0;
  const bool off = IsDisabledOrLost(u.status);
  // Two yes-or-no facts choose among four images: closed gives 30 or 29, open gives 27 or 8, the
  // first of each pair for a disabled or lost account.
  const int image = u.closed ? (off ? 30 : 29) : (off ? 27 : 8);
  char quota[32];
  std::snprintf(quota, sizeof quota, "%dM", u.diskQuota);
  return {{Field(u.logonName), Field(u.cardNo), IdentityText(u.identity), CategoryText(u.category),
           FenToYuanText(unsettled ? u.unsettled : u.balance), MinutesText(u.machineTime), FenToYuanText(u.subsidy),
           StatusText(u.status), Field(u.trueName), FeeName(u.feeClassId), FeeName(u.holidayFeeClassId),
           Field(u.disabledMachines), quota},
          image,
          static_cast<DWORD>(u.id)};
}

namespace {

// The headings of UserRow's cells, column by column; the holiday fee class is
// the hidden one, and the framework's last column has nothing under it.
std::vector<UserListColumn> UserColumns(bool unsettled) {
  return {{"用户名", 120},
          {"卡号", 120},
          {"身份", 80},
          {"类别", 80},
          {unsettled ? "未结算额" : "余额", 90, true},
          {"免费机时", 80, true},
          {"补助", 80, true},
          {"状态", 80},
          {"真实姓名", 100},
          {"收费类别", 100},
          {"假日收费类别", 0},
          {"禁用机器", 120},
          {"磁盘空间", 80, true},
          {"", 0}};
}

}  // namespace

UserListFill CRookUser::UserRows(int classId, const std::string& className) {
  SetCurrentNode(13, static_cast<DWORD>(classId));
  // The result is kept because the rows are built after a failed load too, from whatever is
  // cached; the caption then says so.
  const bool loaded = EnsureClassLoaded(classId) != 0;
  UserListFill f;
  for (const USERACCOUNT* u : UsersOfClass(classId))
    f.rows.push_back(UserRow(*u));
  // Counted from zero: column 10 is the holiday fee class, the one given width 0 in UserColumns.
  f.hiddenColumn = 10;
  if (GetFrameHost()->GetAdminOptionWord() & 0x4)
    f.column4Title = "未结算额";
  f.columns = UserColumns(!f.column4Title.empty());
  char buf[256];
  std::snprintf(buf, sizeof buf, "当前部门: %s      用户数:%zu", className.c_str(), f.rows.size());
  f.caption = buf;
  // A list that could not be read says so rather than pass for an empty class.
  if (!loaded)
    f.caption += kClassUsersNotRead;
  return f;
}

// Takes the record itself, so the user need not be cached, and leaves the selected node alone.
UserListFill CRookUser::OneUserRows(const USERACCOUNT& u) {
  // The same columns as the class list, so that the headings fit the row.
  UserListFill f;
  f.rows.push_back(UserRow(u));
  f.hiddenColumn = 10;
  if (GetFrameHost()->GetAdminOptionWord() & 0x4)
    f.column4Title = "未结算额";
  f.columns = UserColumns(!f.column4Title.empty());
  f.caption = "用户数:1";
  return f;
}

UserListFill CRookUser::CourseMemberRows(int classId, const std::string& className) {
  SetCurrentNode(123, static_cast<DWORD>(classId));
  std::vector<CLASSMEMBER> members;
  LoadCourseMembers(classId, &members);
  UserListFill f;
  int classes = 0, students = 0;
  for (const CLASSMEMBER& m : members) {
    // Packs kind and id into one value: id 25 of kind 1 gives 101. DeleteUsers takes it apart with
    // division and remainder by 4, so a kind must stay below 4.
    const DWORD data = static_cast<DWORD>(m.kind + 4 * m.id);
    if (m.kind == 1) {
      ++students;
      f.rows.push_back(
          {{Field(m.logonName), "选课学生", Field(m.trueName), ClassNameText(m.ownClassId, 15)}, 29, data});
    } else {
      ++classes;
      f.rows.push_back({{ClassNameText(m.id, 15), "选课班级"}, 7, data});
    }
  }
  char buf[256];
  std::snprintf(buf, sizeof buf, "课程班: %s   选课班级:%d   选课学生:%d", className.c_str(), classes, students);
  f.caption = buf;
  return f;
}

UserListFill CRookUser::TeachGroupRows(int termKey, int teacherId, int courseId, const CourseNameList& courses) const {
  // Teaching groups name their teacher and course by text, so the ids of the filter are first
  // turned into comparable keys. An id of 0 means no filter.
  std::string teacherLogon, courseKey;
  for (const USERACCOUNT& t : m_teachers)
    if (t.id == teacherId)
      teacherLogon = KeyOf(t.logonName);
  for (const CourseNameList::Entry& c : courses.entries)
    if (c.id == courseId)
      courseKey = KeyOfText(c.code);
  UserListFill f;
  for (const TEACHGROUP& g : m_teachGroups) {
    if (g.termKey != termKey)
      continue;
    // A filter whose teacher or course is no longer known matches nothing.
    if (teacherId != 0 && (teacherLogon.empty() || KeyOf(g.teacherLogon) != teacherLogon))
      continue;
    if (courseId != 0 && (courseKey.empty() || KeyOf(g.courseKey) != courseKey))
      continue;
    const USERCLASS* c = FindClass(g.classId, USERCLASS_CLASS);
    const std::string group = c ? ClassNameText(c->parentId, USERCLASS_GROUP) : std::string();
    // The running number comes from the rows already added, so it has no gaps where groups were
    // filtered out.
    f.rows.push_back({{std::to_string(f.rows.size() + 1), Field(g.name), Field(g.teacherName), Field(g.courseName),
                       Field(g.className), group, std::to_string(g.lessons), Field(g.note)},
                      72,
                      static_cast<DWORD>(g.id)});
  }
  f.caption = "教学班: " + std::to_string(f.rows.size()) + "个";
  return f;
}

// Appends to out. A row has 48 bytes, with the id at offset 0 and a 32-byte name from offset 16 to
// the end.
int CRookUser::LoadConsumeTypes(std::vector<std::pair<int, std::string>>* out) {
  constexpr std::size_t kRow = 48;
  const UserReply r = Send(0x2B0065, nullptr, 0);
  if (!IsListOf(r, kRow))
    return 0;
  for (std::size_t i = 0; i < r.status; ++i) {
    const BYTE* row = r.data.data() + i * kRow;
    std::int32_t id = 0;
    std::memcpy(&id, row, sizeof id);
    char name[32];
    std::memcpy(name, row + 16, sizeof name);
    // A name that fills all 32 bytes has no terminator, so the last byte is given up for one.
    name[31] = 0;
    out->push_back({id, GbkFieldToUtf8(name)});
  }
  return 1;
}
