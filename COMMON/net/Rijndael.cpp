/*
 * Expands an AES key into round keys and runs single blocks or runs of independent 16-byte blocks
 * through the cipher, with no chaining between blocks. MakeKey must succeed before a block call:
 * it builds the shared lookup tables once per process, then stores the encryption and decryption
 * schedules both as words and as bytes. Single-block calls work from the words and the tables.
 * Bulk calls take the byte form to the processor's AES instructions when those are present and
 * allowed, and otherwise loop over the single-block calls.
 */
#include "COMMON/net/Rijndael.h"

#include <atomic>
#include <cstring>
#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ROOK_AES_X86 1
#endif

namespace {

// Te and Td merge the byte substitution with the column mixing, one 256-entry table for each byte
// position in a column. Words hold a column with its first byte in the top bits.
struct Tables {
  std::uint8_t S[256];
  std::uint8_t Si[256];
  std::uint32_t Te[4][256];
  std::uint32_t Td[4][256];
  std::uint32_t rcon[10];
};

Tables g_tables;
std::once_flag g_tablesOnce;
// Only reports progress to TablesBuilt; the once flag is what keeps two threads from building
// together.
std::atomic<bool> g_tablesBuilt{false};
// Process-wide and read on each bulk call. Since MakeKey fills both key forms regardless, flipping
// it needs no new MakeKey.
std::atomic<bool> g_hardwareAllowed{true};

// Doubles in GF(2^8): a bit shifted out of the top is folded back as 0x1B, so 0x57 gives 0xAE and
// 0x80 gives 0x1B.
std::uint8_t XTime(std::uint8_t a) {
  return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0));
}

// Shift-and-add multiplication with XOR as the addition: Mul(s, 3) comes out as s ^ XTime(s).
std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
  std::uint8_t r = 0;
  while (b) {
    if (b & 1)
      r ^= a;
    a = XTime(a);
    b >>= 1;
  }
  return r;
}

std::uint32_t Ror8(std::uint32_t v) {
  return (v >> 8) | (v << 24);
}

void BuildTables() {
  // Powers and logarithms of the generator 3 give the multiplicative inverses.
  std::uint8_t pow[256];
  std::uint8_t log[256] = {};
  std::uint8_t x = 1;
  for (int i = 0; i < 255; ++i) {
    pow[i] = x;
    log[x] = static_cast<std::uint8_t>(i);
    // x ^ 2x is 3x, so x runs 1, 3, 5, 15, 17 and meets each nonzero byte once in 255 steps.
    x = static_cast<std::uint8_t>(x ^ XTime(x));
  }
  // The inverse of 1 needs this entry: log[1] is 0, so the lookup below reads pow[255]. Zero has
  // no logarithm and is handled apart.
  pow[255] = pow[0];
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t inv = i == 0 ? 0 : pow[255 - log[i]];
    std::uint8_t s = inv;
    std::uint8_t b = inv;
    // XORs the inverse with its rotations by 1 to 4 bits. For i = 1 that is 01^02^04^08^10 = 1F,
    // and the constant 63 makes it 7C.
    for (int k = 0; k < 4; ++k) {
      b = static_cast<std::uint8_t>((b << 1) | (b >> 7));
      s ^= b;
    }
    s ^= 0x63;
    g_tables.S[i] = s;
    g_tables.Si[s] = static_cast<std::uint8_t>(i);
  }
  // Needs a separate pass: the loop above fills Si in the order of the S values, so Si[i] is
  // certain only once that loop has ended.
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t s = g_tables.S[i];
    // For i = 0, s is 0x63, its double 0xC6 and its triple 0xA5, so Te[0][0] is 0xC66363A5.
    const std::uint32_t te = static_cast<std::uint32_t>(Mul(s, 2)) << 24 | static_cast<std::uint32_t>(s) << 16 |
                             static_cast<std::uint32_t>(s) << 8 | Mul(s, 3);
    const std::uint8_t si = g_tables.Si[i];
    const std::uint32_t td = static_cast<std::uint32_t>(Mul(si, 0x0E)) << 24 |
                             static_cast<std::uint32_t>(Mul(si, 0x09)) << 16 |
                             static_cast<std::uint32_t>(Mul(si, 0x0D)) << 8 | Mul(si, 0x0B);
    g_tables.Te[0][i] = te;
    g_tables.Td[0][i] = td;
    for (int t = 1; t < 4; ++t) {
      g_tables.Te[t][i] = Ror8(g_tables.Te[t - 1][i]);
      g_tables.Td[t][i] = Ror8(g_tables.Td[t - 1][i]);
    }
  }
  // Doubling from 1 gives 01, 02, up to 80, then 1B and 36. Ten are enough: AES-128 uses the most,
  // its last at word 40.
  std::uint8_t rc = 1;
  for (int i = 0; i < 10; ++i) {
    g_tables.rcon[i] = static_cast<std::uint32_t>(rc) << 24;
    rc = XTime(rc);
  }
  // Stored last, with release order, so a thread that reads true through the acquire load also
  // sees finished tables.
  g_tablesBuilt.store(true, std::memory_order_release);
}

