#pragma once
// The request road shared by the query managers: a request with its payload,
// the wait window, and rows accepted only when count x size = length. A
// failed request or a malformed reply is told to the person and never
// touches the rows kept before.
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
  BOOL Send(DWORD code, const void* data, DWORD length, Reply* reply);
  // CheckRight(0, 1028, right), telling the person when it fails.
  BOOL Allowed(int right);

  CSockWorker* m_pSock;
  Sender m_sender;
  IQueryUi m_noUi;
  IQueryUi* m_ui = &m_noUi;
  QueryLookups m_lookups;
};

// One stored row as its record (a row is exactly the record's size once
// accepted; a shorter block reads as zeros).
template <class Row>
Row QueryRowOf(const std::vector<BYTE>& bytes) {
  Row r{};
  std::memcpy(&r, bytes.data(), bytes.size() < sizeof r ? bytes.size() : sizeof r);
  return r;
}
