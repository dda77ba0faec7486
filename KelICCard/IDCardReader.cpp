#include "KelICCard/IDCardReader.h"

#include "COMMON/trace/Trace.h"
#include "platform/Trf32/Trf32.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Profile.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The flags of the programs' own trace logs.
constexpr int kTraceFlags = TRACE_FILE | TRACE_SHORTNAME | TRACE_CRLF | TRACE_POSITION | TRACE_TIME;
constexpr int kBaud = 115200;
constexpr const char* kIdCardKind = "二代身份证";
// A reader text is never longer than this; the bound keeps a missing NUL from
// running through memory.
constexpr std::size_t kMaxReaderText = 4096;

std::string ReaderText(const char* gbk) {
  if (!gbk)
    return std::string();
  return GbkToUtf8(std::string_view(gbk, strnlen(gbk, kMaxReaderText)));
}

// The birth date text as a decimal number, as atoi reads it; 0 when it does not fit.
std::int32_t BirthNumber(const std::string& text) {
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (errno == ERANGE || v > INT32_MAX || v < INT32_MIN)
    return 0;
  return static_cast<std::int32_t>(v);
}

const char* SexCode(const std::string& sex) {
  if (sex == "男")
    return "1";
  if (sex == "女")
    return "2";
  return "0";
}

// Closes the reader when the library is unloaded with a reader still open.
struct CloseAtUnload {
  ~CloseAtUnload() { CIDCardReader::Instance().Shutdown(); }
} g_closeAtUnload;

}  // namespace

CIDCardReader& CIDCardReader::Instance() {
  static CIDCardReader* reader = new CIDCardReader;
  return *reader;
}

int CIDCardReader::Open(const void* user, int port) {
  // The callers' relative files (the terminal's pictures and board layout) rely on
  // the program's folder being the current one.
  std::string dir = GetProgramDirectory();
  bool inDir = chdir(dir.c_str()) == 0;
  port = static_cast<int>(GetPrivateProfileIntA("OPTION", "IDCOM", port, (dir + "KelICCard.ini").c_str()));
  std::string logDir = dir + "Log";
  CreateDirectoryA(logDir.c_str(), nullptr);
  TraceInit("KelICCard", kTraceFlags, "TraceWin", logDir.c_str());
  if (!inDir)
    TRACE("设置当前目录失败:%s", dir.c_str());

  std::lock_guard<std::mutex> lock(m_lock);
  if (m_hDevice >= 0) {
    bool others = std::any_of(m_users.begin(), m_users.end(), [user](const void* u) { return u != user; });
    if (port == m_port) {
      // Already open: share it while it still answers.
      unsigned char version[32] = {};
      if (dc_getver(m_hDevice, version) >= 0) {
        if (std::find(m_users.begin(), m_users.end(), user) == m_users.end())
          m_users.push_back(user);
        return 1;
      }
      TRACE("读卡器没有响应,重新连接端口:%d", port);
      CloseDevice();
    } else if (others) {
      TRACE("读卡器正在端口%d上使用,不能改用端口:%d", m_port, port);
      return 0;
    } else {
      CloseDevice();
    }
  }
  if (!OpenDevice(port))
    return 0;
  if (std::find(m_users.begin(), m_users.end(), user) == m_users.end())
    m_users.push_back(user);
  return 1;
}

int CIDCardReader::OpenDevice(int port) {
  int handle = dc_init(port, kBaud);
  if (handle < 0) {
    TRACE("连接端口失败,端口无法使用!返回值:%d,端口:%d", handle, port);
    return 0;
  }
  unsigned char version[32] = {};
  if (dc_getver(handle, version) < 0) {
    TRACE("连接端口失败,可能设备没有连接或者波特率使用错误!");
    dc_exit(handle);
    return 0;
  }
  m_hDevice = handle;
  m_port = port;
  return 1;
}

void CIDCardReader::CloseDevice() {
  if (m_hDevice >= 0)
    dc_exit(m_hDevice);
  m_hDevice = -1;
  m_port = -1;
}

int CIDCardReader::Close(const void* user) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_users.erase(std::remove(m_users.begin(), m_users.end(), user), m_users.end());
  if (!m_users.empty())
    return 1;  // another object still reads through it
  TraceExit();
  CloseDevice();
  return 1;
}

void CIDCardReader::Forget(const void* user) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_users.erase(std::remove(m_users.begin(), m_users.end(), user), m_users.end());
}

void CIDCardReader::Shutdown() {
  std::lock_guard<std::mutex> lock(m_lock);
  CloseDevice();
  m_users.clear();
}

int CIDCardReader::ReadFullInfo(ICFULLUSERINFO* info, int size) {
  if (!info || size != static_cast<int>(sizeof(ICFULLUSERINFO))) {
    TRACE("参数结构大小不匹配，");
    return 0;
  }
  std::lock_guard<std::mutex> lock(m_lock);
  if (ReadIdCard(info))
    return 1;
  return ReadIcCard(info);
}

int CIDCardReader::ReadIdCard(ICFULLUSERINFO* info) {
  int v = DC_start_i_d(m_hDevice);
  if (v < 0) {
    TRACE("读取身份证信息失败!");
    return 0;
  }
  std::string name = ReaderText(DC_i_d_query_name(v));
  std::string sex = ReaderText(DC_i_d_query_sex(v));
  std::string birth = ReaderText(DC_i_d_query_birth(v));
  std::string address = ReaderText(DC_i_d_query_address(v));
  std::string number = ReaderText(DC_i_d_query_id_number(v));
  std::string department = ReaderText(DC_i_d_query_department(v));
  // Nation and expiry are not kept; the holder's texts stay out of the trace log.
  CopyToGbkField(info->LogonName, number);
  CopyToGbkField(info->CardNo, number);
  CopyToGbkField(info->TrueName, name);
  CopyToGbkField(info->ClassName, birth);
  CopyToGbkField(info->GroupName, department);
  CopyToGbkField(info->IDCard, number);
  CopyToGbkField(info->Sex, SexCode(sex));
  info->nUserWord = 0;
  info->dwBirthDay = BirthNumber(birth);
  CopyToGbkField(info->ExtInfo, address);
  CopyToGbkField(info->CardPara, kIdCardKind);
  TRACE("读取身份证信息成功,CardPara=%s", kIdCardKind);
  DC_end_i_d(v);
  return 1;
}

int CIDCardReader::ReadIcCard(ICFULLUSERINFO* info) {
  if (dc_config_card(m_hDevice, 'A') != 0) {
    TRACE("设置卡型失败!");
    return 0;
  }
  unsigned int serial = 0;
  if (dc_card(m_hDevice, 0, &serial) < 0) {
    TRACE("寻卡失败!");
    return 0;
  }
  char cardNo[16];
  std::snprintf(cardNo, sizeof(cardNo), "%08X", serial);
  CopyToGbkField(info->CardNo, cardNo);
  TRACE("szCardNo=%s", cardNo);
  return 1;
}