// Big-endian whatever the host's byte order: 01 02 03 04 becomes 0x01020304, the layout the tables
// are built for.
std::uint32_t GetU32(const BYTE* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
void PutU32(BYTE* p, std::uint32_t v) {
  p[0] = static_cast<BYTE>(v >> 24);
  p[1] = static_cast<BYTE>(v >> 16);
  p[2] = static_cast<BYTE>(v >> 8);
  p[3] = static_cast<BYTE>(v);
}

std::uint32_t SubWord(std::uint32_t w) {
  const std::uint8_t* S = g_tables.S;
  return static_cast<std::uint32_t>(S[w >> 24]) << 24 | static_cast<std::uint32_t>(S[(w >> 16) & 0xFF]) << 16 |
         static_cast<std::uint32_t>(S[(w >> 8) & 0xFF]) << 8 | S[w & 0xFF];
}

#ifdef ROOK_AES_X86
bool CpuHasAes() {
  static const bool has = __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse2");
  return has;
}

// The target attribute lets these functions use AES instructions without requiring them of the
// whole file, so they may be reached only after CpuHasAes. The loads are unaligned because the key
// arrays promise no 16-byte alignment.
__attribute__((target("aes,sse2"))) void LoadKeys(const BYTE* bytes, int rounds, __m128i* keys) {
  for (int r = 0; r <= rounds; ++r)
    keys[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * r));
}

template <bool kEncrypt>
__attribute__((target("aes,sse2"))) inline __m128i Round(__m128i s, __m128i key) {
  if constexpr (kEncrypt)
    return _mm_aesenc_si128(s, key);
  else
    return _mm_aesdec_si128(s, key);
}

template <bool kEncrypt>
__attribute__((target("aes,sse2"))) inline __m128i LastRound(__m128i s, __m128i key) {
  if constexpr (kEncrypt)
    return _mm_aesenclast_si128(s, key);
  else
    return _mm_aesdeclast_si128(s, key);
}

// Decryption expects the schedule already reversed and passed through InvMixColumns, as m_decBytes
// holds it. Fifteen keys cover the longest case, 14 rounds plus the initial XOR.
template <bool kEncrypt>
__attribute__((target("aes,sse2"))) void CryptBlocksHw(const BYTE* keyBytes, int rounds, const BYTE* in, BYTE* out,
                                                       std::size_t blocks) {
  __m128i k[15];
  LoadKeys(keyBytes, rounds, k);
  // Eight blocks at a time keep the AES unit's pipeline full.
  std::size_t i = 0;
  // 20 blocks run as two batches of eight, then four singly. A batch is loaded completely before
  // its first store, which lets in and out be the same buffer.
  for (; i + 8 <= blocks; i += 8) {
    __m128i s[8];
    for (int j = 0; j < 8; ++j)
      s[j] = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * (i + j))), k[0]);
    for (int r = 1; r < rounds; ++r)
      for (int j = 0; j < 8; ++j)
        s[j] = Round<kEncrypt>(s[j], k[r]);
    for (int j = 0; j < 8; ++j)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * (i + j)), LastRound<kEncrypt>(s[j], k[rounds]));
  }
  for (; i < blocks; ++i) {
    __m128i s = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * i)), k[0]);
    for (int r = 1; r < rounds; ++r)
      s = Round<kEncrypt>(s, k[r]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * i), LastRound<kEncrypt>(s, k[rounds]));
  }
}
#endif

}  // namespace

// Writing through volatile pointers keeps the compiler from dropping the stores as dead. The
// bounds 60 and 240 must follow the array sizes in the class.
rijndael::~rijndael() {
  // Round keys are key material: do not leave them in freed memory.
  volatile std::uint32_t* e = m_encKeys;
  volatile std::uint32_t* d = m_decKeys;
  for (int i = 0; i < 60; ++i) {
    e[i] = 0;
    d[i] = 0;
  }
  volatile BYTE* eb = m_encBytes;
  volatile BYTE* db = m_decBytes;
  for (int i = 0; i < 240; ++i) {
    eb[i] = 0;
    db[i] = 0;
  }
}

// The accepted ranges are those that round up to 4, 6 or 8 whole words in MakeKey; 129 bits would
// make 5.
int rijndael::KeyBytesForBits(int keyBits) {
  if (keyBits >= 97 && keyBits <= 128)
    return 16;
  if (keyBits >= 161 && keyBits <= 192)
    return 24;
  if (keyBits >= 225 && keyBits <= 256)
    return 32;
  return 0;
}

