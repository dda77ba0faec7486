#include "console/control/CtrlLibManager.h"

#include "COMMON/KelError.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr DWORD kGetLibraries = 0x310001, kSetLibrary = 0x310002, kDeleteLibrary = 0x310003;
constexpr DWORD kGetUrls = 0x320001, kSetUrl = 0x320002, kDeleteUrl = 0x320003;
constexpr DWORD kGetMembers = 0x330001, kSetMember = 0x330002, kDeleteMember = 0x330003;
constexpr DWORD kGetSoftware = 0x340001, kGetPrograms = 0x341001, kSetProgram = 0x341002;
constexpr DWORD kGetPcSoftware = 0x342001, kGetRoomSoftware = 0x342002;
constexpr DWORD kTempInternetMode = 0x2200C9, kTempSoftwareMode = 0x2200CA;

// Age-range codes in combo order.
const std::pair<const char*, LONG> kAges[] = {{"无限制", 99},   {"小学生", 612},  {"初中生", 1315},
                                              {"高中生", 1618}, {"未成年人", 17}, {"成年人", 1899}};
// The categories of the lists and the tree, and the system category before them.
const std::pair<const char*, LONG> kCategories[] = {
    {"系统软件", 0x10000}, {"应用软件", 0x20000}, {"工具软件", 0x40000}, {"游戏软件", 0x80000}, {"未分类", 0x100000}};
const char* const kCategoryNotes[] = {"存放应用类软件", "存放工具类软件", "存放游戏类软件", "存放未分类软件"};

// Both library types share one cache; a URL and a software library may have one id.
static_assert(sizeof(unsigned long) == 8);
unsigned long LibraryKey(int type, LONG id) {
  return static_cast<unsigned long>(static_cast<std::uint32_t>(type)) << 32 | static_cast<std::uint32_t>(id);
}

std::string Format(const char* pattern, const std::string& text) {
  char out[512];
  std::snprintf(out, sizeof out, pattern, text.c_str());
  return out;
}

std::string Number(long n) {
  return std::to_string(n);
}

// A restriction stores kind x 1000000000 + id: an id outside 1..999999999
// cannot be stored that way, so such a library is offered in no combo.
bool CodableId(LONG id) {
  return id > 0 && id < 1000000000;
}

// A restriction code as the combos' item data: its 32 bits (an allow code
// above 2147483647 reads back unsigned), without a signed overflow.
LONG Code(LONG base, LONG id) {
  return static_cast<LONG>(static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(id));
}

ComboFill Select(ComboFill fill, LONG current) {
  for (std::size_t i = 0; i < fill.entries.size(); ++i)
    if (fill.entries[i].second == current)
      fill.selected = static_cast<int>(i);
  return fill;
}

template <class T>
CKelStruct<T> Query(LONG first, const char* text, int textField) {
  CKelStruct<T> q;
  q[0].SetValue(first);
  if (text)
    q[textField].SetText(text);
  return q;
}

}  // namespace

CCtrlLibManager::CCtrlLibManager(CSockWorker* pSock) : m_request(pSock) {}
CCtrlLibManager::~CCtrlLibManager() = default;

void CCtrlLibManager::ClearAll() {
  m_libraries.clear();
  m_urls.clear();
  m_members.clear();
  m_software.clear();
  m_programs.clear();
  m_nFilter = 0;
  m_nUrlLibrary = 0;
  m_nMemberLibrary = 0;
}

// ---- requests ----

int CCtrlLibManager::GetLibraries(int type, std::string* message) {
  CKelStruct<KELIDQUERY> q;
  q[0].SetValue(0);
  q[1].SetValue(type);
  CKelSCache<KELCTRLCLASS> got;
  const int r = m_request.SendForCollection(kGetLibraries, q, "获取监控库超时", ctrlf::kLibId, &got, message);
  if (r != 0)
    return r;
  // The type's libraries as the server has them now: one that another console
  // deleted leaves the lists at their next open.
  for (auto it = m_libraries.begin(); it != m_libraries.end();)
    it = it->second[ctrlf::kLibType].Value() == type ? m_libraries.erase(it) : std::next(it);
  for (auto& [id, lib] : got)
    m_libraries[LibraryKey(lib[ctrlf::kLibType].Value(), lib[ctrlf::kLibId].Value())] = lib;
  return 0;
}

