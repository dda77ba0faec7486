/*
 * Takes a query from a command's condition records to accepted rows. RunSqlRequest checks and
 * encodes its text, then joins RunRequest, which sends, judges the reply and replaces the caller's
 * rows only as its last step. Each earlier exit of the two calls RestoreRecords, which works from
 * the snapshot a CommandScope took, so a command must hold a scope while it edits its records.
 */
#include "console/queries/QueryRunner.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "console/core/FrameHost.h"
#include "console/queries/QuerySql.h"
#include "platform/win/CodePage.h"

namespace {

constexpr DWORD kTimeoutMs = 60000;
constexpr int kFirstErrorCode = 0x1000000;

}  // namespace

CQueryRunner::CommandScope::CommandScope(CQueryRunner* runner) : m_runner(runner) {
  // Scopes may nest: the outermost alone takes the snapshot, so a restore goes back to the start
  // of the whole command.
  if (m_runner->m_commandDepth++ > 0)
    return;
  m_runner->m_found.clear();
  for (const QUERYCOND* r : m_runner->m_records)
    m_runner->m_found.push_back(*r);
}

CQueryRunner::CommandScope::~CommandScope() {
  if (--m_runner->m_commandDepth == 0)
    m_runner->m_found.clear();
}

void CQueryRunner::RestoreRecords() {
  // A record registered after the snapshot makes the sizes differ; nothing is copied then, as
  // m_found has no entry for it.
  if (m_commandDepth == 0 || m_found.size() != m_records.size())
    return;
  for (std::size_t i = 0; i < m_records.size(); ++i)
    *m_records[i] = m_found[i];
}

BOOL CQueryRunner::RunConditionDialog(CQueryDialogModel& model) {
  if (m_ui->RunDialog(model))
    return TRUE;
  RestoreRecords();
  return FALSE;
}

BOOL CQueryRunner::Send(DWORD code, const void* data, DWORD length, Reply* reply) {
  if (m_sender)
    return m_sender(code, data, length, reply);
  if (!m_pSock || !m_pSock->SendRequest(code, data, length, 0, 1, 1, kTimeoutMs, FALSE))
    return FALSE;
  const NETREPLY& r = m_pSock->GetReply();
  // r refers to the socket's own reply, so status and bytes are copied out before ReleaseReply.
  reply->status = r.code;
  reply->data.assign(r.data, r.data + (r.data ? r.length : 0));
  m_pSock->ReleaseReply();
  return TRUE;
}

BOOL CQueryRunner::Allowed(int right) {
  if (GetFrameHost()->CheckRight(0, 1028, right))
    return TRUE;
  m_ui->Message(kNoRightText);
  return FALSE;
}

int CQueryRunner::RunSqlRequest(DWORD code, const std::string& sql, std::size_t rowSize, QueryRows* rows) {
  if (sql.empty()) {
    RestoreRecords();
    return QUERY_NOT_SENT;
  }
  if (!SqlFits(sql)) {
    m_ui->Message(kSqlTooLongText);
    RestoreRecords();
    return QUERY_NOT_SENT;
  }
  const std::string gbk = Utf8ToGbk(sql);
  return RunRequest(code, gbk.c_str(), static_cast<DWORD>(gbk.size() + 1), rowSize, rows);
}

int CQueryRunner::RunRequest(DWORD code, const void* data, DWORD length, std::size_t rowSize, QueryRows* rows) {
  m_ui->ShowWait("处理中...");
  Reply reply;
  const BOOL sent = Send(code, data, length, &reply);
  m_ui->HideWait();
  if (!sent) {
    // The old rows stay; the person is told they are not this query's.
    RestoreRecords();
    m_ui->Message(std::string(kQueryFailedText) + std::string(GetErrorText(QUERY_NO_REPLY)));
    return QUERY_NO_REPLY;
  }
  // The server refuses a request with a code of the error table and no rows.
  if (reply.status < 0 || (reply.status >= kFirstErrorCode && reply.data.empty())) {
    RestoreRecords();
    m_ui->Message(std::string(kQueryFailedText) + std::string(GetErrorText(reply.status)));
    return reply.status;
  }
  // Three rows of 48 bytes need exactly 144. Status 0 without data passes and empties the rows: a
  // valid query that found nothing.
  const std::uint64_t expected = static_cast<std::uint64_t>(reply.status) * rowSize;
  if (rowSize == 0 || expected != reply.data.size()) {
    // A malformed reply never empties the store.
    RestoreRecords();
    m_ui->Message(kBadReplyText);
    return QUERY_BAD_SIZE;
  }
  rows->clear();
  rows->reserve(reply.status);
  for (int i = 0; i < reply.status; ++i)
    rows->emplace_back(reply.data.begin() + i * rowSize, reply.data.begin() + (i + 1) * rowSize);
  return 0;
}
