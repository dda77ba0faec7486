#include "console/control/NewsManager.h"

#include "COMMON/KelError.h"
#include "platform/win/CodePage.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr DWORD kGetColumns = 0x410001, kSetColumn = 0x410002, kDeleteColumn = 0x410003;
constexpr DWORD kGetItems = 0x420001, kSetItem = 0x420002, kDeleteItem = 0x420003;

const std::pair<const char*, LONG> kTypes[] = {
    {"图书", 1}, {"期刊", 2}, {"视频", 4}, {"文化活动", 8}, {"网址导航", 16}};
const std::pair<const char*, LONG> kReview[] = {{"无效", 0}, {"未审查", 1}, {"已审查", 2}};
const char* const kVideoCategories[] = {"讲座", "纪录片", "戏曲", "探索", "动漫", "影视", "综艺", "农业科技"};

bool ParseInt(const std::string& s, long* out) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0')
    return false;
  *out = v;
  return true;
}

}  // namespace

CNewsManager::CNewsManager(CSockWorker* pSock) : m_request(pSock) {}
CNewsManager::~CNewsManager() = default;

void CNewsManager::ClearAll() {
  m_columns.clear();
  m_items.clear();
  m_nCurrentColumn = 0;
}

int CNewsManager::GetColumns(std::string* message) {
  CKelStruct<KELNAVICLASSQUERY> q;
  q[0].SetValue(0);
  return m_request.SendForCollection(kGetColumns, q, "获取资讯栏目超时", newsf::kColId, &m_columns, message);
}

int CNewsManager::GetItems(std::string* message) {
  CKelStruct<KELNAVIQUERY> q;
  q[0].SetValue(0);
  // The items have a time-out text of their own.
  return m_request.SendForCollection(kGetItems, q, "获取资讯信息超时", newsf::kItemId, &m_items, message);
}

BOOL CNewsManager::LoadColumns() {
  return ReloadKeepingCache(m_columns, &m_loadProblems[static_cast<int>(List::Columns)],
                            [this](std::string* m) { return GetColumns(m); });
}

BOOL CNewsManager::LoadItems() {
  return ReloadKeepingCache(m_items, &m_loadProblems[static_cast<int>(List::Items)],
                            [this](std::string* m) { return GetItems(m); });
}

std::string CNewsManager::TakeLoadProblem(List list) {
  return std::exchange(m_loadProblems[static_cast<int>(list)], std::string());
}

int CNewsManager::SetColumn(CKelStruct<KELRCNAVICLASS>& column, std::string* message) {
  return StoreReply(m_request, kSetColumn, "设置资讯栏目超时", newsf::kColId, column, m_columns, message);
}

int CNewsManager::DeleteColumn(LONG id, std::string* message) {
  CKelStruct<KELRCNAVICLASS> column;
  column[newsf::kColId].SetValue(id);
  int r = m_request.Send(kDeleteColumn, column, "删除资讯栏目超时", nullptr, message);
  if (r != 0)
    return r;
  m_columns.erase(static_cast<DWORD>(id));
  // The server deletes the column's items with it.
  for (auto it = m_items.begin(); it != m_items.end();)
    it = it->second[newsf::kItemColumn].Value() == id ? m_items.erase(it) : std::next(it);
  return 0;
}

int CNewsManager::SetItem(CKelStruct<KELRCNAVI>& item, std::string* message) {
  return StoreReply(m_request, kSetItem, "设置资讯信息超时", newsf::kItemId, item, m_items, message);
}

int CNewsManager::DeleteItem(LONG id, std::string* message) {
  return DeleteCached(m_request, kDeleteItem, "删除资讯信息超时", newsf::kItemId, id, m_items, message);
}

const CKelStruct<KELRCNAVICLASS>* CNewsManager::FindColumn(LONG id) const {
  auto it = m_columns.find(static_cast<DWORD>(id));
  return it == m_columns.end() ? nullptr : &it->second;
}

const CKelStruct<KELRCNAVI>* CNewsManager::FindItem(LONG id) const {
  auto it = m_items.find(static_cast<DWORD>(id));
  return it == m_items.end() ? nullptr : &it->second;
}

int CNewsManager::GetColumnType(LONG id) const {
  const auto* c = FindColumn(id);
  return c ? (*c)[newsf::kColType].Value() : 0;
}

// ---- texts ----

std::string CNewsManager::ColumnTypeText(int type) {
  for (const auto& [text, value] : kTypes)
    if (value == type)
      return text;
  return "";
}

std::string CNewsManager::ReviewText(int state) {
  for (const auto& [text, value] : kReview)
    if (value == state)
      return text;
  return "";
}

std::string CNewsManager::AgeText(int code) {
  return CCtrlLibManager::GetAgeText(code);
}

std::vector<std::pair<std::string, LONG>> CNewsManager::PositionNames(int type) {
  const char* const* names = nullptr;
  static const char* const kBooks[] = {"重点推荐", "推荐", "最新上架"};
  static const char* const kJournals[] = {"重点推荐", "推荐期刊", "最新期刊"};
  static const char* const kVideos[] = {"推荐视频", "栏目2", "栏目3"};
  static const char* const kEvents[] = {"讲座预告", "活动预告", "演出信息"};
  static const char* const kOther[] = {"栏目1", "栏目2", "栏目3"};
  switch (type) {
    case 1:
      names = kBooks;
      break;
    case 2:
      names = kJournals;
      break;
    case 4:
      names = kVideos;
      break;
    case 8:
      names = kEvents;
      break;
    default:
      names = kOther;
  }
  return {{names[0], 1}, {names[1], 2}, {names[2], 4}};
}

