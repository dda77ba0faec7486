#include "COMMON/transfer/TransRecords.h"

#include "COMMON/net/Encrypter.h"

#include <cstring>

namespace {

struct StateText {
  int state;
  const char* text;
};

constexpr StateText kStateTexts[] = {
    {TS_STARTING, "传输初始化"},    {TS_ACCEPTED, "开始传输"},         {TS_PROGRESS, "传输中"},
    {TS_CANCELLED, "用户取消"},     {TS_REFUSED, "传输被拒绝"},        {TS_MOVING, "文件移动中"},
    {TS_DONE, "传输完成"},          {TS_CONNECT_FAILED, "连接失败"},   {TS_GREETING_REFUSED, "握手失败"},
    {TS_KEY_REFUSED, "加解密失败"}, {TS_NOT_FOUND, "找不到文件"},      {TS_OPEN_FAILED, "打开出错"},
    {TS_BAD_DATA, "数据出错"},      {TS_SEND_FAILED, "发送出错"},      {TS_RECEIVE_FAILED, "接收出错"},
    {TS_TIMEOUT, "传输超时"},       {TS_WRITE_FAILED, "复制文件出错"},
};

// Key sizes the cipher takes (as CEncrypter chooses the key bytes).
bool UsableKeyBits(std::int32_t bits) {
  return (bits >= 97 && bits <= 128) || (bits >= 161 && bits <= 192) || (bits >= 225 && bits <= 256);
}

bool KnownMethod(std::int32_t method) {
  return method == 0 || method == static_cast<std::int32_t>(PACK_METHOD_ON);
}

}  // namespace

const char* TransferStateText(int state) {
  for (const StateText& s : kStateTexts)
    if (s.state == state)
      return s.text;
  return "错误";
}

BOOL ParseKeyReply(std::int32_t code, const BYTE* data, std::size_t length, BOOL allowPlain, TRANSKEYREC* key,
                   TRANSIDENTITY* identity) {
  if (code != FT_KEY_OK || !data || length < FT_KEY_REPLY_SIZE)
    return FALSE;
  TRANSKEYREC k;
  std::memcpy(&k, data, sizeof k);
  if (!KnownMethod(k.cipherMethod) || !KnownMethod(k.compressionMethod))
    return FALSE;
  // A server must not be able to switch the link to plaintext on its own.
  if (k.cipherMethod == 0 && !allowPlain)
    return FALSE;
  if (k.cipherMethod != 0 && !UsableKeyBits(k.keyBits))
    return FALSE;
  if (key)
    *key = k;
  if (identity)
    std::memcpy(identity, data + sizeof(TRANSKEYREC), sizeof(TRANSIDENTITY));
  return TRUE;
}

BOOL ParseFileInfoReply(std::int32_t code, const BYTE* data, std::size_t length, TRANSFILEINFO* info) {
  if (code == FT_NOT_FOUND || !data || length < sizeof(TRANSFILEINFO))
    return FALSE;
  TRANSFILEINFO f;
  std::memcpy(&f, data, sizeof f);
  if (!std::memchr(f.cFileName, '\0', sizeof f.cFileName))
    return FALSE;
  f.cAlternateFileName[sizeof f.cAlternateFileName - 1] = '\0';
  if (info)
    *info = f;
  return TRUE;
}

BOOL ParseBlock(std::int32_t code, const BYTE* data, std::size_t length, TRANSBLOCKHEADER* header, const BYTE** bytes) {
  if (code != FT_BLOCK || !data || length < sizeof(TRANSBLOCKHEADER))
    return FALSE;
  TRANSBLOCKHEADER h;
  h.number = static_cast<std::int32_t>(ReadLe32(data));
  h.last = static_cast<std::int32_t>(ReadLe32(data + 4));
  h.count = static_cast<std::int32_t>(ReadLe32(data + 8));
  if (h.count < 0 || h.count > TRANS_BLOCK_SIZE ||
      static_cast<std::size_t>(h.count) > length - sizeof(TRANSBLOCKHEADER))
    return FALSE;
  if (header)
    *header = h;
  if (bytes)
    *bytes = data + sizeof(TRANSBLOCKHEADER);
  return TRUE;
}

std::int32_t ReplyInt(const BYTE* data, std::size_t length) {
  return data && length >= 4 ? static_cast<std::int32_t>(ReadLe32(data)) : 0;
}

std::string SafeBaseName(const char* field, std::size_t size) {
  if (!field)
    return {};
  const void* end = std::memchr(field, '\0', size);
  if (!end)
    return {};
  std::string name(field, static_cast<const char*>(end));
  // Walk GBK characters so that a trail byte equal to '\' is not taken for a separator.
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F)
      return {};
    if (c >= 0x81 && c <= 0xFE && i + 1 < name.size()) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/' || c == ':')
      start = i + 1;
  }
  name.erase(0, start);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
    name.pop_back();
  if (name.empty())
    return {};
  return name;
}
