#include "COMMON/net/Compresser.h"

#include "COMMON/net/NetRecords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the match search reads words in little-endian order"
#endif

namespace {

// The published coder's parameters.
constexpr int N = 4096;                      // ring buffer
constexpr int F = 60;                        // look-ahead
constexpr int THRESHOLD = 2;                 // matches of up to this length go as literals
constexpr int NIL = N;                       // no node in the dictionary trees
constexpr int N_CHAR = 256 - THRESHOLD + F;  // 314 symbols: literals, then lengths 3..60
constexpr int T = N_CHAR * 2 - 1;            // 627 tree nodes
constexpr int R = T - 1;                     // root
constexpr unsigned MAX_FREQ = 0x8000;        // root frequency that triggers a rebuild

// Fixed code of the upper 6 bits of a match position: length and left-aligned code.
constexpr std::array<std::uint8_t, 64> p_len = {
    0x03, 0x04, 0x04, 0x04, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x06, 0x06, 0x06, 0x06,
    0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07,
    0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07,
    0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08};
constexpr std::array<std::uint8_t, 64> p_code = {
    0x00, 0x20, 0x30, 0x40, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x80, 0x88, 0x90, 0x94, 0x98, 0x9C,
    0xA0, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE,
    0xD0, 0xD2, 0xD4, 0xD6, 0xD8, 0xDA, 0xDC, 0xDE, 0xE0, 0xE2, 0xE4, 0xE6, 0xE8, 0xEA, 0xEC, 0xEE,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};

// The decoding tables d_code/d_len: for each leading byte, the upper position
// bits and the code length. Each code of length L covers 2^(8-L) leading bytes.
struct DecodeTables {
  std::array<std::uint8_t, 256> d_code{};
  std::array<std::uint8_t, 256> d_len{};
};
constexpr DecodeTables MakeDecodeTables() {
  DecodeTables t;
  for (int j = 0; j < 64; ++j) {
    const int span = 1 << (8 - p_len[j]);
    for (int b = p_code[j]; b < p_code[j] + span; ++b) {
      t.d_code[b] = static_cast<std::uint8_t>(j);
      t.d_len[b] = p_len[j];
    }
  }
  return t;
}
constexpr DecodeTables kDecode = MakeDecodeTables();
// The position code is a complete prefix code: its codes tile the 256 leading bytes.
constexpr bool PositionCodeTiles() {
  int next = 0;
  for (int j = 0; j < 64; ++j) {
    if (p_code[j] != next)
      return false;
    next += 1 << (8 - p_len[j]);
  }
  return next == 256;
}
static_assert(PositionCodeTiles());
static_assert(kDecode.d_code[0x00] == 0 && kDecode.d_len[0x1F] == 3 && kDecode.d_code[0xFF] == 63);

// Adaptive Huffman tree of the literals and match lengths.
struct HuffTree {
  unsigned freq[T + 1];  // node frequencies; freq[T] is a sentinel above any count
  int prnt[T + N_CHAR];  // parents; [T..T+N_CHAR-1] locate the leaf of each symbol
  int son[T];            // children son[i], son[i] + 1; >= T for a leaf

  void Start() {
    for (int i = 0; i < N_CHAR; i++) {
      freq[i] = 1;
      son[i] = i + T;
      prnt[i + T] = i;
    }
    for (int i = 0, j = N_CHAR; j <= R; i += 2, j++) {
      freq[j] = freq[i] + freq[i + 1];
      son[j] = i;
      prnt[i] = prnt[i + 1] = j;
    }
    freq[T] = 0xFFFF;
    prnt[R] = 0;
  }

  // Halves the frequencies and rebuilds the tree from the leaves.
  void Reconstruct() {
    int j = 0;
    for (int i = 0; i < T; i++) {
      if (son[i] >= T) {
        freq[j] = (freq[i] + 1) / 2;
        son[j] = son[i];
        j++;
      }
    }
    for (int i = 0, j = N_CHAR; j < T; i += 2, j++) {
      const unsigned f = freq[j] = freq[i] + freq[i + 1];
      int k = j - 1;
      while (f < freq[k])
        k--;
      k++;
      const std::size_t count = static_cast<std::size_t>(j - k);
      std::memmove(&freq[k + 1], &freq[k], count * sizeof(freq[0]));
      freq[k] = f;
      std::memmove(&son[k + 1], &son[k], count * sizeof(son[0]));
      son[k] = i;
    }
    for (int i = 0; i < T; i++) {
      const int k = son[i];
      if (k >= T)
        prnt[k] = i;
      else
        prnt[k] = prnt[k + 1] = i;
    }
  }