std::vector<std::pair<std::string, LONG>> CNewsManager::SecondCategories(int type) {
  if (type != 4)
    return {{"默认", 0}};
  std::vector<std::pair<std::string, LONG>> out;
  for (std::size_t i = 0; i < std::size(kVideoCategories); ++i)
    out.emplace_back(kVideoCategories[i], static_cast<LONG>(i + 1));
  return out;
}

ComboFill CNewsManager::FillColumnTypeCombo(int type) {
  ComboFill f;
  for (const auto& [text, value] : kTypes) {
    if (value == type)
      f.selected = static_cast<int>(f.entries.size());
    f.entries.emplace_back(text, value);
  }
  return f;
}

ComboFill CNewsManager::FillReviewCombo(int state) {
  ComboFill f;
  for (const auto& [text, value] : kReview) {
    if (value == state)
      f.selected = static_cast<int>(f.entries.size());
    f.entries.emplace_back(text, value);
  }
  return f;
}

long CNewsManager::ReviewColour(const std::string& text) {
  if (text == "无效" || text == "未审查")
    return 0x0000FF;
  if (text == "已审查")
    return 0x00FF00;
  return -1;
}

bool CNewsManager::IsValidDate(LONG d) {
  const LONG y = d / 10000, m = d / 100 % 100, day = d % 100;
  return y >= 1900 && m >= 1 && m <= 12 && day >= 1 && day <= 31;
}

// ---- rows ----

std::string CNewsManager::SiteName(LONG siteId) const {
  return m_siteName ? m_siteName(siteId) : std::string();
}

std::vector<ListRow> CNewsManager::ColumnRows() const {
  std::vector<ListRow> rows;
  for (const auto& [id, c] : m_columns) {
    ListRow r;
    r.cells = {std::to_string(c[newsf::kColOrder].Value()),
               ServerText(c[newsf::kColName]),
               ColumnTypeText(c[newsf::kColType].Value()),
               AgeText(c[newsf::kColAge].Value()),
               ReviewText(c[newsf::kColReview].Value()),
               SiteName(c[newsf::kColSite].Value()),
               ServerText(c[newsf::kColNote])};
    r.image = 88;
    r.data = id;
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<ListRow> CNewsManager::ItemRows(LONG column) const {
  std::vector<ListRow> rows;
  for (const auto& [id, it] : m_items) {
    if (it[newsf::kItemColumn].Value() != column)
      continue;
    ListRow r;
    r.cells = {std::to_string(rows.size() + 1),        ServerText(it[newsf::kItemName]),
               ServerText(it[newsf::kItemAuthor]),     ServerText(it[newsf::kItemPublisher]),
               ServerText(it[newsf::kItemLink]),       ServerText(it[newsf::kItemCover]),
               AgeText(it[newsf::kItemAge].Value()),   ReviewText(it[newsf::kItemReview].Value()),
               SiteName(it[newsf::kItemSite].Value()), ServerText(it[newsf::kItemNote])};
    r.image = 89;
    r.data = id;
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<ListRow> CNewsManager::ColumnNodes() const {
  std::vector<ListRow> nodes;
  for (const auto& [id, c] : m_columns)
    nodes.push_back(MakeRow({ServerText(c[newsf::kColName])}, 88, id));
  return nodes;
}

// ---- editors ----

BOOL ApplyColumnInput(CKelStruct<KELRCNAVICLASS>& column, const ColumnInput& in, const std::string& admin,
                      std::string* why) {
  long order = 0;
  if (!ParseInt(in.order, &order) || order < 1 || order > 99999999) {
    *why = "请输入 1 和 99999999 之间的整数。";
    return FALSE;
  }
  if (in.name.find_first_not_of(" \t") == std::string::npos) {
    *why = "请输入栏目名称。";
    return FALSE;
  }
  column[newsf::kColName].SetTextUtf8(in.name);
  column[newsf::kColOrder].SetValue(static_cast<LONG>(order));
  column[newsf::kColType].SetValue(in.type);
  column[newsf::kColAge].SetValue(in.age);
  column[newsf::kColReview].SetValue(in.review);
  column[newsf::kColNote].SetTextUtf8(in.note);
  column[newsf::kColOperator].SetTextUtf8(admin);
  return TRUE;
}

BOOL ApplyItemInput(CKelStruct<KELRCNAVI>& item, int columnType, LONG column, const ItemInput& in,
                    const std::string& admin, std::string* why) {
  if (columnType == kColumnLinks) {
    *why = "该栏目下不需要新建资源";
    return FALSE;
  }
  if (in.name.find_first_not_of(" \t") == std::string::npos) {
    *why = "请输入资讯名称。";
    return FALSE;
  }
  item[newsf::kItemColumn].SetValue(column);
  item[newsf::kItemName].SetTextUtf8(in.name);
  item[newsf::kItemLink].SetTextUtf8(in.link);
  item[newsf::kItemCover].SetTextUtf8(columnType == 8 ? std::string() : in.cover);
  item[newsf::kItemAge].SetValue(in.age);
  item[newsf::kItemPosition].SetValue(in.position);
  item[newsf::kItemAuthor].SetTextUtf8(columnType == 4 ? std::to_string(in.second) : in.author);
  item[newsf::kItemPublisher].SetTextUtf8(columnType == 4 || columnType == 8 ? std::string() : in.publisher);
  item[newsf::kItemDate].SetValue(in.date);
  item[newsf::kItemIntro].SetTextUtf8(in.intro);
  item[newsf::kItemNote].SetTextUtf8(in.note);
  item[newsf::kItemReview].SetValue(in.review);
  item[newsf::kItemOperator].SetTextUtf8(admin);
  item[newsf::kItemSite].SetValue(0);
  item[newsf::kItemZero].SetValue(0);
  return TRUE;
}
