"""LZHUF: LZSS with a 4096-byte ring and adaptive Huffman coding, as in the
published 1988 coder, working between byte strings.

A compressed block is the uncompressed length as uint32 little-endian followed
by the bit stream (most significant bit first, the last byte padded with zero
bits). Positions are coded as distance back minus one: the upper six bits by a
fixed prefix code, the lower six bits plainly. Blocks of 65536 bytes or more are
not coded (the peer's coder addresses them with 16-bit positions).
"""

from __future__ import annotations

import struct

N = 4096
F = 60
THRESHOLD = 2
NIL = N
N_CHAR = 256 - THRESHOLD + F  # 314
T = N_CHAR * 2 - 1  # 627
R = T - 1  # 626
MAX_FREQ = 0x8000
MAX_BLOCK = 0xFFFF  # blocks must be shorter than this

P_LEN = bytes([
    0x03, 0x04, 0x04, 0x04, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x06, 0x06, 0x06, 0x06,
    0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07,
    0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07,
    0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08,
])
P_CODE = bytes([
    0x00, 0x20, 0x30, 0x40, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x80, 0x88, 0x90, 0x94, 0x98, 0x9C,
    0xA0, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE,
    0xD0, 0xD2, 0xD4, 0xD6, 0xD8, 0xDA, 0xDC, 0xDE, 0xE0, 0xE2, 0xE4, 0xE6, 0xE8, 0xEA, 0xEC, 0xEE,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
])


def _decode_tables() -> tuple[bytes, bytes]:
    # Every byte whose leading P_LEN[i] bits are those of P_CODE[i] decodes to i.
    d_code = bytearray(256)
    d_len = bytearray(256)
    for i in range(64):
        span = 1 << (8 - P_LEN[i])
        for b in range(P_CODE[i], P_CODE[i] + span):
            d_code[b] = i
            d_len[b] = P_LEN[i]
    return bytes(d_code), bytes(d_len)


D_CODE, D_LEN = _decode_tables()


class LzhufError(ValueError):
    pass


class _Huffman:
    def __init__(self):
        self.freq = [0] * (T + 1)
        self.prnt = [0] * (T + N_CHAR)
        self.son = [0] * T
        freq, prnt, son = self.freq, self.prnt, self.son
        for i in range(N_CHAR):
            freq[i] = 1
            son[i] = i + T
            prnt[i + T] = i
        i, j = 0, N_CHAR
        while j <= R:
            freq[j] = freq[i] + freq[i + 1]
            son[j] = i
            prnt[i] = prnt[i + 1] = j
            i += 2
            j += 1
        freq[T] = 0xFFFF
        prnt[R] = 0

    def _reconst(self):
        freq, prnt, son = self.freq, self.prnt, self.son
        j = 0
        for i in range(T):
            if son[i] >= T:
                freq[j] = (freq[i] + 1) // 2
                son[j] = son[i]
                j += 1
        i, j = 0, N_CHAR
        while j < T:
            f = freq[j] = freq[i] + freq[i + 1]
            k = j - 1
            while f < freq[k]:
                k -= 1
            k += 1
            # Shift entries k..j-1 up by one and put the new node at k.
            freq[k + 1:j + 1] = freq[k:j]
            freq[k] = f
            son[k + 1:j + 1] = son[k:j]
            son[k] = i
            i += 2
            j += 1
        for i in range(T):
            k = son[i]
            if k >= T:
                prnt[k] = i
            else:
                prnt[k] = prnt[k + 1] = i

    def update(self, c: int):
        freq, prnt, son = self.freq, self.prnt, self.son
        if freq[R] == MAX_FREQ:
            self._reconst()
        c = prnt[c + T]
        while True:
            freq[c] += 1
            k = freq[c]
            l = c + 1
            if k > freq[l]:
                l += 1
                while k > freq[l]:
                    l += 1
                l -= 1
                freq[c] = freq[l]
                freq[l] = k
                i = son[c]
                prnt[i] = l
                if i < T:
                    prnt[i + 1] = l
                j = son[l]
                son[l] = i
                prnt[j] = c
                if j < T:
                    prnt[j + 1] = c
                son[c] = j
                c = l
            c = prnt[c]
            if c == 0:
                break


