#pragma once
// CNewsManager: the information-push columns and items (requests 0x410001 to
// 0x420003, commands 42001-42100): caches, list rows, the editors' rules and
// the preview's viewer start. Qt-free. Results as in CCtrlLibManager.

#include "COMMON/codec/KelRecords.h"
#include "console/control/CtrlLibManager.h"
#include "console/control/KelRequest.h"

#include <functional>
#include <string>
#include <vector>

class CSockWorker;

namespace newsf {
// KELRCNAVICLASS
inline constexpr std::size_t kColId = 0, kColType = 1, kColName = 2, kColOrder = 3, kColSite = 4, kColAge = 5,
                             kColReview = 6, kColNote = 8, kColOperator = 9;
// KELRCNAVI
inline constexpr std::size_t kItemColumn = 0, kItemId = 2, kItemPosition = 3, kItemLink = 4, kItemName = 5,
                             kItemAge = 6, kItemSite = 7, kItemZero = 8, kItemReview = 9, kItemAuthor = 13,
                             kItemPublisher = 14, kItemDate = 15, kItemIntro = 16, kItemCover = 17, kItemOperator = 18,
                             kItemNote = 19;
}  // namespace newsf

inline constexpr int kColumnLinks = 16;

class CNewsManager {
 public:
  explicit CNewsManager(CSockWorker* pSock);
  virtual ~CNewsManager();
  CNewsManager(const CNewsManager&) = delete;
  CNewsManager& operator=(const CNewsManager&) = delete;

  CKelRequest& Channel() { return m_request; }
  void ClearAll();

  BOOL LoadColumns();
  BOOL LoadItems();
  // Why the last reload of a list kept its cache as it was ("" when it did
  // not); taken once, by the view that shows that list.
  enum class List { Columns, Items };
  std::string TakeLoadProblem(List list);
  int GetColumns(std::string* message);
  int GetItems(std::string* message);
  int SetColumn(CKelStruct<KELRCNAVICLASS>& column, std::string* message);
  int DeleteColumn(LONG id, std::string* message);
  int SetItem(CKelStruct<KELRCNAVI>& item, std::string* message);
  int DeleteItem(LONG id, std::string* message);

  const CKelSCache<KELRCNAVICLASS>& Columns() const { return m_columns; }
  const CKelSCache<KELRCNAVI>& Items() const { return m_items; }
  const CKelStruct<KELRCNAVICLASS>* FindColumn(LONG id) const;
  const CKelStruct<KELRCNAVI>* FindItem(LONG id) const;
  int GetColumnType(LONG id) const;

  LONG m_nCurrentColumn = 0;

  // ---- texts ----
  static std::string ColumnTypeText(int type);
  static std::string ReviewText(int state);
  static std::string AgeText(int code);
  // The three position names of a column type (data 1, 2, 4).
  static std::vector<std::pair<std::string, LONG>> PositionNames(int type);
  // The second-level categories: the video ones, or only "默认" (0).
  static std::vector<std::pair<std::string, LONG>> SecondCategories(int type);
  static ComboFill FillColumnTypeCombo(int type);
  static ComboFill FillReviewCombo(int state);
  // COLORREF of a review-state cell: red for 无效 / 未审查, green for 已审查, else -1 (default).
  static long ReviewColour(const std::string& text);
  // A date written yyyymmdd that the date control can show.
  static bool IsValidDate(LONG yyyymmdd);

  // ---- rows ----
  using SiteNameLookup = std::function<std::string(LONG siteId)>;
  void SetSiteNameLookup(SiteNameLookup fn) { m_siteName = std::move(fn); }
  std::vector<ListRow> ColumnRows() const;
  std::vector<ListRow> ItemRows(LONG column) const;
  std::vector<ListRow> ColumnNodes() const;

 private:
  std::string SiteName(LONG siteId) const;

  CKelRequest m_request;
  std::string m_loadProblems[2];  // by List
  CKelSCache<KELRCNAVICLASS> m_columns;
  CKelSCache<KELRCNAVI> m_items;
  SiteNameLookup m_siteName;
};

// The column dialog's values (CDlgRCClass); FALSE with the reason for an
// order number outside 1..99999999 or an empty name.
struct ColumnInput {
  std::string name;
  std::string order;  // as typed
  int type = 1;
  int age = 99;
  int review = 2;
  std::string note;
};
BOOL ApplyColumnInput(CKelStruct<KELRCNAVICLASS>& column, const ColumnInput& in, const std::string& admin,
                      std::string* why);

// The item dialog's values (CDlgRC).
struct ItemInput {
  std::string name;
  std::string link;
  std::string cover;
  int age = 99;
  int position = 1;
  int second = 0;  // videos: the second-level category
  std::string author;
  std::string publisher;
  LONG date = 0;  // yyyymmdd
  std::string intro;
  std::string note;
  int review = 2;
};
BOOL ApplyItemInput(CKelStruct<KELRCNAVI>& item, int columnType, LONG column, const ItemInput& in,
                    const std::string& admin, std::string* why);