bool rijndael::TablesBuilt() {
  return g_tablesBuilt.load(std::memory_order_acquire);
}

bool rijndael::AllowHardware(bool allow) {
  return g_hardwareAllowed.exchange(allow);
}

bool rijndael::HardwareActive() {
#ifdef ROOK_AES_X86
  return g_hardwareAllowed.load() && CpuHasAes();
#else
  return false;
#endif
}

bool rijndael::UseHardware() const {
  return m_rounds != 0 && HardwareActive();
}

BOOL rijndael::MakeKey(const BYTE* key, int keyBits) {
  const int keyBytes = KeyBytesForBits(keyBits);
  if (keyBytes == 0 || !key) {
    m_keyWords = m_rounds = 0;
    return FALSE;
  }
  // Must precede the key expansion, which reads S, rcon and Td. Threads arriving during the build
  // wait here until it is done.
  std::call_once(g_tablesOnce, BuildTables);
  const int nk = (keyBits + 31) / 32;
  m_keyWords = nk;
  // 4, 6 or 8 key words give 10, 12 or 14 rounds, hence 44, 52 or 60 schedule words; the last
  // fills the key arrays exactly.
  m_rounds = nk + 6;
  const int total = 4 * (m_rounds + 1);
  std::uint32_t* rk = m_encKeys;
  for (int i = 0; i < nk; ++i)
    rk[i] = GetU32(key + 4 * i);
  for (int i = nk; i < total; ++i) {
    // The first word of each nk-word group is rotated, substituted and mixed with a round
    // constant. With 8 key words the middle one is substituted too: word 8 takes rcon[0], word 12
    // only SubWord.
    std::uint32_t temp = rk[i - 1];
    if (i % nk == 0)
      temp = SubWord((temp << 8) | (temp >> 24)) ^ g_tables.rcon[i / nk - 1];
    else if (nk > 6 && i % nk == 4)
      temp = SubWord(temp);
    rk[i] = rk[i - nk] ^ temp;
  }
  // Equivalent inverse cipher: round keys in reverse order, the inner ones passed
  // through InvMixColumns.
  std::uint32_t* dk = m_decKeys;
  // Rounds are reversed but the four words within a round keep their order: with 10 rounds,
  // dk[0..3] is rk[40..43].
  for (int r = 0; r <= m_rounds; ++r)
    for (int c = 0; c < 4; ++c)
      dk[4 * r + c] = rk[4 * (m_rounds - r) + c];
  const std::uint8_t* S = g_tables.S;
  for (int i = 4; i < 4 * m_rounds; ++i) {
    const std::uint32_t w = dk[i];
    // Td already contains the inverse substitution, so looking up S first cancels it and leaves
    // InvMixColumns alone.
    dk[i] = g_tables.Td[0][S[w >> 24]] ^ g_tables.Td[1][S[(w >> 16) & 0xFF]] ^ g_tables.Td[2][S[(w >> 8) & 0xFF]] ^
            g_tables.Td[3][S[w & 0xFF]];
  }
  // The instructions take round keys in byte order: converted once here, not on
  // every bulk call.
  for (int i = 0; i < total; ++i) {
    PutU32(m_encBytes + 4 * i, rk[i]);
    PutU32(m_decBytes + 4 * i, dk[i]);
  }
  return TRUE;
}

void rijndael::EncryptBlock(const BYTE* in, BYTE* out) {
  const auto& Te = g_tables.Te;
  const std::uint8_t* S = g_tables.S;
  const std::uint32_t* rk = m_encKeys;
  std::uint32_t s0 = GetU32(in) ^ rk[0];
  std::uint32_t s1 = GetU32(in + 4) ^ rk[1];
  std::uint32_t s2 = GetU32(in + 8) ^ rk[2];
  std::uint32_t s3 = GetU32(in + 12) ^ rk[3];
  for (int r = 1; r < m_rounds; ++r) {
    rk += 4;
    // Taking each byte from the next column along performs ShiftRows. The results go to
    // temporaries because all four new columns still read the old s0 to s3.
    const std::uint32_t t0 =
        Te[0][s0 >> 24] ^ Te[1][(s1 >> 16) & 0xFF] ^ Te[2][(s2 >> 8) & 0xFF] ^ Te[3][s3 & 0xFF] ^ rk[0];
    const std::uint32_t t1 =
        Te[0][s1 >> 24] ^ Te[1][(s2 >> 16) & 0xFF] ^ Te[2][(s3 >> 8) & 0xFF] ^ Te[3][s0 & 0xFF] ^ rk[1];
    const std::uint32_t t2 =
        Te[0][s2 >> 24] ^ Te[1][(s3 >> 16) & 0xFF] ^ Te[2][(s0 >> 8) & 0xFF] ^ Te[3][s1 & 0xFF] ^ rk[2];
    const std::uint32_t t3 =
        Te[0][s3 >> 24] ^ Te[1][(s0 >> 16) & 0xFF] ^ Te[2][(s1 >> 8) & 0xFF] ^ Te[3][s2 & 0xFF] ^ rk[3];
    s0 = t0;
    s1 = t1;
    s2 = t2;
    s3 = t3;
  }
  rk += 4;
  // The final round has no column mixing, so it uses the plain S table. Output is written only
  // after the input has been read, so in and out may be the same block.
  auto last = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t k) {
    return (static_cast<std::uint32_t>(S[a >> 24]) << 24 | static_cast<std::uint32_t>(S[(b >> 16) & 0xFF]) << 16 |
            static_cast<std::uint32_t>(S[(c >> 8) & 0xFF]) << 8 | S[d & 0xFF]) ^
           k;
  };
  PutU32(out, last(s0, s1, s2, s3, rk[0]));
  PutU32(out + 4, last(s1, s2, s3, s0, rk[1]));
  PutU32(out + 8, last(s2, s3, s0, s1, rk[2]));
  PutU32(out + 12, last(s3, s0, s1, s2, rk[3]));
}