class _BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.putbuf = 0
        self.putlen = 0

    def putcode(self, length: int, code: int):
        # `code` holds its bits left-aligned in 16 bits.
        self.putbuf = (self.putbuf | (code >> self.putlen)) & 0xFFFF
        self.putlen += length
        if self.putlen >= 8:
            self.out.append(self.putbuf >> 8)
            self.putlen -= 8
            if self.putlen >= 8:
                self.out.append(self.putbuf & 0xFF)
                self.putlen -= 8
                self.putbuf = (code << (length - self.putlen)) & 0xFFFF
            else:
                self.putbuf = (self.putbuf << 8) & 0xFFFF

    def flush(self):
        if self.putlen:
            self.out.append(self.putbuf >> 8)


class _BitReader:
    def __init__(self, data: bytes, start: int):
        self.data = data
        self.pos = start
        self.getbuf = 0
        self.getlen = 0

    def _fill(self):
        while self.getlen <= 8:
            i = self.data[self.pos] if self.pos < len(self.data) else 0
            self.pos += 1
            self.getbuf = (self.getbuf | (i << (8 - self.getlen))) & 0xFFFF
            self.getlen += 8

    def bits_past_end(self) -> int:
        """Bits consumed beyond the block (the reader fetches ahead, so a byte
        fetched is not yet a byte consumed)."""
        consumed = 8 * self.pos - self.getlen
        return max(0, consumed - 8 * len(self.data))

    def bit(self) -> int:
        self._fill()
        b = self.getbuf >> 15
        self.getbuf = (self.getbuf << 1) & 0xFFFF
        self.getlen -= 1
        return b

    def byte(self) -> int:
        self._fill()
        b = self.getbuf >> 8
        self.getbuf = (self.getbuf << 8) & 0xFFFF
        self.getlen -= 8
        return b