int CCtrlLibManager::SetLibrary(CKelStruct<KELCTRLCLASS>& lib, std::string* message) {
  CKelStruct<KELCTRLCLASS> stored;
  const int r = m_request.SendForRecord(kSetLibrary, lib, "设置监控库超时", &stored, message);
  if (r != 0)
    return r;
  // A library whose control kind changed leaves the list of the old kind.
  m_libraries[LibraryKey(stored[ctrlf::kLibType].Value(), stored[ctrlf::kLibId].Value())] = stored;
  lib = stored;
  return 0;
}

int CCtrlLibManager::DeleteLibrary(LONG id, int type, std::string* message) {
  CKelStruct<KELCTRLCLASS> lib;
  lib[ctrlf::kLibId].SetValue(id);
  lib[ctrlf::kLibType].SetValue(type);
  int r = m_request.Send(kDeleteLibrary, lib, "设置监控库超时", nullptr, message);
  if (r == 0)
    m_libraries.erase(LibraryKey(type, id));
  return r;
}

int CCtrlLibManager::GetUrls(LONG libraryId, std::string* message) {
  const std::string idText = Number(libraryId);
  auto q = libraryId ? Query<KELLIBQUERY>(1, idText.c_str(), 1) : Query<KELLIBQUERY>(0, "", 1);
  CKelSCache<KELCTRLURL> got;
  const int r = m_request.SendForCollection(kGetUrls, q, "获取网址超时", ctrlf::kUrlId, &got, message);
  if (r != 0)
    return r;
  // The library's URLs as the server has them now: one deleted elsewhere goes too.
  for (auto it = m_urls.begin(); it != m_urls.end();) {
    const LONG lib = it->second[ctrlf::kUrlLibrary].Value();
    if (libraryId == 0 ? true : lib == libraryId)
      it = m_urls.erase(it);
    else
      ++it;
  }
  for (auto& [id, url] : got)
    m_urls[id] = url;
  return 0;
}

int CCtrlLibManager::SetUrl(CKelStruct<KELCTRLURL>& url, std::string* message) {
  return StoreReply(m_request, kSetUrl, "设置网址超时", ctrlf::kUrlId, url, m_urls, message);
}

int CCtrlLibManager::DeleteUrl(LONG urlId, std::string* message) {
  return DeleteCached(m_request, kDeleteUrl, "删除网址超时", ctrlf::kUrlId, urlId, m_urls, message);
}

int CCtrlLibManager::GetMembers(std::string* message) {
  auto q = Query<KELLIBQUERY>(0, nullptr, 1);
  CKelSCache<KELCTRLSW> got;
  const int r = m_request.SendForCollection(kGetMembers, q, "获取程序组超时", ctrlf::kMemId, &got, message);
  if (r != 0)
    return r;
  m_members.swap(got);
  return 0;
}

int CCtrlLibManager::SetMember(CKelStruct<KELCTRLSW>& member, std::string* message) {
  return StoreReply(m_request, kSetMember, "设置程序超时", ctrlf::kMemId, member, m_members, message);
}

int CCtrlLibManager::DeleteMember(LONG memberId, std::string* message) {
  return DeleteCached(m_request, kDeleteMember, "删除程序组超时", ctrlf::kMemId, memberId, m_members, message);
}

int CCtrlLibManager::GetSoftware(std::string* message) {
  auto q = Query<KELLIBQUERY>(0, "", 1);
  const int r = m_request.SendForCollection(kGetSoftware, q, "获取软件超时", ctrlf::kSoftId, &m_software, message);
  if (r != 0)
    return r;
  return 0;
}

bool CCtrlLibManager::IsListedProgram(const KelField* f) {
  return (f[ctrlf::kProgCategory].Value() & kCategorySystem) == 0 && f[ctrlf::kProgKind].Value() == 1;
}

int CCtrlLibManager::GetPrograms(std::string* message) {
  auto q = Query<KELLIBQUERY>(0, nullptr, 1);
  CKelSCache<KELPROGRAM> got;
  const int r = m_request.SendForCollection(kGetPrograms, q, "获取程序超时", ctrlf::kProgId, &got, message);
  if (r != 0)
    return r;
  for (auto& [id, p] : got)
    if (IsListedProgram(p.fields))
      m_programs[id] = p;
  return 0;
}