  // Counts symbol c once and restores the sibling order on its way to the root.
  void Update(int c) {
    if (freq[R] == MAX_FREQ)
      Reconstruct();
    c = prnt[c + T];
    do {
      const unsigned k = ++freq[c];
      int l = c + 1;
      if (k > freq[l]) {
        while (k > freq[++l]) {
        }
        l--;
        freq[c] = freq[l];
        freq[l] = k;

        const int i = son[c];
        prnt[i] = l;
        if (i < T)
          prnt[i + 1] = l;

        const int j = son[l];
        son[l] = i;

        prnt[j] = c;
        if (j < T)
          prnt[j + 1] = c;
        son[c] = j;

        c = l;
      }
    } while ((c = prnt[c]) != 0);
  }
};

// Most significant bit first, into a bounded block.
class BitWriter {
 public:
  BitWriter(BYTE* out, DWORD limit) : m_out(out), m_limit(limit) {}
  void Put(std::uint32_t value, int count) {  // the low `count` bits of value, count <= 32
    m_acc = (m_acc << count) | (value & ((std::uint64_t{1} << count) - 1));
    m_bits += count;
    while (m_bits >= 8) {
      m_bits -= 8;
      Emit(static_cast<BYTE>(m_acc >> m_bits));
    }
  }
  void Flush() {
    if (m_bits > 0)
      Emit(static_cast<BYTE>(m_acc << (8 - m_bits)));
    m_bits = 0;
  }
  bool Overflowed() const { return m_overflow; }
  DWORD Length() const { return m_pos; }

 private:
  void Emit(BYTE b) {
    if (m_pos < m_limit)
      m_out[m_pos++] = b;
    else
      m_overflow = true;
  }
  BYTE* m_out;
  DWORD m_limit;
  DWORD m_pos = 0;
  std::uint64_t m_acc = 0;
  int m_bits = 0;
  bool m_overflow = false;
};

struct Encoder {
  HuffTree huff;
  // N + F - 1 bytes as in the published coder, and room for the comparison below
  // to read whole words past the last one.
  BYTE text_buf[N + F - 1 + 8];
  // Node numbers reach N + 256, so 16 bits hold them and the trees stay in cache.
  std::int16_t lson[N + 1];
  std::int16_t rson[N + 257];
  std::int16_t dad[N + 1];
  int match_position = 0;
  int match_length = 0;

  void InitTree() {
    for (int i = N + 1; i <= N + 256; i++)
      rson[i] = NIL;
    for (int i = 0; i < N; i++)
      dad[i] = NIL;
  }

  // The first i in 1..F-1 where the strings differ, with the sign of the
  // difference in cmp; F when they agree throughout. Eight bytes at a time.
  static int FirstDifference(const BYTE* key, const BYTE* other, int* cmp) {
    for (int i = 1; i < F; i += 8) {
      std::uint64_t a;
      std::uint64_t b;
      std::memcpy(&a, key + i, 8);
      std::memcpy(&b, other + i, 8);
      if (const std::uint64_t x = a ^ b) {
        const int j = i + __builtin_ctzll(x) / 8;  // lowest address first: little-endian
        if (j >= F)
          break;
        *cmp = key[j] - other[j];
        return j;
      }
    }
    *cmp = 0;
    return F;
  }

