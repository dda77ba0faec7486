#pragma once
// CCtrlLibManager: the client-control libraries (URL and software libraries),
// their URLs and members, and the software and programs the server knows
// (requests 0x310001 to 0x342002, 0x2200C9, 0x2200CA), with the caches, the
// shared restriction combos and texts, the list rows of the library lists and
// the rules of the library editors. Qt-free; the tree, lists, commands and
// dialogs are the area's GUI library.
//
// Every request routine returns 0 on success, the reply status when the
// server refused (its message in `message`), and KELREQ_FAILED (-1) on a
// time-out ("...超时") or reply data that does not unpack ("数据导入出错",
// caches unchanged).

#include "COMMON/codec/KelRecords.h"
#include "console/control/KelRequest.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CSockWorker;

// Field numbers of the records.
namespace ctrlf {
// KELCTRLCLASS
inline constexpr std::size_t kLibId = 0, kLibType = 1, kLibLevel = 2, kLibName = 3, kLibSite = 4, kLibControl = 5,
                             kLibAge = 6, kLibNote = 9;
// KELCTRLURL
inline constexpr std::size_t kUrlLibrary = 4, kUrlId = 5, kUrlDomain = 6, kUrlPort = 7, kUrlSite = 8, kUrlOperator = 11,
                             kUrlNote = 12;
// KELCTRLSW
inline constexpr std::size_t kMemId = 0, kMemLibrary = 5, kMemType = 6, kMemObject = 7, kMemName = 8, kMemSite = 9,
                             kMemNote = 13;
// KELPROGRAM (and the first 15 fields of KELPCSWINFO / KELROOMSWINFO)
inline constexpr std::size_t kProgId = 0, kProgCategory = 3, kProgKind = 4, kProgName = 5, kProgExe = 6,
                             kProgVersion = 7, kProgProduct = 8, kProgParent = 9, kProgCompany = 10, kProgSite = 11,
                             kProgIcon = 13, kProgNote = 14;
// KELSOFTWARE
inline constexpr std::size_t kSoftId = 0, kSoftName = 5;
}  // namespace ctrlf

inline constexpr int kLibraryUrl = 1;
inline constexpr int kLibrarySoftware = 2;
inline constexpr int kControlDeny = 1;
inline constexpr int kControlAllow = 2;
inline constexpr int kMemberSoftware = 2;
inline constexpr int kMemberCategory = 4;
inline constexpr LONG kCategorySystem = 0x10000;
inline constexpr LONG kDenyBase = 1000000000;
inline constexpr LONG kAllowBase = 2000000000;

// A combo box's entries (text, item data) and the entry it selects.
struct ComboFill {
  std::vector<std::pair<std::string, LONG>> entries;
  int selected = 0;
};

// One row of a list: its cell texts from column 0, the image of column 0 and
// the item data.
struct ListRow {
  std::vector<std::string> cells;
  int image = -1;
  DWORD data = 0;
  // A program icon for column 0 (bytes of an .ico file), when the row has one.
  DWORD iconId = 0;
  std::vector<BYTE> icon;
};

inline ListRow MakeRow(std::vector<std::string> cells, int image, unsigned long data) {
  ListRow r;
  r.cells = std::move(cells);
  r.image = image;
  r.data = static_cast<DWORD>(data);
  return r;
}

class CCtrlLibManager {
 public:
  explicit CCtrlLibManager(CSockWorker* pSock);
  virtual ~CCtrlLibManager();
  CCtrlLibManager(const CCtrlLibManager&) = delete;
  CCtrlLibManager& operator=(const CCtrlLibManager&) = delete;

  CKelRequest& Channel() { return m_request; }
  void ClearAll();