int CCtrlLibManager::SetProgram(CKelStruct<KELPROGRAM>& program, std::string* message) {
  CKelStruct<KELPROGRAM> stored;
  const int r = m_request.SendForRecord(kSetProgram, program, "设置程序超时", &stored, message);
  if (r != 0)
    return r;
  const DWORD id = static_cast<DWORD>(stored[ctrlf::kProgId].Value());
  if (IsListedProgram(stored.fields))
    m_programs[id] = stored;
  else
    m_programs.erase(id);
  program = stored;
  return 0;
}

int CCtrlLibManager::GetMachinePrograms(int machineId, CKelSCache<KELPCSWINFO>* out, std::string* message) {
  CKelStruct<KELSWINFOQUERY> q;
  q[0].SetValue(1);
  q[3].SetText(Number(machineId).c_str());
  const int r = m_request.SendForCollection(kGetPcSoftware, q, "获取机器程序超时", ctrlf::kProgId, out, message);
  if (r != 0)
    return r;
  return 0;
}

int CCtrlLibManager::GetRoomPrograms(int roomId, CKelSCache<KELROOMSWINFO>* out, std::string* message) {
  CKelStruct<KELSWINFOQUERY> q;
  q[0].SetValue(1);
  q[3].SetText(Number(roomId).c_str());
  const int r = m_request.SendForCollection(kGetRoomSoftware, q, "获取机器程序超时", ctrlf::kProgId, out, message);
  if (r != 0)
    return r;
  return 0;
}

int CCtrlLibManager::SendTempInternetMode(const BYTE* block52) {
  std::string message;
  int r = m_request.SendPacked(kTempInternetMode, std::vector<BYTE>(block52, block52 + 52), "", nullptr, &message);
  return r == KELREQ_FAILED ? static_cast<int>(KELERR_NO_REPLY) : r;
}

int CCtrlLibManager::SendTempSoftwareMode(const BYTE* block52) {
  std::string message;
  int r = m_request.SendPacked(kTempSoftwareMode, std::vector<BYTE>(block52, block52 + 52), "", nullptr, &message);
  return r == KELREQ_FAILED ? static_cast<int>(KELERR_NO_REPLY) : r;
}

// ---- load after logon ----

BOOL CCtrlLibManager::LoadUrlLibraries() {
  std::string message;
  return GetLibraries(kLibraryUrl, &message) == 0;
}

BOOL CCtrlLibManager::LoadUrls(LONG libraryId) {
  std::string message;
  return GetUrls(libraryId, &message) == 0;
}

BOOL CCtrlLibManager::LoadSoftwareLibraries() {
  std::string message;
  return GetLibraries(kLibrarySoftware, &message) == 0;
}

BOOL CCtrlLibManager::LoadSoftware() {
  return ReloadKeepingCache(m_software, &m_loadProblems[static_cast<int>(List::Software)],
                            [this](std::string* m) { return GetSoftware(m); });
}

BOOL CCtrlLibManager::LoadPrograms() {
  return ReloadKeepingCache(m_programs, &m_loadProblems[static_cast<int>(List::Programs)],
                            [this](std::string* m) { return GetPrograms(m); });
}

BOOL CCtrlLibManager::LoadLibraryMembers() {
  return ReloadKeepingCache(m_members, &m_loadProblems[static_cast<int>(List::Members)],
                            [this](std::string* m) { return GetMembers(m); });
}

std::string CCtrlLibManager::TakeLoadProblem(List list) {
  return std::exchange(m_loadProblems[static_cast<int>(list)], std::string());
}

// ---- caches ----

const CKelStruct<KELCTRLCLASS>* CCtrlLibManager::FindLibrary(LONG id, int type) const {
  for (int t : {kLibraryUrl, kLibrarySoftware}) {
    if (type && t != type)
      continue;
    auto it = m_libraries.find(LibraryKey(t, id));
    if (it != m_libraries.end())
      return &it->second;
  }
  return nullptr;
}

const CKelStruct<KELCTRLURL>* CCtrlLibManager::FindUrl(LONG id) const {
  auto it = m_urls.find(static_cast<DWORD>(id));
  return it == m_urls.end() ? nullptr : &it->second;
}

const CKelStruct<KELCTRLSW>* CCtrlLibManager::FindMember(LONG id) const {
  auto it = m_members.find(static_cast<DWORD>(id));
  return it == m_members.end() ? nullptr : &it->second;
}

