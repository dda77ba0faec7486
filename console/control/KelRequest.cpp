#include "console/control/KelRequest.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "platform/win/CodePage.h"

#include <atomic>

namespace {

std::atomic<DWORD> g_timeoutMs{60000};

}  // namespace

void CKelRequest::SetReplyTimeout(DWORD ms) {
  g_timeoutMs = ms;
}

int CKelRequest::SendPacked(DWORD code, const std::vector<BYTE>& packed, const char* timeoutText,
                            std::vector<BYTE>* data, std::string* message) {
  int status = 0;
  std::vector<BYTE> reply;
  BOOL got = FALSE;
  if (m_sender) {
    got = m_sender(code, packed, &status, &reply);
  } else if (m_pSock && m_pSock->SendRequest(code, packed.empty() ? nullptr : packed.data(),
                                             static_cast<DWORD>(packed.size()), 0, 1, 1, g_timeoutMs, FALSE)) {
    const NETREPLY& r = m_pSock->GetReply();
    status = r.code;
    if (r.data && r.length)
      reply.assign(r.data, r.data + r.length);
    m_pSock->ReleaseReply();
    got = TRUE;
  }
  if (!got) {
    if (message)
      *message = timeoutText;
    return KELREQ_FAILED;
  }
  if (status != 0) {
    char text[512] = "";
    if (ParseErrorReply(static_cast<DWORD>(reply.size()), reply.data(), text, sizeof text) && message)
      *message = text;
    else if (message)
      *message = GbkToUtf8(GetErrorText(status));
    return status;
  }
  if (data)
    *data = std::move(reply);
  return 0;
}

std::string ServerText(const KelField& field, std::size_t maxBytes) {
  const char* raw = field.Text();
  if (!raw)
    return {};
  std::string gbk(raw);
  gbk.resize(GbkCutLength(gbk, maxBytes));
  // A control character would break a list row or a one-line label.
  for (char& c : gbk)
    if (static_cast<unsigned char>(c) < 0x20)
      c = ' ';
  return GbkToUtf8(gbk);
}

std::string LoadProblemText(int status, const std::string& message) {
  return message.empty() ? GbkToUtf8(GetErrorText(status)) : message;
}
