#pragma once
// AES (FIPS-197) block cipher: an abstract block-cipher interface and the
// Rijndael implementation behind it. The lookup tables are generated from the
// field arithmetic of GF(2^8) on the first MakeKey of the program and shared by
// all instances. Bulk ECB work uses the processor's AES instructions when it has them.

#include "platform/win/WinTypes.h"

#include <cstdint>

class AES {
 public:
  virtual ~AES() = default;
  // Key sizes by bit count: 97-128 AES-128, 161-192 AES-192, 225-256 AES-256, using
  // the first 16, 24 or 32 key bytes; any other count is refused (FALSE).
  virtual BOOL MakeKey(const BYTE* key, int keyBits) = 0;
  virtual void EncryptBlock(const BYTE* in16, BYTE* out16) = 0;
  virtual void DecryptBlock(const BYTE* in16, BYTE* out16) = 0;
};

class rijndael : public AES {
 public:
  rijndael() = default;
  ~rijndael() override;

  BOOL MakeKey(const BYTE* key, int keyBits) override;
  void EncryptBlock(const BYTE* in16, BYTE* out16) override;
  void DecryptBlock(const BYTE* in16, BYTE* out16) override;

  // Independent 16-byte blocks, `in` and `out` may be the same.
  void EncryptBlocks(const BYTE* in, BYTE* out, std::size_t blocks);
  void DecryptBlocks(const BYTE* in, BYTE* out, std::size_t blocks);

  // Key bytes for a bit count (16, 24, 32), or 0 when the count is not supported.
  static int KeyBytesForBits(int keyBits);
  // Whether the shared tables have been generated (tests).
  static bool TablesBuilt();
  // Allows or forbids the processor's AES instructions (tests compare both paths);
  // returns whether they were allowed.
  static bool AllowHardware(bool allow);
  // The instructions are present and allowed.
  static bool HardwareActive();

 private:
  bool UseHardware() const;

  int m_keyWords = 0;  // (keyBits + 31) / 32
  int m_rounds = 0;
  std::uint32_t m_encKeys[60] = {};
  std::uint32_t m_decKeys[60] = {};
  // The same round keys as bytes, for the processor's instructions.
  BYTE m_encBytes[240] = {};
  BYTE m_decBytes[240] = {};
};
