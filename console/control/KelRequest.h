#pragma once
// One request of the tagged-record families through the request channel:
// the argument packed, the reply waited for, a refusal's error record read.
// The client-control and information-push managers share it.

#include "COMMON/codec/KelStruct.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CSockWorker;

// The result of a routine that got no reply or a reply it could not read.
inline constexpr int KELREQ_FAILED = -1;
// The text of a reply whose data does not unpack.
inline constexpr char kImportErrorText[] = "数据导入出错";

class CKelRequest {
 public:
  // A test's stand-in for the channel: (code, packed argument, status out,
  // reply data out) -> FALSE when no reply came.
  using Sender = std::function<BOOL(DWORD code, const std::vector<BYTE>& arg, int* status, std::vector<BYTE>* data)>;

  explicit CKelRequest(CSockWorker* pSock) : m_pSock(pSock) {}
  void SetSender(Sender sender) { m_sender = std::move(sender); }
  static void SetReplyTimeout(DWORD ms);

  // 0 with the reply data; the status with the server's message (traced as a
  // CKelError) when refused; KELREQ_FAILED with the time-out text when no
  // reply came. `message` is UTF-8.
  template <class T>
  int Send(DWORD code, const CKelStruct<T>& arg, const char* timeoutText, std::vector<BYTE>* data,
           std::string* message) {
    std::vector<BYTE> packed;
    if (arg.GetSize() > 0)
      arg.PackNew(packed);
    return SendPacked(code, packed, timeoutText, data, message);
  }

  int SendPacked(DWORD code, const std::vector<BYTE>& packed, const char* timeoutText, std::vector<BYTE>* data,
                 std::string* message);

  // A request whose reply is one record (the stored one), or a collection
  // keyed by a field; "数据导入出错" and KELREQ_FAILED when it does not unpack.
  template <class A, class T>
  int SendForRecord(DWORD code, const CKelStruct<A>& arg, const char* timeoutText, CKelStruct<T>* out,
                    std::string* message);
  template <class A, class T>
  int SendForCollection(DWORD code, const CKelStruct<A>& arg, const char* timeoutText, std::size_t keyField,
                        CKelSCache<T>* out, std::string* message);

 private:
  CSockWorker* m_pSock;
  Sender m_sender;
};

// A text of a record from the server as the lists show it: UTF-8, cut at a
// character boundary to at most `maxBytes` GBK bytes; bytes that are no GBK
// become '?'.
std::string ServerText(const KelField& field, std::size_t maxBytes = 255);

// Unpacks a collection reply into records by key, the first of two with one
// key kept; FALSE (and `out` untouched) when the data does not unpack.
template <class T>
BOOL UnpackCollection(const std::vector<BYTE>& data, std::size_t keyField, CKelSCache<T>* out) {
  CKelSMap<DWORD, T> map;
  if (data.empty() || map.Unpack(data.data(), static_cast<DWORD>(data.size())) != data.size())
    return FALSE;
  map.StoreById(*out, keyField);
  return TRUE;
}

// One record that fills the reply data exactly.
template <class T>
BOOL UnpackRecord(const std::vector<BYTE>& data, CKelStruct<T>* out) {
  CKelStruct<T> rec;
  if (data.empty() || rec.Unpack(data.data(), static_cast<DWORD>(data.size())) != data.size())
    return FALSE;
  *out = rec;
  return TRUE;
}

template <class A, class T>
int CKelRequest::SendForRecord(DWORD code, const CKelStruct<A>& arg, const char* timeoutText, CKelStruct<T>* out,
                               std::string* message) {
  std::vector<BYTE> data;
  const int r = Send(code, arg, timeoutText, &data, message);
  if (r != 0)
    return r;
  if (!UnpackRecord(data, out)) {
    *message = kImportErrorText;
    return KELREQ_FAILED;
  }
  return 0;
}

template <class A, class T>
int CKelRequest::SendForCollection(DWORD code, const CKelStruct<A>& arg, const char* timeoutText, std::size_t keyField,
                                   CKelSCache<T>* out, std::string* message) {
  std::vector<BYTE> data;
  const int r = Send(code, arg, timeoutText, &data, message);
  if (r != 0)
    return r;
  if (!UnpackCollection(data, keyField, out)) {
    *message = kImportErrorText;
    return KELREQ_FAILED;
  }
  return 0;
}

// A set request: the stored record comes back, is cached under its id and
// handed to the caller.
template <class T>
int StoreReply(CKelRequest& request, DWORD code, const char* timeoutText, std::size_t idField, CKelStruct<T>& rec,
               CKelSCache<T>& cache, std::string* message) {
  CKelStruct<T> stored;
  const int r = request.SendForRecord(code, rec, timeoutText, &stored, message);
  if (r != 0)
    return r;
  cache[static_cast<DWORD>(stored[idField].Value())] = stored;
  rec = stored;
  return 0;
}

// A delete request with the cached record (the id alone when it is not cached).
template <class T>
int DeleteCached(CKelRequest& request, DWORD code, const char* timeoutText, std::size_t idField, LONG id,
                 CKelSCache<T>& cache, std::string* message) {
  CKelStruct<T> rec;
  auto it = cache.find(static_cast<DWORD>(id));
  if (it != cache.end())
    rec = it->second;
  else
    rec[idField].SetValue(id);
  const int r = request.Send(code, rec, timeoutText, nullptr, message);
  if (r == 0)
    cache.erase(static_cast<DWORD>(id));
  return r;
}

// The text of a reload's failure: the server's message, else the status's.
std::string LoadProblemText(int status, const std::string& message);

// A reload replaces a cache only with a reply that arrived whole; a refused,
// missing or malformed one keeps what the cache held, and *problem says why
// (emptied again by a reload that succeeds).
// `get` fills the cache and answers 0, or a status with a message.
template <class T, class Get>
BOOL ReloadKeepingCache(CKelSCache<T>& cache, std::string* problem, Get get) {
  std::string message;
  CKelSCache<T> kept;
  kept.swap(cache);
  const int r = get(&message);
  if (r == 0) {
    problem->clear();
    return TRUE;
  }
  cache.swap(kept);
  *problem = LoadProblemText(r, message);
  return FALSE;
}