const CKelStruct<KELSOFTWARE>* CCtrlLibManager::FindSoftware(LONG id) const {
  auto it = m_software.find(static_cast<DWORD>(id));
  return it == m_software.end() ? nullptr : &it->second;
}

const CKelStruct<KELPROGRAM>* CCtrlLibManager::FindProgram(LONG id) const {
  auto it = m_programs.find(static_cast<DWORD>(id));
  return it == m_programs.end() ? nullptr : &it->second;
}

BOOL CCtrlLibManager::IsMember(LONG library, int type, LONG object) const {
  for (const auto& [id, m] : m_members)
    if (m[ctrlf::kMemLibrary].Value() == library && m[ctrlf::kMemType].Value() == type &&
        m[ctrlf::kMemObject].Value() == object)
      return TRUE;
  return FALSE;
}

// ---- combos ----

ComboFill CCtrlLibManager::LibraryLimitCombo(LONG current, int type, const char* denyFormat,
                                             const char* allowFormat) const {
  ComboFill f;
  f.entries.emplace_back("不限制", 0);
  for (const auto& [key, lib] : m_libraries) {
    if (lib[ctrlf::kLibType].Value() != type)
      continue;
    const std::string name = ServerText(lib[ctrlf::kLibName], 63);
    const LONG id = lib[ctrlf::kLibId].Value();
    if (!CodableId(id))
      continue;
    if (lib[ctrlf::kLibControl].Value() == kControlDeny)
      f.entries.emplace_back(Format(denyFormat, name), Code(kDenyBase, id));
    else if (lib[ctrlf::kLibControl].Value() == kControlAllow)
      f.entries.emplace_back(Format(allowFormat, name), Code(kAllowBase, id));
  }
  return Select(std::move(f), current);
}

ComboFill CCtrlLibManager::FillLibraryLimitCombo(LONG current, int type) const {
  return LibraryLimitCombo(current, type, "只禁止【%s】", "只允许【%s】");
}

ComboFill CCtrlLibManager::FillLibraryLevelLimitCombo(LONG current, int type) const {
  return LibraryLimitCombo(current, type, "禁止【%s】以及该级别下的库", "允许【%s】以及该级别下的库");
}

ComboFill CCtrlLibManager::FillLevelLimitCombo(LONG current) {
  ComboFill f;
  f.entries.emplace_back("不限制", 0);
  for (int n = 1; n <= 5; ++n) {
    f.entries.emplace_back("禁止到" + Number(n) + "级库", kDenyBase + n);
    f.entries.emplace_back("允许到" + Number(n) + "级库", kAllowBase + n);
  }
  return Select(std::move(f), current);
}

ComboFill CCtrlLibManager::FillSoftwareLibraryCombo(LONG id) const {
  ComboFill f;
  for (const auto& [key, lib] : m_libraries)
    if (lib[ctrlf::kLibType].Value() == kLibrarySoftware)
      f.entries.emplace_back("【" + ServerText(lib[ctrlf::kLibName], 63) + "】", lib[ctrlf::kLibId].Value());
  return Select(std::move(f), id);
}

ComboFill CCtrlLibManager::FillLevelCombo(int level) {
  ComboFill f;
  for (int n = 1; n <= 5; ++n)
    f.entries.emplace_back(GetLevelText(n), n);
  return Select(std::move(f), level);
}

ComboFill CCtrlLibManager::FillAgeCombo(int code) {
  ComboFill f;
  for (const auto& [text, value] : kAges)
    f.entries.emplace_back(text, value);
  return Select(std::move(f), code);
}

ComboFill CCtrlLibManager::FillControlCombo(int kind) {
  return Select(ComboFill{{{"禁止", 1}, {"允许", 2}}, 0}, kind);
}

ComboFill CCtrlLibManager::FillProgramKindCombo(int kind) {
  return Select(ComboFill{{{"主程序", 1}, {"辅助程序", 2}}, 0}, kind);
}

ComboFill CCtrlLibManager::FillMemberTypeCombo(int type) {
  return Select(ComboFill{{{"添加软件到库", 2}, {"添加软件类别到库", 4}}, 0}, type);
}

ComboFill CCtrlLibManager::FillSoftwareCategoryCombo(LONG bits) {
  ComboFill f;
  for (std::size_t i = 1; i < std::size(kCategories); ++i)
    f.entries.emplace_back(kCategories[i].first, kCategories[i].second);
  for (LONG bit : {0x100000L, 0x80000L, 0x40000L, 0x20000L})
    if (bits & bit)
      return Select(std::move(f), bit);
  return f;
}

