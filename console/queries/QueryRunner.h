#pragma once
// The request road shared by the query managers: a request with its payload,
// the wait window, and rows accepted only when count x size = length. A
// failed request or a malformed reply is told to the person and never
// touches the rows kept before.
//
// The condition records of a manager's families follow one rule: a command
// works on them as on a copy and keeps what it wrote only when its replies are
// accepted. When a request of the command fails, is refused or is malformed,
// or its condition dialog is cancelled, every record is put back as the
// command found it, so that the rows still shown keep their title, period and
// kind for redisplay, print and save.
//
// Result codes of RunRequest: 0 done, QUERY_NOT_SENT (no text or a text too
// long), QUERY_NO_REPLY (0x1000001: nothing sent or no reply), QUERY_BAD_SIZE
// (the rows do not fit the length), or the server's negative status.

#include "console/queries/QueryDialogs.h"
#include "console/queries/QueryUi.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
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

using QueryRows = std::vector<std::vector<BYTE>>;

class CQueryRunner {
 public:
  struct Reply {
    int status = 0;
    std::vector<BYTE> data;
  };
  // The request seam: FALSE when nothing was sent or no reply came.
  using Sender = std::function<BOOL(DWORD code, const void* data, DWORD length, Reply* reply)>;

  explicit CQueryRunner(CSockWorker* pSock) : m_pSock(pSock) {}
  virtual ~CQueryRunner() = default;
  CQueryRunner(const CQueryRunner&) = delete;
  CQueryRunner& operator=(const CQueryRunner&) = delete;

  void SetSender(Sender sender) { m_sender = std::move(sender); }
  void SetUi(IQueryUi* ui) { m_ui = ui ? ui : &m_noUi; }
  void SetLookups(const QueryLookups& lookups) { m_lookups = lookups; }

  // A request with a fixed record (or any payload).
  int RunRequest(DWORD code, const void* data, DWORD length, std::size_t rowSize, QueryRows* rows);
  // An SQL text (UTF-8), sent in code page 936 with its zero.
  int RunSqlRequest(DWORD code, const std::string& sql, std::size_t rowSize, QueryRows* rows);

 protected:
  // A manager names its families' records once, at construction.
  void RegisterRecord(QUERYCOND* record) { m_records.push_back(record); }
  // Held for the length of one command: the records as the command found them.
  class CommandScope {
   public:
    explicit CommandScope(CQueryRunner* runner);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

   private:
    CQueryRunner* m_runner;
  };
  // The condition dialog of a command; Cancel puts the records back.
  BOOL RunConditionDialog(CQueryDialogModel& model);
  // Puts the records back as the running command found them (nothing outside a command).
  void RestoreRecords();

  BOOL Send(DWORD code, const void* data, DWORD length, Reply* reply);
  // CheckRight(0, 1028, right), telling the person when it fails.
  BOOL Allowed(int right);

  CSockWorker* m_pSock;
  Sender m_sender;
  IQueryUi m_noUi;
  IQueryUi* m_ui = &m_noUi;
  QueryLookups m_lookups;

 private:
  std::vector<QUERYCOND*> m_records;
  std::vector<QUERYCOND> m_found;  // the records as the running command found them
  int m_commandDepth = 0;
};

// One stored row as its record (a row is exactly the record's size once
// accepted; a shorter block reads as zeros).
template <class Row>
Row QueryRowOf(const std::vector<BYTE>& bytes) {
  Row r{};
  std::memcpy(&r, bytes.data(), bytes.size() < sizeof r ? bytes.size() : sizeof r);
  return r;
}
