#pragma once
// CQueryManager: runs the query commands (35000-35100) and keeps their last
// results. Each family has its condition record, its result rows as received,
// a list fill and a print routine. The road of one query: condition dialog ->
// SQL text -> request -> rows accepted only when count x size = length ->
// fill -> caption. Results stay until the family's next accepted reply or
// ClearAll (logout).
//
// Result codes of RunSqlRequest: 0 done, QUERY_NOT_SENT (no text or a text too
// long), QUERY_NO_REPLY (0x1000001: nothing sent or no reply), QUERY_BAD_SIZE
// (the rows do not fit the length), or the server's negative status.

#include "COMMON/records/QueryCond.h"
#include "console/queries/QueryDialogs.h"
#include "console/queries/QueryUi.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CSockWorker;

inline constexpr int QUERY_NOT_SENT = 1;
inline constexpr int QUERY_NO_REPLY = 0x1000001;
inline constexpr int QUERY_BAD_SIZE = 0x1000002;

inline constexpr char kNoRightText[] = "当前管理员不能进行本操作！";
inline constexpr char kQueryFailedText[] = "查询失败：";
inline constexpr char kBadReplyText[] = "服务器的查询结果不完整，仍显示上次的结果。";
inline constexpr char kQueryNotBuiltText[] = "此查询在本控制台中尚不可用。";

class CQueryManager {
 public:
  struct Reply {
    int status = 0;
    std::vector<BYTE> data;
  };
  // The request seam: FALSE when nothing was sent or no reply came.
  using Sender = std::function<BOOL(DWORD code, const void* data, DWORD length, Reply* reply)>;

  explicit CQueryManager(CSockWorker* pSock);
  virtual ~CQueryManager();
  CQueryManager(const CQueryManager&) = delete;
  CQueryManager& operator=(const CQueryManager&) = delete;

  void SetSender(Sender sender) { m_sender = std::move(sender); }
  void SetUi(IQueryUi* ui) { m_ui = ui ? ui : &m_noUi; }
  void SetLookups(const QueryLookups& lookups) { m_lookups = lookups; }

  void ClearAll();
  BOOL OnCommand(UINT nID);
  // Redraws the stored result of the family whose node has this kind.
  BOOL ShowResult(int listType);
  // The kind of the current result (the attendance family's record).
  int GetCurrentResultKind() const { return m_attendCond.kind; }
  std::string GetExportHeaderText(int kind) const;
  // The right a command needs: (1028, bit).
  static int RightOfCommand(UINT nID);

  // ---- the families' parts, callable without a window ----
  int RunSqlRequest(DWORD code, const std::string& sql, std::size_t rowSize, std::vector<std::vector<BYTE>>* rows);
  int QueryUsageSums(int kind, const std::string& sql);
  int QueryManagerLog(const std::string& sql);
  void FillUsageSums();
  void FillManagerLog();
  BOOL PrintUsageSums();
  BOOL PrintManagerLog();

  QUERYCOND& UsageCond() { return m_usageCond; }
  QUERYCOND& LogCond() { return m_logCond; }
  const std::vector<std::vector<BYTE>>& UsageSums() const { return m_usageSums; }
  const std::vector<std::vector<BYTE>>& ManagerLog() const { return m_managerLog; }

 private:
  BOOL Send(DWORD code, const void* data, DWORD length, Reply* reply);
  BOOL RunUsageDialog(CQueryDialogModel& model, int kind, const char* title);

  CSockWorker* m_pSock;
  Sender m_sender;
  IQueryUi m_noUi;
  IQueryUi* m_ui = &m_noUi;
  QueryLookups m_lookups;
  // The condition records of the families (presets as the families start).
  QUERYCOND m_attendCond{};
  QUERYCOND m_usageCond{};
  QUERYCOND m_logCond{};
  std::vector<std::vector<BYTE>> m_usageSums;   // 48-byte rows
  std::vector<std::vector<BYTE>> m_managerLog;  // 168-byte rows
};