  // Inserts the string at r and records the longest match with the nearest position.
  void InsertNode(int r) {
    int cmp = 1;
    const BYTE* key = &text_buf[r];
    int p = N + 1 + key[0];
    rson[r] = lson[r] = NIL;
    match_length = 0;
    for (;;) {
      if (cmp >= 0) {
        if (rson[p] != NIL) {
          p = rson[p];
        } else {
          rson[p] = r;
          dad[r] = p;
          return;
        }
      } else {
        if (lson[p] != NIL) {
          p = lson[p];
        } else {
          lson[p] = r;
          dad[r] = p;
          return;
        }
      }
      const int i = FirstDifference(key, &text_buf[p], &cmp);
      if (i > THRESHOLD) {
        if (i > match_length) {
          match_position = ((r - p) & (N - 1)) - 1;
          if ((match_length = i) >= F)
            break;
        }
        if (i == match_length) {
          const int c = ((r - p) & (N - 1)) - 1;
          if (c < match_position)
            match_position = c;
        }
      }
    }
    // A full match: r takes p's place in the tree.
    dad[r] = dad[p];
    lson[r] = lson[p];
    rson[r] = rson[p];
    dad[lson[p]] = r;
    dad[rson[p]] = r;
    if (rson[dad[p]] == p)
      rson[dad[p]] = r;
    else
      lson[dad[p]] = r;
    dad[p] = NIL;
  }

  void DeleteNode(int p) {
    if (dad[p] == NIL)
      return;
    int q;
    if (rson[p] == NIL) {
      q = lson[p];
    } else if (lson[p] == NIL) {
      q = rson[p];
    } else {
      q = lson[p];
      if (rson[q] != NIL) {
        do {
          q = rson[q];
        } while (rson[q] != NIL);
        rson[dad[q]] = lson[q];
        dad[lson[q]] = dad[q];
        lson[q] = lson[p];
        dad[lson[p]] = q;
      }
      rson[q] = rson[p];
      dad[rson[p]] = q;
    }
    dad[q] = dad[p];
    if (rson[dad[p]] == p)
      rson[dad[p]] = q;
    else
      lson[dad[p]] = q;
    dad[p] = NIL;
  }

  // The code of a symbol is its path from the root; false when it is too deep for
  // one write (the frequency limit keeps trees far shallower).
  bool EncodeChar(BitWriter& out, int c) {
    std::uint32_t code = 0;
    int len = 0;
    int k = huff.prnt[c + T];
    do {
      if (len == 32)
        return false;
      code |= static_cast<std::uint32_t>(k & 1) << len;
      len++;
    } while ((k = huff.prnt[k]) != R);
    out.Put(code, len);
    huff.Update(c);
    return true;
  }

  static void EncodePosition(BitWriter& out, unsigned c) {
    const unsigned i = c >> 6;
    out.Put(p_code[i] >> (8 - p_len[i]), p_len[i]);
    out.Put(c & 0x3F, 6);
  }

  bool Encode(const BYTE* in, DWORD length, BitWriter& out) {
    DWORD inPos = 0;
    huff.Start();
    InitTree();
    std::memset(text_buf, 0, sizeof text_buf);
    int s = 0;
    int r = N - F;
    for (int i = s; i < r; i++)
      text_buf[i] = ' ';
    int len;
    for (len = 0; len < F && inPos < length; len++)
      text_buf[r + len] = in[inPos++];
    for (int i = 1; i <= F; i++)
      InsertNode(r - i);
    InsertNode(r);
    do {
      if (match_length > len)
        match_length = len;
      if (match_length <= THRESHOLD) {
        match_length = 1;
        if (!EncodeChar(out, text_buf[r]))
          return false;
      } else {
        if (!EncodeChar(out, 255 - THRESHOLD + match_length))
          return false;
        EncodePosition(out, static_cast<unsigned>(match_position));
      }
      if (out.Overflowed())
        return false;
      const int last_match_length = match_length;
      int i;
      for (i = 0; i < last_match_length && inPos < length; i++) {
        const BYTE c = in[inPos++];
        DeleteNode(s);
        text_buf[s] = c;
        if (s < F - 1)
          text_buf[s + N] = c;
        s = (s + 1) & (N - 1);
        r = (r + 1) & (N - 1);
        InsertNode(r);
      }
      while (i++ < last_match_length) {
        DeleteNode(s);
        s = (s + 1) & (N - 1);
        r = (r + 1) & (N - 1);
        if (--len)
          InsertNode(r);
      }
    } while (len > 0);
    out.Flush();
    return !out.Overflowed();
  }
};

struct Decoder {
  HuffTree huff;
  BYTE text_buf[N];