  // ---- requests ----
  int GetLibraries(int type, std::string* message);
  // id unset: a new library. On 0 `lib` holds the stored record, also cached.
  int SetLibrary(CKelStruct<KELCTRLCLASS>& lib, std::string* message);
  int DeleteLibrary(LONG id, int type, std::string* message);
  // libraryId 0: every URL ({0, ""}); else {1, "id"}, the library's cached URLs dropped first.
  int GetUrls(LONG libraryId, std::string* message);
  int SetUrl(CKelStruct<KELCTRLURL>& url, std::string* message);
  int DeleteUrl(LONG urlId, std::string* message);
  int GetMembers(std::string* message);
  int SetMember(CKelStruct<KELCTRLSW>& member, std::string* message);
  int DeleteMember(LONG memberId, std::string* message);
  int GetSoftware(std::string* message);
  // Only main programs (kind 1) outside the system category enter the cache.
  int GetPrograms(std::string* message);
  int SetProgram(CKelStruct<KELPROGRAM>& program, std::string* message);
  int GetMachinePrograms(int machineId, CKelSCache<KELPCSWINFO>* out, std::string* message);
  int GetRoomPrograms(int roomId, CKelSCache<KELROOMSWINFO>* out, std::string* message);
  // The 52-byte temporary monitor-mode block; 0, the status, or 0x1000001 without a reply.
  int SendTempInternetMode(const BYTE* block52);
  int SendTempSoftwareMode(const BYTE* block52);

  // ---- load after logon (TRUE when the request succeeded) ----
  BOOL LoadUrlLibraries();
  BOOL LoadUrls(LONG libraryId);
  BOOL LoadSoftwareLibraries();
  BOOL LoadSoftware();
  BOOL LoadPrograms();
  BOOL LoadLibraryMembers();
  // Why the last reload of a list kept its cache as it was ("" when it did
  // not); taken once, by the view that shows that list.
  enum class List { Software, Programs, Members };
  std::string TakeLoadProblem(List list);

  // ---- caches ----
  const CKelSCache<KELCTRLCLASS>& Libraries() const { return m_libraries; }
  const CKelSCache<KELCTRLURL>& Urls() const { return m_urls; }
  const CKelSCache<KELCTRLSW>& Members() const { return m_members; }
  const CKelSCache<KELSOFTWARE>& Software() const { return m_software; }
  const CKelSCache<KELPROGRAM>& Programs() const { return m_programs; }
  // The library of one type with that id (a URL and a software library may share an id).
  const CKelStruct<KELCTRLCLASS>* FindLibrary(LONG id, int type = 0) const;
  const CKelStruct<KELCTRLURL>* FindUrl(LONG id) const;
  const CKelStruct<KELCTRLSW>* FindMember(LONG id) const;
  const CKelStruct<KELSOFTWARE>* FindSoftware(LONG id) const;
  const CKelStruct<KELPROGRAM>* FindProgram(LONG id) const;
  BOOL IsMember(LONG library, int type, LONG object) const;

  // ---- view state ----
  int m_nFilter = 0;          // control kind of the library lists
  LONG m_nUrlLibrary = 0;     // library whose URLs are listed
  LONG m_nMemberLibrary = 0;  // software library or category bit of the member and software lists

  // ---- combos ----
  ComboFill FillLibraryLimitCombo(LONG current, int type) const;
  ComboFill FillLibraryLevelLimitCombo(LONG current, int type) const;
  static ComboFill FillLevelLimitCombo(LONG current);
  ComboFill FillSoftwareLibraryCombo(LONG id) const;
  static ComboFill FillLevelCombo(int level);
  static ComboFill FillAgeCombo(int code);
  static ComboFill FillControlCombo(int kind);
  static ComboFill FillProgramKindCombo(int kind);
  static ComboFill FillMemberTypeCombo(int type);
  static ComboFill FillSoftwareCategoryCombo(LONG bits);

  // ---- texts ----
  static std::string GetLevelText(int level);
  static std::string GetControlText(int kind);
  static std::string GetAgeText(int code);
  static std::string GetMemberTypeText(int type);
  static std::string GetCategoryText(LONG bits);
  // type: the libraries the mode names (kLibraryUrl for internet monitoring,
  // kLibrarySoftware for software monitoring; 0: either).
  std::string GetLimitText(DWORD mode, LONG value, int type = 0) const;
  // The text colour of a member-type cell (COLORREF): blue for "软件", red for "软件类别".
  static DWORD GetMemberTypeColour(const std::string& text);
  // A program that the software lists show: a main program outside the system category.
  static bool IsListedProgram(const KelField* fields);