// ---- texts ----

std::string CCtrlLibManager::GetLevelText(int level) {
  return Number(level) + "级";
}

std::string CCtrlLibManager::GetControlText(int kind) {
  switch (kind) {
    case 0:
      return "无限制";
    case 1:
      return "禁止";
    case 2:
      return "允许";
    default:
      return "";
  }
}

std::string CCtrlLibManager::GetAgeText(int code) {
  for (const auto& [text, value] : kAges)
    if (value == code)
      return text;
  return "无限制";
}

std::string CCtrlLibManager::GetMemberTypeText(int type) {
  return type == 2 ? "软件" : type == 4 ? "软件类别" : "";
}

std::string CCtrlLibManager::GetCategoryText(LONG bits) {
  for (std::size_t i = 0; i + 1 < std::size(kCategories); ++i)
    if (bits & kCategories[i].second)
      return kCategories[i].first;
  return "未分类";
}

std::string CCtrlLibManager::GetLimitText(DWORD mode, LONG value, int type) const {
  const bool deny = mode & 1;
  const bool allow = mode & 2;
  if (!deny && !allow)
    return "无限制";
  if (mode & 0x400) {
    const auto* lib = FindLibrary(value, type);
    if (!lib)
      return "无限制";
    return Format(deny ? "只禁止【%s】" : "只允许【%s】", ServerText((*lib)[ctrlf::kLibName], 63));
  }
  if (mode & 0x100)
    return (deny ? "禁止【" : "允许【") + Number(value) + "级】及以下的库";
  if (mode & 0x200) {
    const auto* lib = FindLibrary(value, type);
    if (!lib)
      return "无限制";
    return Format(deny ? "禁止【%s】及该库级别以下的库" : "允许【%s】及该库级别以下的库",
                  ServerText((*lib)[ctrlf::kLibName], 63));
  }
  return "无限制";
}

DWORD CCtrlLibManager::GetMemberTypeColour(const std::string& text) {
  // Looked up by whole text (the byte-position look-up inside "软件软件类别"
  // depends on the code page).
  if (text == "软件")
    return 0xFF0000;
  if (text == "软件类别")
    return 0x0000FF;
  return 0;
}

// ---- rows ----

std::string CCtrlLibManager::SiteName(LONG siteId) const {
  return m_siteName ? m_siteName(siteId) : std::string();
}

