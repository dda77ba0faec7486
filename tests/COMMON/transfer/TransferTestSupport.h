#pragma once
// Helpers of the file-transfer tests: connected loopback sockets, packed blocks
// as the peer sends them, and a scripted file server for what the simulator
// does not do on purpose (hostile names, odd key records).

#include "COMMON/net/NetRecords.h"
#include "COMMON/transfer/TransRecords.h"
#include "COMMON/transfer/TransSock.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using Bytes = std::vector<BYTE>;

inline constexpr BYTE kTestKey[16] = {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47,
                                      0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F};
inline constexpr char kTestKeyHex[] = "404142434445464748494a4b4c4d4e4f";

// A key record around a 16-byte key.
TRANSKEYREC TestKeyRecord(const BYTE* key16 = kTestKey, std::int32_t cipher = 0x100);

// A listening socket on 127.0.0.1 (port 0 picks one).
int ListenLoopback(int* port);
// A connected pair: *client and *server.
bool LoopbackPair(int* client, int* server);

// uint32 P and the packed message, as one block on the wire.
Bytes PackBlock(std::int32_t code, const Bytes& data, const TRANSKEYREC& key);
bool WriteAll(int fd, const void* data, std::size_t n);

// One connection at a time on a loopback port, each handled by the script with a
// CTransSock keyed with the installation key (the script re-keys it itself).
class ScriptedFileServer {
 public:
  using Script = std::function<void(CTransSock& sock)>;
  ScriptedFileServer(const TRANSKEYREC& key, Script script);
  ~ScriptedFileServer();
  int port() const { return m_port; }
  int connections() const { return m_connections.load(); }

 private:
  TRANSKEYREC m_key;
  Script m_script;
  int m_listen = -1;
  int m_port = 0;
  std::atomic<int> m_connections{0};
  std::thread m_thread;
};

// The server half of the handshake: greeting accepted, session key handed out
// (session is the record sent; sock is re-keyed with it unless its cipher is 0
// and plain is not to be used). The greeting's data goes to *greeting.
bool ServeHandshake(CTransSock& sock, const TRANSKEYREC& session, TRANSGREETING* greeting = nullptr);
// An information record of the given name and size.
Bytes InfoRecord(const std::string& name, std::uint32_t size, std::uint32_t crc = 0);
// Reads one request; its code (or 0 on failure).
std::int32_t ReadRequest(CTransSock& sock, Bytes* data = nullptr);
bool SendMessage(CTransSock& sock, std::int32_t code, const Bytes& data = {});