  // ---- list rows (column 0 is the running number) ----
  // The source site's name of a row; the sites area answers it.
  using SiteNameLookup = std::function<std::string(LONG siteId)>;
  void SetSiteNameLookup(SiteNameLookup fn) { m_siteName = std::move(fn); }
  std::vector<ListRow> LibraryRows(int type, int filter) const;
  std::vector<ListRow> UrlRows(LONG library) const;
  std::vector<ListRow> MemberRows(LONG library) const;
  static std::vector<ListRow> CategoryRows();
  std::vector<ListRow> CategoryProgramRows(LONG bit) const;
  // The library nodes under a root: (text, image, item data).
  std::vector<ListRow> LibraryNodes(int type, int filter) const;

  // ---- adding selected software to a library (CDlgAddSW) ----
  // The product names of the cached programs among `ids`, with their ids.
  std::vector<std::pair<std::string, LONG>> FillSelectedProgramList(const std::vector<DWORD>& ids) const;
  // "添加%s 到指定库" with the software's name for one program, else "添加软件到指定库".
  std::string AddToLibraryTitle(const std::vector<DWORD>& ids) const;

  // ---- the installed-software dialog (CDlgSWRun) ----
  // Rows of the listed programs in map order; column 0 the running number,
  // then for a machine: software name, installation path, last run, run count;
  // for a room: product name, machines that have it, run count.
  static std::vector<ListRow> MachineSoftwareRows(const CKelSCache<KELPCSWINFO>& map);
  static std::vector<ListRow> RoomSoftwareRows(const CKelSCache<KELROOMSWINFO>& map);

  // ---- the add-members editor (CDlgSW) ----
  // The candidates of a member type for a library: programs (type 2) that are
  // listed and not yet members, or the categories (type 4) not yet members.
  // Cells: name, parent software; data: program id or category bit.
  std::vector<ListRow> Candidates(int type, LONG library) const;

 private:
  // The restriction combo of one library type: "不限制", then each deny or allow
  // library under its format (one %s: the library's name).
  ComboFill LibraryLimitCombo(LONG current, int type, const char* denyFormat, const char* allowFormat) const;
  std::string SiteName(LONG siteId) const;

  CKelRequest m_request;
  std::string m_loadProblems[3];         // by List
  CKelSCache<KELCTRLCLASS> m_libraries;  // keyed by type << 28 | id, see LibraryKey
  CKelSCache<KELCTRLURL> m_urls;
  CKelSCache<KELCTRLSW> m_members;
  CKelSCache<KELSOFTWARE> m_software;
  CKelSCache<KELPROGRAM> m_programs;
  SiteNameLookup m_siteName;
};

// ---- the editors' write-back rules (Qt-free halves of the dialogs) ----

// CDlgUrlClass / CDlgSWClass: the values the dialog reads.
struct LibraryInput {
  std::string name;
  int level = 1;
  int control = kControlAllow;
  int age = 99;
  std::string note;
};
void ApplyLibraryInput(CKelStruct<KELCTRLCLASS>& lib, int type, const LibraryInput& in);
LibraryInput ReadLibrary(const CKelStruct<KELCTRLCLASS>& lib);

// CDlgUrl: FALSE (with the reason) when the port is outside 0..99999999 or the domain is empty.
struct UrlInput {
  std::string domain;
  std::string port;  // as typed
  std::string note;
};
BOOL ApplyUrlInput(CKelStruct<KELCTRLURL>& url, const UrlInput& in, const std::string& admin, LONG library,
                   std::string* why);

// CDlgSoftWare: product name, parent software, company, the chosen category
// bit (in place of the old bits) and note; executable and version stay.
struct SoftwareInput {
  std::string product;
  std::string parent;
  std::string company;
  LONG category = 0x100000;
  std::string note;
};
void ApplySoftwareInput(CKelStruct<KELPROGRAM>& program, const SoftwareInput& in);

// CDlgProgram: display name and note; name, kind, executable, version and
// category bits stay as they were.
struct ProgramInput {
  std::string display;
  std::string note;
};
void ApplyProgramInput(CKelStruct<KELPROGRAM>& program, const ProgramInput& in);
