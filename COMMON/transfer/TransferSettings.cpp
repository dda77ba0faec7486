#include "COMMON/transfer/TransferSettings.h"

#include "COMMON/net/Encrypter.h"
#include "platform/win/Profile.h"

#include <cstring>

namespace {

constexpr char kSection[] = "FILETRANSFER";

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

DWORD ReadMs(const std::string& ini, const char* key, DWORD fallback) {
  const int value = ReadProfileInt(ini, kSection, key, static_cast<int>(fallback));
  return value > 0 ? static_cast<DWORD>(value) : fallback;
}

}  // namespace

BOOL ParseTransferKey(const std::string& hex, BYTE (&block)[128]) {
  if (hex.empty() || hex.size() % 2 != 0 || hex.size() > 2 * sizeof block)
    return FALSE;
  BYTE parsed[128] = {};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]);
    const int lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0)
      return FALSE;
    parsed[i / 2] = static_cast<BYTE>(hi << 4 | lo);
  }
  std::memcpy(block, parsed, sizeof block);
  return TRUE;
}

TransferSettings DefaultTransferSettings() {
  TransferSettings s;
  ParseTransferKey(kDefaultTransferKeyHex, s.key.keyBlock);
  s.key.keyBits = 128;
  s.key.cipherMethod = static_cast<std::int32_t>(AES_METHOD);
  s.key.compressionMethod = 0;
  return s;
}

TransferSettings ReadTransferSettings(const std::string& iniFile) {
  TransferSettings s = DefaultTransferSettings();
  const std::string hex = ReadProfileText(iniFile, kSection, "KEY", "");
  if (!hex.empty())
    ParseTransferKey(hex, s.key.keyBlock);
  s.allowPlain = ReadProfileInt(iniFile, kSection, "PLAINTEXT", 0) != 0;
  s.connectTimeoutMs = ReadMs(iniFile, "CONNECTTIMEOUT", s.connectTimeoutMs);
  s.ioTimeoutMs = ReadMs(iniFile, "TIMEOUT", s.ioTimeoutMs);
  s.waitLimitMs = ReadMs(iniFile, "WAITLIMIT", s.waitLimitMs);
  return s;
}
