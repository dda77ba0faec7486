#pragma once
// Records of the administrator requests of module 0x24 (logon, logout) and the
// administrator record itself. Little-endian, sent as they lie; texts are GBK.

#include "platform/win/Time.h"

#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t REQ_EXCHANGE_VERSION = 0x2B0008;
inline constexpr std::uint32_t REQ_ADMIN_LOGON = 0x240001;
inline constexpr std::uint32_t REQ_ADMIN_LOGOUT = 0x240002;
inline constexpr std::uint32_t REQ_KEEP_ALIVE = 0x500000;

// A refused logon: the server's result code for a wrong name or password.
inline constexpr std::int32_t KELERR_BAD_LOGON = 0x100001A;

// The installation's mode block of the logon reply; its word at offset 12 holds
// the mode flags that the menu rules and the managers read.
struct SYSTEMMODEBLOCK {
  std::int32_t words[3];
  std::int32_t modeFlags;
  std::uint8_t rest[24];
};
static_assert(sizeof(SYSTEMMODEBLOCK) == 40 && offsetof(SYSTEMMODEBLOCK, modeFlags) == 12);

struct LOGONREQUEST {
  char name[32];
  char digest[16];  // HashPassword's 14 digits and their NUL
  char computer[32];
};
static_assert(sizeof(LOGONREQUEST) == 80);

struct LOGONREPLY {
  std::int32_t adminId;
  std::int32_t word2;  // bit 0x100 restricts the menus and client-control commands
  SYSTEMTIME serverTime;
  SYSTEMMODEBLOCK mode;
  std::int32_t flags;  // bit 0x10000 chooses the menu variant
  std::int32_t reserved68;
  std::int32_t word72;
  std::uint8_t rest[64];
};
static_assert(sizeof(LOGONREPLY) == 140);
static_assert(offsetof(LOGONREPLY, serverTime) == 8 && offsetof(LOGONREPLY, mode) == 24 &&
              offsetof(LOGONREPLY, flags) == 64 && offsetof(LOGONREPLY, word72) == 72 &&
              offsetof(LOGONREPLY, rest) == 76);

inline constexpr std::int32_t LOGON_WORD2_RESTRICTED = 0x100;
inline constexpr std::int32_t LOGON_FLAG_MENU_VARIANT = 0x10000;

struct LOGOUTREQUEST {
  char name[32];
  char computer[32];
};
static_assert(sizeof(LOGOUTREQUEST) == 64);

// The administrator record.
struct ADMININFO {
  std::int32_t id;
  char logonName[32];
  char trueName[32];
  char password[16];   // HashPassword's digest, never the password
  std::int32_t level;  // 0 super, 1 system, 257 site; bit 0 set: not super
  char operatorName[32];
  char creator[32];
  char description[32];
  std::int32_t validDate;  // yyyymmdd
  std::int32_t maxLogons;
  std::int32_t logonMode;
  std::int32_t siteId;
};
static_assert(sizeof(ADMININFO) == 200);
static_assert(offsetof(ADMININFO, password) == 68 && offsetof(ADMININFO, level) == 84 &&
              offsetof(ADMININFO, operatorName) == 88 && offsetof(ADMININFO, validDate) == 184 &&
              offsetof(ADMININFO, siteId) == 196);

// Requests of the administrator list and the rights (module 0x24).
inline constexpr std::uint32_t REQ_ADMIN_CREATE = 0x240003;
inline constexpr std::uint32_t REQ_ADMIN_LIST = 0x240004;
inline constexpr std::uint32_t REQ_ADMIN_DELETE = 0x240005;
inline constexpr std::uint32_t REQ_ADMIN_MODIFY = 0x240006;
inline constexpr std::uint32_t REQ_ADMIN_SET_PASSWORD = 0x240007;
inline constexpr std::uint32_t REQ_ADMIN_QUERY_RIGHTS = 0x240009;
inline constexpr std::uint32_t REQ_ADMIN_SET_RIGHT = 0x24000A;

inline constexpr std::int32_t ADMIN_LEVEL_SUPER = 0;
inline constexpr std::int32_t ADMIN_LEVEL_SYSTEM = 1;
inline constexpr std::int32_t ADMIN_LEVEL_SITE = 257;

// One rights row of the server's tblPopedom.
struct POPEDOMREC {
  std::int32_t adminId;
  std::int32_t objectId;  // class id (kind 259), room id (260), 0 for a function right
  std::int32_t kind;
  std::int32_t right1;
  std::int32_t right2;
  std::int32_t right3;
};
static_assert(sizeof(POPEDOMREC) == 24);

// The kinds of rights rows the rights dialog stores.
inline constexpr std::int32_t RIGHT_KIND_CLASS = 259;        // 查看 / 管理 / 存退款 per class
inline constexpr std::int32_t RIGHT_KIND_ROOM = 260;         // 查看 / 管理 / 临时收费 per room
inline constexpr std::int32_t RIGHT_KIND_RESERVATION = 261;  // right 1 允许预约设置, right 2 允许课程设置
inline constexpr std::int32_t RIGHT_KIND_QUERY = 12;         // 允许查询
inline constexpr std::int32_t RIGHT_KIND_PASSWORD = 13;      // 修改帐户密码
inline constexpr std::int32_t RIGHT_KIND_CLIENTS = 14;       // 管理客户机

// Body of a delete request of this and the other administration areas.
struct DELETEREQUEST {
  std::int32_t id;
  char operatorName[32];
};
static_assert(sizeof(DELETEREQUEST) == 36);

// Body of 0x240007.
struct SETPASSWORDREQUEST {
  std::int32_t id;
  char digest[32];
  char operatorName[32];
};
static_assert(sizeof(SETPASSWORDREQUEST) == 68);
