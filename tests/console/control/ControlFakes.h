#pragma once
// A scripted channel for the tagged-record managers: each request is
// recorded, and the reply is the next one queued (or none).

#include "COMMON/codec/KelStruct.h"
#include "console/control/KelRequest.h"

#include <cstring>
#include <deque>
#include <vector>

struct ScriptedChannel {
  struct Reply {
    bool arrives = true;
    int status = 0;
    std::vector<BYTE> data;
  };
  std::deque<Reply> replies;
  std::vector<std::pair<DWORD, std::vector<BYTE>>> sent;

  CKelRequest::Sender Sender() {
    return [this](DWORD code, const std::vector<BYTE>& arg, int* status, std::vector<BYTE>* data) -> BOOL {
      sent.emplace_back(code, arg);
      if (replies.empty())
        return FALSE;
      Reply r = replies.front();
      replies.pop_front();
      *status = r.status;
      *data = r.data;
      return r.arrives ? TRUE : FALSE;
    };
  }
};

// A collection of records as the server writes it.
template <class T>
std::vector<BYTE> Collection(const std::vector<const CKelStruct<T>*>& records) {
  std::vector<BYTE> out(8, 0);
  const DWORD magic = KELS_COLLECTION_MAGIC, count = static_cast<DWORD>(records.size());
  std::memcpy(out.data(), &magic, 4);
  std::memcpy(out.data() + 4, &count, 4);
  for (const auto* r : records) {
    std::vector<BYTE> one;
    r->PackNew(one);
    out.insert(out.end(), one.begin(), one.end());
  }
  return out;
}