def compress(data: bytes) -> bytes:
    """The coded block (size field included), whatever its length."""
    data = bytes(data)
    size = len(data)
    if size >= MAX_BLOCK + 1:
        raise LzhufError("blocks of 65536 bytes or more are not coded")
    out = _BitWriter()
    if size == 0:
        return struct.pack("<I", 0)
    huff = _Huffman()
    text_buf = bytearray(N + F - 1)
    lson = [NIL] * (N + 1)
    rson = [NIL] * (N + 257)
    dad = [NIL] * (N + 1)
    state = {"match_position": 0, "match_length": 0}

    def insert_node(r: int):
        cmp = 1
        p = N + 1 + text_buf[r]
        rson[r] = lson[r] = NIL
        match_length = 0
        match_position = state["match_position"]
        while True:
            if cmp >= 0:
                if rson[p] != NIL:
                    p = rson[p]
                else:
                    rson[p] = r
                    dad[r] = p
                    state["match_length"] = match_length
                    state["match_position"] = match_position
                    return
            else:
                if lson[p] != NIL:
                    p = lson[p]
                else:
                    lson[p] = r
                    dad[r] = p
                    state["match_length"] = match_length
                    state["match_position"] = match_position
                    return
            i = 1
            cmp = 0
            while i < F:
                cmp = text_buf[r + i] - text_buf[p + i]
                if cmp != 0:
                    break
                i += 1
            if i > THRESHOLD:
                if i > match_length:
                    match_position = ((r - p) & (N - 1)) - 1
                    match_length = i
                    if match_length >= F:
                        break
                if i == match_length:
                    c = ((r - p) & (N - 1)) - 1
                    if c < match_position:
                        match_position = c
        # A full-length match: r replaces p in the tree.
        dad[r] = dad[p]
        lson[r] = lson[p]
        rson[r] = rson[p]
        dad[lson[p]] = r
        dad[rson[p]] = r
        if rson[dad[p]] == p:
            rson[dad[p]] = r
        else:
            lson[dad[p]] = r
        dad[p] = NIL
        state["match_length"] = match_length
        state["match_position"] = match_position

    def delete_node(p: int):
        if dad[p] == NIL:
            return
        if rson[p] == NIL:
            q = lson[p]
        elif lson[p] == NIL:
            q = rson[p]
        else:
            q = lson[p]
            if rson[q] != NIL:
                while rson[q] != NIL:
                    q = rson[q]
                rson[dad[q]] = lson[q]
                dad[lson[q]] = dad[q]
                lson[q] = lson[p]
                dad[lson[p]] = q
            rson[q] = rson[p]
            dad[rson[p]] = q
        dad[q] = dad[p]
        if rson[dad[p]] == p:
            rson[dad[p]] = q
        else:
            lson[dad[p]] = q
        dad[p] = NIL

    prnt = huff.prnt

    def encode_char(c: int):
        code = 0
        length = 0
        k = prnt[c + T]
        while True:
            code >>= 1
            if k & 1:
                code += 0x8000
            length += 1
            k = prnt[k]
            if k == R:
                break
        out.putcode(length, code)
        huff.update(c)

    def encode_position(c: int):
        i = c >> 6
        out.putcode(P_LEN[i], P_CODE[i] << 8)
        out.putcode(6, (c & 0x3F) << 10)

    pos = 0  # next input byte
    s = 0
    r = N - F
    for i in range(r):
        text_buf[i] = 0x20
    length = 0
    while length < F and pos < size:
        text_buf[r + length] = data[pos]
        pos += 1
        length += 1
    for i in range(1, F + 1):
        insert_node(r - i)
    insert_node(r)
    while True:
        if state["match_length"] > length:
            state["match_length"] = length
        if state["match_length"] <= THRESHOLD:
            state["match_length"] = 1
            encode_char(text_buf[r])
        else:
            encode_char(255 - THRESHOLD + state["match_length"])
            encode_position(state["match_position"])
        last_match_length = state["match_length"]
        i = 0
        while i < last_match_length and pos < size:
            c = data[pos]
            pos += 1
            delete_node(s)
            text_buf[s] = c
            if s < F - 1:
                text_buf[s + N] = c
            s = (s + 1) & (N - 1)
            r = (r + 1) & (N - 1)
            insert_node(r)
            i += 1
        while i < last_match_length:
            i += 1
            delete_node(s)
            s = (s + 1) & (N - 1)
            r = (r + 1) & (N - 1)
            length -= 1
            if length:
                insert_node(r)
        if length <= 0:
            break
    out.flush()
    return struct.pack("<I", size) + bytes(out.out)


def expand(block: bytes, limit: int | None = None) -> bytes:
    """The bytes a coded block stands for. Raises LzhufError for a block without a
    size field, a size of 0, a size above `limit`, or a stream that needs more bits
    than the block holds (damaged or cut short)."""
    block = bytes(block)
    if len(block) < 4:
        raise LzhufError("coded block shorter than its size field")
    (size,) = struct.unpack_from("<I", block, 0)
    if size == 0:
        raise LzhufError("coded block of size 0")
    if limit is not None and size > limit:
        raise LzhufError(f"coded block claims {size} bytes, more than the {limit} expected")
    huff = _Huffman()
    son = huff.son
    bits = _BitReader(block, 4)
    text_buf = bytearray(N + F - 1)
    for i in range(N - F):
        text_buf[i] = 0x20
    r = N - F
    out = bytearray()
    while len(out) < size:
        c = son[R]
        while c < T:
            c += bits.bit()
            c = son[c]
        c -= T
        huff.update(c)
        if c < 256:
            out.append(c)
            text_buf[r] = c
            r = (r + 1) & (N - 1)
        else:
            i = bits.byte()
            high = D_CODE[i] << 6
            j = D_LEN[i] - 2
            while j:
                i = (i << 1) + bits.bit()
                j -= 1
            position = high | (i & 0x3F)
            start = (r - position - 1) & (N - 1)
            count = c - 255 + THRESHOLD
            if len(out) + count > size:
                raise LzhufError("match runs past the block's size")
            for k in range(count):
                b = text_buf[(start + k) & (N - 1)]
                out.append(b)
                text_buf[r] = b
                r = (r + 1) & (N - 1)
        if bits.bits_past_end():
            raise LzhufError("coded block ends before its data")
    return bytes(out)
