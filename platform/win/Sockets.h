#pragma once
// Winsock names over BSD sockets, and the sandbox guard: with ROOK_SANDBOX=1 every
// TCP connect and UDP send to an address outside 127.0.0.0/8 is refused before
// anything leaves the machine.

#include "platform/win/WinTypes.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>

#include <string>

using SOCKET = int;
inline constexpr SOCKET INVALID_SOCKET = -1;
inline constexpr int SOCKET_ERROR = -1;

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[257];
  char szSystemStatus[129];
};
using LPWSADATA = WSADATA*;
int WSAStartup(WORD version, LPWSADATA data);
int WSACleanup();
int closesocket(SOCKET s);

// Winsock error codes, mapped from errno by WSAGetLastError.
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEBADF = 10009;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEINPROGRESS = 10036;
inline constexpr int WSAEALREADY = 10037;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEMSGSIZE = 10040;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAENETDOWN = 10050;
inline constexpr int WSAENETUNREACH = 10051;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOBUFS = 10055;
inline constexpr int WSAEISCONN = 10056;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSAHOST_NOT_FOUND = 11001;
int WSAErrorFromErrno(int err);
int WSAGetLastError();
void WSASetLastError(int code);

// TRUE when ROOK_SANDBOX=1 is set in the environment (read once).
BOOL RookSandboxActive();
// TRUE when the sandbox lets traffic go to this address: always outside the
// sandbox; inside it only IPv4 127.0.0.0/8 and IPv6 ::1.
BOOL RookSandboxAllows(const sockaddr* addr, socklen_t len);
// connect() and sendto() behind the guard. A refused destination fails with
// errno EACCES (WSAEACCES) and a diagnostic naming the address; nothing is sent.
int RookConnect(SOCKET s, const sockaddr* addr, socklen_t len);
ssize_t RookSendTo(SOCKET s, const void* data, std::size_t len, int flags, const sockaddr* addr, socklen_t addrLen);
// "a.b.c.d:port" of an IPv4 address, for messages.
std::string FormatSockAddr(const sockaddr* addr, socklen_t len);
