// The reply side of the file-transfer protocol: blocks read from a stream by
// CTransSock::ReadReply (any fragmentation), then every reply parser on what it
// hands out; and the parsers on raw bytes. Byte 0 chooses the route, byte 1 the
// receive size; the rest is what the server sends (plaintext packing, so the
// fuzzer reaches the records).

#include "COMMON/net/NetUtil.h"
#include "COMMON/transfer/TransRecords.h"
#include "COMMON/transfer/TransSock.h"

#include <algorithm>
#include <cstring>

namespace {

class StreamSock : public CTransSock {
 public:
  StreamSock(const std::uint8_t* data, std::size_t size, int slice)
      : CTransSock(nullptr, 0, 0, 0), m_data(data), m_size(size), m_slice(slice) {
    m_socket = 1000;  // Receive is overridden: the handle is never used
  }
  ~StreamSock() override { m_socket = INVALID_SOCKET; }
  int Receive(void* buffer, int size) override {
    const std::size_t n =
        std::min<std::size_t>({static_cast<std::size_t>(size), static_cast<std::size_t>(m_slice), m_size - m_pos});
    std::memcpy(buffer, m_data + m_pos, n);
    m_pos += n;
    return static_cast<int>(n);
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
  int m_slice;
};

void ParseAll(std::int32_t code, const BYTE* data, std::size_t length) {
  TRANSKEYREC key;
  TRANSIDENTITY identity;
  ParseKeyReply(code, data, length, code & 1, &key, &identity);
  TRANSFILEINFO info;
  if (ParseFileInfoReply(code, data, length, &info))
    SafeBaseName(info.cFileName, sizeof info.cFileName);
  TRANSBLOCKHEADER block;
  const BYTE* bytes = nullptr;
  if (ParseBlock(code, data, length, &block, &bytes) && block.count > 0) {
    volatile BYTE sink = bytes[block.count - 1];
    (void)sink;
  }
  ReplyInt(data, length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > (1u << 20))
    return 0;
  const int route = data[0] & 1;
  const int slice = 1 + data[1];
  data += 2;
  size -= 2;
  if (route == 1) {
    const std::int32_t code = size >= 4 ? static_cast<std::int32_t>(ReadLe32(data)) : 0;
    ParseAll(code, size >= 4 ? data + 4 : data, size >= 4 ? size - 4 : size);
    ParseAll(FT_KEY_OK, data, size);
    ParseAll(FT_BLOCK, data, size);
    ParseAll(FT_INFO_OK, data, size);
    if (size > 0)
      SafeBaseName(reinterpret_cast<const char*>(data), size);
    return 0;
  }
  StreamSock sock(data, size, slice);
  for (int i = 0; i < 64; ++i) {
    NETREPLY reply{};
    if (!sock.ReadReply(&reply))
      break;
    ParseAll(reply.code, reply.data, reply.length);
    FreeReply(&reply);
  }
  return 0;
}
