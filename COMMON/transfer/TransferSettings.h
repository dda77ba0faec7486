#pragma once
// Settings of the file-transfer client, read from the using program's ini file,
// section FILETRANSFER:
//   KEY             the file-transfer key block in hexadecimal (at most 128 bytes;
//                   AES-128 uses the first 16). It must equal the file server's.
//   PLAINTEXT       1 lets a server's key record switch encryption off (default 0).
//   CONNECTTIMEOUT  connect time-out in ms (default 5000).
//   TIMEOUT         time-out of every receive and send in ms (default 30000).
//   WAITLIMIT       longest blocking download of CKelFtpClient in ms (default 300000).
// The key is a secret of the installation: it is never traced or logged.

#include "COMMON/transfer/TransRecords.h"

#include <string>

// The key block when the ini file names none: the ASCII text "RookFileTransfer",
// then zeros. The simulator's file server uses the same default.
inline constexpr char kDefaultTransferKeyHex[] = "526f6f6b46696c655472616e73666572";

struct TransferSettings {
  TRANSKEYREC key{};  // filled by DefaultTransferSettings / ReadTransferSettings
  BOOL allowPlain = FALSE;
  DWORD connectTimeoutMs = 5000;
  DWORD ioTimeoutMs = 30000;
  DWORD waitLimitMs = 300000;
};

// The defaults above, with the default key, 128 bits, AES, no compression.
TransferSettings DefaultTransferSettings();
// The settings of one ini file; a missing or malformed value keeps its default
// (a KEY that is not hexadecimal, or longer than 128 bytes, is ignored).
TransferSettings ReadTransferSettings(const std::string& iniFile);
// Hexadecimal text into a key block of 128 bytes (zero-filled); FALSE when the
// text is empty, longer than 256 digits or not hexadecimal.
BOOL ParseTransferKey(const std::string& hex, BYTE (&block)[128]);