std::vector<ListRow> CCtrlLibManager::LibraryRows(int type, int filter) const {
  std::vector<ListRow> rows;
  for (const auto& [key, lib] : m_libraries) {
    if (lib[ctrlf::kLibType].Value() != type)
      continue;
    if (filter != 0 && lib[ctrlf::kLibControl].Value() != filter)
      continue;
    ListRow r;
    r.cells = {Number(static_cast<long>(rows.size() + 1)),
               ServerText(lib[ctrlf::kLibName]),
               GetLevelText(lib[ctrlf::kLibLevel].Value()),
               GetControlText(lib[ctrlf::kLibControl].Value()),
               GetAgeText(lib[ctrlf::kLibAge].Value()),
               SiteName(lib[ctrlf::kLibSite].Value()),
               ServerText(lib[ctrlf::kLibNote])};
    r.image = type == kLibraryUrl ? 82 : 97;
    r.data = static_cast<DWORD>(lib[ctrlf::kLibId].Value());
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<ListRow> CCtrlLibManager::LibraryNodes(int type, int filter) const {
  std::vector<ListRow> nodes;
  if (type == kLibrarySoftware && filter == 602) {
    for (std::size_t i = 1; i < std::size(kCategories); ++i)
      nodes.push_back(MakeRow({kCategories[i].first}, 99, static_cast<DWORD>(kCategories[i].second)));
    return nodes;
  }
  for (const auto& [key, lib] : m_libraries) {
    if (lib[ctrlf::kLibType].Value() != type || (filter != 0 && lib[ctrlf::kLibControl].Value() != filter))
      continue;
    nodes.push_back(
        MakeRow({ServerText(lib[ctrlf::kLibName])}, type == kLibraryUrl ? 82 : 97, lib[ctrlf::kLibId].Value()));
  }
  return nodes;
}

std::vector<ListRow> CCtrlLibManager::UrlRows(LONG library) const {
  std::vector<ListRow> rows;
  for (const auto& [id, url] : m_urls) {
    if (url[ctrlf::kUrlLibrary].Value() != library)
      continue;
    ListRow r;
    r.cells = {Number(static_cast<long>(rows.size() + 1)), ServerText(url[ctrlf::kUrlDomain]),
               Number(url[ctrlf::kUrlPort].Value()), SiteName(url[ctrlf::kUrlSite].Value()),
               ServerText(url[ctrlf::kUrlNote])};
    r.image = 83;
    r.data = id;
    rows.push_back(std::move(r));
  }
  return rows;
}

namespace {

// The program fields lead every software record.
void TakeIcon(ListRow& r, const KelField* p) {
  const KelField& icon = p[ctrlf::kProgIcon];
  if (!icon.IsPresent() || !icon.data)
    return;
  r.iconId = static_cast<DWORD>(p[ctrlf::kProgId].Value());
  r.icon.assign(icon.data, icon.data + icon.Length());
}

}  // namespace

std::vector<ListRow> CCtrlLibManager::MemberRows(LONG library) const {
  std::vector<ListRow> rows;
  for (const auto& [id, m] : m_members) {
    if (m[ctrlf::kMemLibrary].Value() != library)
      continue;
    ListRow r;
    r.cells = {Number(static_cast<long>(rows.size() + 1)), ServerText(m[ctrlf::kMemName]),
               GetMemberTypeText(m[ctrlf::kMemType].Value()), SiteName(m[ctrlf::kMemSite].Value()),
               ServerText(m[ctrlf::kMemNote])};
    r.image = 98;
    r.data = id;
    if (m[ctrlf::kMemType].Value() == kMemberSoftware)
      if (const auto* p = FindProgram(m[ctrlf::kMemObject].Value()))
        TakeIcon(r, p->fields);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<ListRow> CCtrlLibManager::CategoryRows() {
  std::vector<ListRow> rows;
  for (std::size_t i = 1; i < std::size(kCategories); ++i)
    rows.push_back(MakeRow({Number(static_cast<long>(i)), kCategories[i].first, "", kCategoryNotes[i - 1]}, 99,
                           kCategories[i].second));
  return rows;
}

std::vector<ListRow> CCtrlLibManager::CategoryProgramRows(LONG bit) const {
  std::vector<ListRow> rows;
  for (const auto& [id, p] : m_programs) {
    if (!(p[ctrlf::kProgCategory].Value() & bit) || p[ctrlf::kProgKind].Value() != 1)
      continue;
    ListRow r;
    r.cells = {Number(static_cast<long>(rows.size() + 1)),
               ServerText(p[ctrlf::kProgProduct]),
               ServerText(p[ctrlf::kProgParent]),
               ServerText(p[ctrlf::kProgExe]),
               GetCategoryText(p[ctrlf::kProgCategory].Value()),
               ServerText(p[ctrlf::kProgVersion]),
               ServerText(p[ctrlf::kProgCompany]),
               SiteName(p[ctrlf::kProgSite].Value()),
               ServerText(p[ctrlf::kProgNote])};
    r.data = id;
    TakeIcon(r, p.fields);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<std::pair<std::string, LONG>> CCtrlLibManager::FillSelectedProgramList(
    const std::vector<DWORD>& ids) const {
  std::vector<std::pair<std::string, LONG>> out;
  for (DWORD id : ids)
    if (const auto* p = FindProgram(static_cast<LONG>(id)))
      out.emplace_back(ServerText((*p)[ctrlf::kProgProduct]), static_cast<LONG>(id));
  return out;
}

std::string CCtrlLibManager::AddToLibraryTitle(const std::vector<DWORD>& ids) const {
  if (ids.size() != 1)
    return "添加软件到指定库";
  // The software record of the program (the server keys both by one id); empty when there is none.
  const auto* software = FindSoftware(static_cast<LONG>(ids[0]));
  return "添加" + (software ? ServerText((*software)[ctrlf::kSoftName], 63) : std::string()) + " 到指定库";
}

std::vector<ListRow> CCtrlLibManager::MachineSoftwareRows(const CKelSCache<KELPCSWINFO>& map) {
  std::vector<ListRow> rows;
  for (const auto& [key, p] : map) {
    if (!IsListedProgram(p.fields))
      continue;
    ListRow r = MakeRow({Number(static_cast<long>(rows.size() + 1)), ServerText(p[16]), ServerText(p[17]),
                         Number(p[18].Value()), Number(p[19].Value())},
                        0, rows.size() + 1);
    TakeIcon(r, p.fields);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<ListRow> CCtrlLibManager::RoomSoftwareRows(const CKelSCache<KELROOMSWINFO>& map) {
  std::vector<ListRow> rows;
  for (const auto& [key, p] : map) {
    if (!IsListedProgram(p.fields))
      continue;
    ListRow r = MakeRow({Number(static_cast<long>(rows.size() + 1)), ServerText(p[ctrlf::kProgProduct]),
                         Number(p[16].Value()), Number(p[17].Value())},
                        0, rows.size() + 1);
    TakeIcon(r, p.fields);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<ListRow> CCtrlLibManager::Candidates(int type, LONG library) const {
  std::vector<ListRow> rows;
  if (type == kMemberSoftware) {
    for (const auto& [id, p] : m_programs) {
      if (!IsListedProgram(p.fields) || IsMember(library, kMemberSoftware, static_cast<LONG>(id)))
        continue;
      ListRow r;
      r.cells = {ServerText(p[ctrlf::kProgProduct]), ServerText(p[ctrlf::kProgParent])};
      r.data = id;
      TakeIcon(r, p.fields);
      rows.push_back(std::move(r));
    }
    return rows;
  }
  if (type == kMemberCategory)
    for (const auto& [text, bit] : kCategories)
      if (!IsMember(library, kMemberCategory, bit))
        rows.push_back(MakeRow({text, ""}, 0, bit));
  return rows;
}

// ---- editors ----

void ApplyLibraryInput(CKelStruct<KELCTRLCLASS>& lib, int type, const LibraryInput& in) {
  lib[ctrlf::kLibName].SetTextUtf8(in.name);
  lib[ctrlf::kLibType].SetValue(type);
  lib[ctrlf::kLibLevel].SetValue(in.level);
  lib[ctrlf::kLibControl].SetValue(in.control);
  lib[ctrlf::kLibAge].SetValue(in.age);
  lib[ctrlf::kLibNote].SetTextUtf8(in.note);
}

LibraryInput ReadLibrary(const CKelStruct<KELCTRLCLASS>& lib) {
  LibraryInput in;
  in.name = ServerText(lib[ctrlf::kLibName]);
  in.level = lib[ctrlf::kLibLevel].Value();
  in.control = lib[ctrlf::kLibControl].Value();
  in.age = lib[ctrlf::kLibAge].Value();
  in.note = ServerText(lib[ctrlf::kLibNote], 1023);
  return in;
}

BOOL ApplyUrlInput(CKelStruct<KELCTRLURL>& url, const UrlInput& in, const std::string& admin, LONG library,
                   std::string* why) {
  char* end = nullptr;
  const long port = std::strtol(in.port.c_str(), &end, 10);
  if (in.port.empty() || *end != '\0' || port < 0 || port > 99999999) {
    *why = "请输入 0 和 99999999 之间的整数。";
    return FALSE;
  }
  if (in.domain.find_first_not_of(" \t") == std::string::npos) {
    *why = "请输入域名。";
    return FALSE;
  }
  url[ctrlf::kUrlDomain].SetTextUtf8(in.domain);
  url[ctrlf::kUrlPort].SetValue(static_cast<LONG>(port));
  url[ctrlf::kUrlOperator].SetTextUtf8(admin);
  url[ctrlf::kUrlNote].SetTextUtf8(in.note);
  url[ctrlf::kUrlLibrary].SetValue(library);
  return TRUE;
}

void ApplySoftwareInput(CKelStruct<KELPROGRAM>& program, const SoftwareInput& in) {
  program[ctrlf::kProgParent].SetTextUtf8(in.parent);
  program[ctrlf::kProgCategory].SetValue(in.category);
  program[ctrlf::kProgProduct].SetTextUtf8(in.product);
  program[ctrlf::kProgCompany].SetTextUtf8(in.company);
  program[ctrlf::kProgNote].SetTextUtf8(in.note);
}

void ApplyProgramInput(CKelStruct<KELPROGRAM>& program, const ProgramInput& in) {
  program[ctrlf::kProgProduct].SetTextUtf8(in.display);
  program[ctrlf::kProgNote].SetTextUtf8(in.note);
}