// Mirrors EncryptBlock with the columns picked the other way round (s0, s3, s2, s1), which undoes
// ShiftRows. The key pointer still moves forward because m_decKeys is stored reversed.
void rijndael::DecryptBlock(const BYTE* in, BYTE* out) {
  const auto& Td = g_tables.Td;
  const std::uint8_t* Si = g_tables.Si;
  const std::uint32_t* rk = m_decKeys;
  std::uint32_t s0 = GetU32(in) ^ rk[0];
  std::uint32_t s1 = GetU32(in + 4) ^ rk[1];
  std::uint32_t s2 = GetU32(in + 8) ^ rk[2];
  std::uint32_t s3 = GetU32(in + 12) ^ rk[3];
  for (int r = 1; r < m_rounds; ++r) {
    rk += 4;
    const std::uint32_t t0 =
        Td[0][s0 >> 24] ^ Td[1][(s3 >> 16) & 0xFF] ^ Td[2][(s2 >> 8) & 0xFF] ^ Td[3][s1 & 0xFF] ^ rk[0];
    const std::uint32_t t1 =
        Td[0][s1 >> 24] ^ Td[1][(s0 >> 16) & 0xFF] ^ Td[2][(s3 >> 8) & 0xFF] ^ Td[3][s2 & 0xFF] ^ rk[1];
    const std::uint32_t t2 =
        Td[0][s2 >> 24] ^ Td[1][(s1 >> 16) & 0xFF] ^ Td[2][(s0 >> 8) & 0xFF] ^ Td[3][s3 & 0xFF] ^ rk[2];
    const std::uint32_t t3 =
        Td[0][s3 >> 24] ^ Td[1][(s2 >> 16) & 0xFF] ^ Td[2][(s1 >> 8) & 0xFF] ^ Td[3][s0 & 0xFF] ^ rk[3];
    s0 = t0;
    s1 = t1;
    s2 = t2;
    s3 = t3;
  }
  rk += 4;
  auto last = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t k) {
    return (static_cast<std::uint32_t>(Si[a >> 24]) << 24 | static_cast<std::uint32_t>(Si[(b >> 16) & 0xFF]) << 16 |
            static_cast<std::uint32_t>(Si[(c >> 8) & 0xFF]) << 8 | Si[d & 0xFF]) ^
           k;
  };
  PutU32(out, last(s0, s3, s2, s1, rk[0]));
  PutU32(out + 4, last(s1, s0, s3, s2, rk[1]));
  PutU32(out + 8, last(s2, s1, s0, s3, rk[2]));
  PutU32(out + 12, last(s3, s2, s1, s0, rk[3]));
}

// The count is in blocks, not bytes, and zero does nothing. The path is chosen once for the whole
// call.
void rijndael::EncryptBlocks(const BYTE* in, BYTE* out, std::size_t blocks) {
#ifdef ROOK_AES_X86
  if (UseHardware()) {
    CryptBlocksHw<true>(m_encBytes, m_rounds, in, out, blocks);
    return;
  }
#endif
  for (std::size_t i = 0; i < blocks; ++i)
    EncryptBlock(in + 16 * i, out + 16 * i);
}

void rijndael::DecryptBlocks(const BYTE* in, BYTE* out, std::size_t blocks) {
#ifdef ROOK_AES_X86
  if (UseHardware()) {
    CryptBlocksHw<false>(m_decBytes, m_rounds, in, out, blocks);
    return;
  }
#endif
  for (std::size_t i = 0; i < blocks; ++i)
    DecryptBlock(in + 16 * i, out + 16 * i);
}
