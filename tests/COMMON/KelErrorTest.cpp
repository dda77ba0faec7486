#include "COMMON/KelError.h"

#include "COMMON/trace/Trace.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Time.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Opens the trace log in a temporary folder at a fixed day and reads it back.
class TraceFile {
 public:
  TraceFile() {
    std::tm tm{};
    tm.tm_year = 2025 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 14;
    tm.tm_hour = 9;
    tm.tm_isdst = -1;
    auto t = std::chrono::system_clock::from_time_t(mktime(&tm));
    SetClockOverride([t] { return t; });
    TraceInit("KelTest", TRACE_FILE | TRACE_POSITION | TRACE_SHORTNAME | TRACE_CRLF, nullptr, m_dir.path().c_str());
  }
  ~TraceFile() {
    TraceExit();
    SetClockOverride(nullptr);
  }
  std::string Text() const { return ReadFileBytes(m_dir.file("KelTest20250314.txt")); }

 private:
  TempDir m_dir;
};

std::vector<BYTE> ErrorRecord(LONG code, const char* gbkMessage, LONG line, const char* file, const char* module) {
  CKelStruct<KelCommError> e;
  e.fields[KelCommError::kCode].SetValue(code);
  e.fields[KelCommError::kMessage].SetText(gbkMessage);
  e.fields[KelCommError::kLine].SetValue(line);
  e.fields[KelCommError::kFile].SetText(file);
  e.fields[KelCommError::kModule].SetText(module);
  std::vector<BYTE> out;
  e.PackNew(out);
  return out;
}

}  // namespace

