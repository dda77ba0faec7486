#include "tests/COMMON/transfer/TransferTestSupport.h"

#include "COMMON/net/NetUtil.h"
#include "COMMON/net/Packager.h"

#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

TRANSKEYREC TestKeyRecord(const BYTE* key16, std::int32_t cipher) {
  TRANSKEYREC k{};
  std::memcpy(k.keyBlock, key16, 16);
  k.keyBits = 128;
  k.cipherMethod = cipher;
  return k;
}

int ListenLoopback(int* port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The port stays 0 for bind, so the kernel picks one and getsockname reads it back into addr.
  if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(s, 8) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(s);
    return -1;
  }
  *port = ntohs(addr.sin_port);
  return s;
}

bool LoopbackPair(int* client, int* server) {
  int port = 0;
  const int l = ListenLoopback(&port);
  if (l < 0)
    return false;
  *client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  // One thread can do both ends: connect completes against the listen backlog, before accept4
  // takes the connection out.
  const bool ok = connect(*client, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                  (*server = accept4(l, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;
  close(l);
  if (ok) {
    const int one = 1;
    setsockopt(*server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  return ok;
}

Bytes PackBlock(std::int32_t code, const Bytes& data, const TRANSKEYREC& key) {
  CBuffer buffer;
  BYTE header[12];
  // A 12-byte header goes before the data: zero, code, data length. With 5 data bytes, 17 bytes
  // are packed; the prefix then holds the length after packing.
  WriteLe32(header, 0);
  WriteLe32(header + 4, static_cast<std::uint32_t>(code));
  WriteLe32(header + 8, static_cast<std::uint32_t>(data.size()));
  buffer.Write(header, sizeof header);
  if (!data.empty())
    buffer.Write(data.data(), static_cast<DWORD>(data.size()));
  CPackager packager(key.keyBlock, key.keyBits, static_cast<DWORD>(key.cipherMethod),
                     static_cast<DWORD>(key.compressionMethod));
  packager.Process(&buffer, PACK_DIRECTION_PACK);
  Bytes out(4 + buffer.GetLength());
  WriteLe32(out.data(), buffer.GetLength());
  std::memcpy(out.data() + 4, buffer.Peek(0), buffer.GetLength());
  return out;
}

bool WriteAll(int fd, const void* data, std::size_t n) {
  const auto* p = static_cast<const char*>(data);
  while (n > 0) {
    // send may take only part of the data; MSG_NOSIGNAL turns a closed peer into a false result
    // instead of SIGPIPE.
    const ssize_t w = send(fd, p, n, MSG_NOSIGNAL);
    if (w <= 0)
      return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

ScriptedFileServer::ScriptedFileServer(const TRANSKEYREC& key, Script script)
    : m_key(key), m_script(std::move(script)) {
  m_listen = ListenLoopback(&m_port);
  // Started last, when the socket and port are set. The script runs on this thread, so it must
  // return before the next connection is served or the destructor's join can end.
  m_thread = std::thread([this] {
    for (;;) {
      pollfd p{m_listen, POLLIN, 0};
      if (poll(&p, 1, -1) <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
        return;
      const int s = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
      if (s < 0)
        return;
      ++m_connections;
      CTransSock sock(m_key.keyBlock, m_key.keyBits, static_cast<DWORD>(m_key.cipherMethod), 0, s);
      sock.SetTimeouts(2000, 2000);
      m_script(sock);
    }
  });
}

ScriptedFileServer::~ScriptedFileServer() {
  // The shutdown ends the endless poll; closing only after the join keeps the descriptor valid
  // while the thread uses it.
  shutdown(m_listen, SHUT_RDWR);
  m_thread.join();
  close(m_listen);
}

std::int32_t ReadRequest(CTransSock& sock, Bytes* data) {
  NETREPLY r{};
  if (!sock.ReadReply(&r))
    return 0;
  if (data)
    data->assign(r.data, r.data + r.length);
  const std::int32_t code = r.code;
  FreeReply(&r);
  return code;
}

bool SendMessage(CTransSock& sock, std::int32_t code, const Bytes& data) {
  NETREPLY m{0, code, static_cast<std::uint32_t>(data.size()), const_cast<BYTE*>(data.data())};
  return sock.Transact(&m, nullptr, FALSE);
}

bool ServeHandshake(CTransSock& sock, const TRANSKEYREC& session, TRANSGREETING* greeting) {
  Bytes data;
  if (ReadRequest(sock, &data) != FT_GREETING || data.size() != sizeof(TRANSGREETING))
    return false;
  if (greeting)
    std::memcpy(greeting, data.data(), sizeof *greeting);
  if (!SendMessage(sock, FT_GREETING_OK))
    return false;
  if (ReadRequest(sock, &data) != FT_KEY_EXCHANGE || data.size() != sizeof(TRANSIDENTITY))
    return false;
  Bytes reply(FT_KEY_REPLY_SIZE, 0);
  std::memcpy(reply.data(), &session, sizeof session);
  if (!SendMessage(sock, FT_KEY_OK, reply))
    return false;
  // Only now, since the FT_KEY_OK reply must still go out under the old key.
  sock.SetKey(session.keyBlock, session.keyBits, static_cast<DWORD>(session.cipherMethod),
              static_cast<DWORD>(session.compressionMethod));
  return true;
}

Bytes InfoRecord(const std::string& name, std::uint32_t size, std::uint32_t crc) {
  Bytes b(sizeof(TRANSFILEINFO), 0);
  WriteLe32(&b[0], FILE_ATTRIBUTE_ARCHIVE);
  WriteLe32(&b[20], 0x2A3B4C5D);  // last write, low
  WriteLe32(&b[24], 0x01D00000);  // last write, high: a date in 2014
  WriteLe32(&b[28], crc);
  WriteLe32(&b[32], size);
  // A longer name is cut to 259 bytes.
  std::memcpy(&b[44], name.data(), std::min<std::size_t>(name.size(), 259));
  return b;
}