  // The bit reader lives in locals here: stores to the output bytes could alias
  // members and force every bit to be reloaded. Past the end of the block it gives
  // zero bits and counts them, so that a stream that needs them is refused.
  bool Decode(const BYTE* in, DWORD length, BYTE* out, DWORD size) {
    huff.Start();
    std::memset(text_buf, ' ', N - F);
    std::memset(text_buf + N - F, 0, F);
    const BYTE* p = in;
    const BYTE* const end = in + length;
    std::uint64_t buf = 0;  // `count` valid bits, left-aligned
    int count = 0;
    std::uint64_t past = 0;  // zero bytes loaded past the end
    auto refill = [&] {
      while (count <= 56) {
        std::uint64_t b = 0;
        if (p < end)
          b = *p++;
        else
          past++;
        buf |= b << (56 - count);
        count += 8;
      }
    };
    auto bit = [&] {
      if (count == 0)
        refill();
      const unsigned v = static_cast<unsigned>(buf >> 63);
      buf <<= 1;
      count--;
      return v;
    };
    const int* const son = huff.son;
    int r = N - F;
    DWORD done = 0;
    while (done < size) {
      unsigned c = static_cast<unsigned>(son[R]);
      while (c < T) {
        c += bit();
        c = static_cast<unsigned>(son[c]);
      }
      c -= T;
      huff.Update(static_cast<int>(c));
      if (c < 256) {
        out[done++] = static_cast<BYTE>(c);
        text_buf[r++] = static_cast<BYTE>(c);
        r &= (N - 1);
      } else {
        if (count < 8)
          refill();
        unsigned i = static_cast<unsigned>(buf >> 56);
        buf <<= 8;
        count -= 8;
        const unsigned upper = static_cast<unsigned>(kDecode.d_code[i]) << 6;
        unsigned j = kDecode.d_len[i] - 2u;
        while (j--)
          i = (i << 1) + bit();
        const unsigned position = upper | (i & 0x3F);
        const int from = (r - static_cast<int>(position) - 1) & (N - 1);
        const DWORD run = c - 255 + THRESHOLD;
        if (run > size - done)
          return false;  // a match past the stated length: a damaged stream
        for (DWORD k = 0; k < run; k++) {
          const BYTE b = text_buf[(from + static_cast<int>(k)) & (N - 1)];
          out[done++] = b;
          text_buf[r++] = b;
          r &= (N - 1);
        }
      }
      if (past * 8 > static_cast<std::uint64_t>(count))
        return false;  // the stream ended before the data did
    }
    return true;
  }
};

}  // namespace

DWORD LzhufEncode(const BYTE* input, DWORD inputLength, BYTE* output, DWORD outCapacity) {
  if (!input || !output || inputLength == 0 || inputLength > LZH_MAX_BLOCK || outCapacity < 4)
    return 0;
  WriteLe32(output, inputLength);
  BitWriter bits(output + 4, outCapacity - 4);
  auto encoder = std::make_unique<Encoder>();
  if (!encoder->Encode(input, inputLength, bits))
    return 0;
  return 4 + bits.Length();
}

DWORD LzhufDecode(const BYTE* input, DWORD inputLength, BYTE* output, DWORD outCapacity) {
  if (!input || !output || inputLength < 4)
    return 0;
  const DWORD size = ReadLe32(input);
  if (size == 0 || size > outCapacity)
    return 0;
  auto decoder = std::make_unique<Decoder>();
  return decoder->Decode(input + 4, inputLength - 4, output, size) ? size : 0;
}

BOOL CCompresser::Process(const BYTE* input, DWORD inputLength, BYTE* output, DWORD* outputLength, DWORD flags) {
  if (!(flags & LZH_METHOD) || !outputLength)
    return FALSE;
  const DWORD direction = flags & (LZH_COMPRESS | LZH_EXPAND);
  if (direction == LZH_COMPRESS) {
    if (!output) {
      if (inputLength > 0xFFFFFFFFu / 4)
        return FALSE;
      *outputLength = 4 * inputLength;
      return TRUE;
    }
    if (inputLength == 0)
      return FALSE;
    // Only a result smaller than the input is of use, so the coder stops there.
    const DWORD n = LzhufEncode(input, inputLength, output, std::min(*outputLength, inputLength - 1));
    if (n == 0)
      return FALSE;
    *outputLength = n;
    return TRUE;
  }
  if (direction == LZH_EXPAND) {
    const DWORD n = LzhufDecode(input, inputLength, output, *outputLength);
    if (n == 0)
      return FALSE;
    *outputLength = n;
    return TRUE;
  }
  return FALSE;
}