TEST(KelErrorTest, ConstructionFillsTheRecordAndTraces) {
  TraceFile trace;
  {
    CKelError e(0x1000008, "站点已存在", "D:\\src\\console\\Station.cpp", 120, "CSiteManager");
    EXPECT_EQ(e.fields[KelCommError::kCode].Value(), 0x1000008);
    EXPECT_EQ(e.fields[KelCommError::kMessage].TextUtf8(), "站点已存在");
    EXPECT_EQ(std::string(e.fields[KelCommError::kMessage].Text()), Utf8ToGbk("站点已存在"));
    EXPECT_TRUE(e.fields[KelCommError::kReserved].IsPresent());
    EXPECT_EQ(e.fields[KelCommError::kReserved].Value(), 0);
    EXPECT_EQ(e.fields[KelCommError::kLine].Value(), 120);
    EXPECT_STREQ(e.fields[KelCommError::kFile].Text(), "Station.cpp");
    EXPECT_STREQ(e.fields[KelCommError::kModule].Text(), "CSiteManager");
    EXPECT_EQ(e.fields[KelCommError::kDetail].TextUtf8(), "站点已存在");
  }
  std::string log = trace.Text();
  EXPECT_NE(log.find("  错误Station.cpp[120]CSiteManager-站点已存在\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("KelError.cpp"), std::string::npos) << log;  // the position of the line
}

TEST(KelErrorTest, SourceNameKeepsNameAndExtension) {
  EXPECT_STREQ(KelSourceName("..\\..\\COMMON\\SockWorker.cpp"), "SockWorker.cpp");
  EXPECT_STREQ(KelSourceName("/a/b/c.h"), "c.h");
  EXPECT_STREQ(KelSourceName("plain"), "plain");
  EXPECT_STREQ(KelSourceName(nullptr), "");
}

TEST(KelErrorTest, ParseErrorReplyCopiesAndTraces) {
  TraceFile trace;
  std::vector<BYTE> reply = ErrorRecord(0x1000017, "\xD5\xBE\xB5\xE3\xC3\xFB\xD6\xD8\xB8\xB4", 77, "sta.cpp",
                                        "Station");  // "站点名重复" in GBK
  char text[256];
  std::memset(text, 'x', sizeof(text));
  ASSERT_EQ(ParseErrorReply(static_cast<DWORD>(reply.size()), reply.data(), text, sizeof(text)), 1);
  EXPECT_STREQ(text, "站点名重复");
  EXPECT_NE(trace.Text().find("错误sta.cpp[77]Station-站点名重复"), std::string::npos);

  // Cut to the buffer, never inside a character (3 UTF-8 bytes each here).
  char small[8];
  ASSERT_EQ(ParseErrorReply(static_cast<DWORD>(reply.size()), reply.data(), small, sizeof(small)), 1);
  EXPECT_STREQ(small, "站点");
}

TEST(KelErrorTest, ParseErrorReplyAbsentFieldsCountAsZero) {
  TraceFile trace;
  CKelStruct<KelCommError> e;  // nothing set
  std::vector<BYTE> reply;
  e.PackNew(reply);
  char text[16] = "untouched";
  ASSERT_EQ(ParseErrorReply(static_cast<DWORD>(reply.size()), reply.data(), text, sizeof(text)), 1);
  EXPECT_STREQ(text, "");
  EXPECT_NE(trace.Text().find("错误[0]-\r\n"), std::string::npos) << trace.Text();
}

TEST(KelErrorTest, ParseErrorReplyRejectsOtherData) {
  TraceFile trace;
  char text[16] = "untouched";
  std::vector<BYTE> notAnError = ErrorRecord(1, "m", 2, "f", "m");
  notAnError.resize(notAnError.size() - 1);  // cut
  EXPECT_EQ(ParseErrorReply(static_cast<DWORD>(notAnError.size()), notAnError.data(), text, sizeof(text)), 0);
  CKelStruct<KELSTATION> station;  // a record of another shape
  std::vector<BYTE> other;
  station.PackNew(other);
  EXPECT_EQ(ParseErrorReply(static_cast<DWORD>(other.size()), other.data(), text, sizeof(text)), 0);
  EXPECT_EQ(ParseErrorReply(0, nullptr, text, sizeof(text)), 0);
  EXPECT_STREQ(text, "untouched");
  EXPECT_EQ(trace.Text().find("错误"), std::string::npos);
}

TEST(ErrorTextTest, EveryRowAndTheUnknownCode) {
  const std::pair<LONG, const char*> rows[] = {
      {0x1000001, "未收到服务端的响应，本操作失败!"},
      {0x1000002, "发送的数据包不正确!"},
      {0x1000003, "WinSock服务初始化失败!"},
      {0x1000004, "WinSock传输数据出错!"},
      {0x1000005, "找不到数据库！"},
      {0x1000006, "WinSock服务初始化失败！"},
      {0x1000007, "项目不能为空！"},
      {0x1000008, "已存在！"},
      {0x1000009, "在执行本操作时发生异常，未完成本操作！"},
      {0x100000A, "数据库被独占方式打开，导致操作失败！"},
      {0x100000B, "打不开数据库，可能该文件属性为只读！"},
      {0x100000C, "数据库里无数据!"},
      {0x100000D, "编号已存在！"},
      {0x100000E, "用户不存在"},
      {0x100000F, "数据库操作失败"},
      {0x1000012, "用户所属班级数已达到系统上限"},
      {0x1000013, "用户在使用计算机，不能修改"},
      {0x1000014, "创建NT帐户失败"},
      {0x1000015, "设置NT文件夹的安全失败"},
      {0x1000016, "当前有用户在使用本收费标准，不能修改."},
      {0x1000017, "当前有用户在使用本收费标准，不能删除."},
      {0x1000018, "当前设置与已有设置冲突"},
      {0x100001A, "用户名或口令不正确"},
      {0x100001B, "管理员或用户已存在,不能使用此姓名."},
      {0x100001C, "创建管理员失败"},
      {0x100001D, "当前有超级管理员在使用管理器,不能登录两个超级管理员."},
      {0x100001E, "未找到机器"},
      {0x100001F, "用户余额不足，不能进行本操作."},
      // No rows: success, the gaps of the table, -1 and the transport's own codes.
      {0, "没有找到此错误号对应的错误信息!"},
      {0x1000010, "没有找到此错误号对应的错误信息!"},
      {0x1000019, "没有找到此错误号对应的错误信息!"},
      {-1, "没有找到此错误号对应的错误信息!"},
      {0x20000003, "没有找到此错误号对应的错误信息!"},
  };
  for (const auto& [code, text] : rows)
    EXPECT_STREQ(GetErrorText(code), text) << std::hex << code;
  EXPECT_STREQ(GetErrorText(static_cast<LONG>(KELERR_NO_REPLY)), "未收到服务端的响应，本操作失败!");
  // The two WinSock rows differ only in their last mark.
  EXPECT_STRNE(GetErrorText(0x1000003), GetErrorText(0x1000006));
}
