/*
 * Builds error records that trace themselves, reads them out of failed replies and looks up the
 * text of a result code. ParseErrorReply decodes the reply into a temporary record, converts its
 * GBK texts to UTF-8 and hands them to the CKelError constructor, which fills a second record and
 * writes the trace line. That second record lives only until the function returns, so the trace is
 * its whole effect. GetErrorText is independent of this and reads only constant data.
 */
#include "COMMON/KelError.h"

#include "COMMON/trace/Trace.h"
#include "platform/win/CodePage.h"

#include <cstring>
#include <string>

namespace {

struct ErrorTextRow {
  LONG code;
  const char* text;
};

// First match wins; 0x1000003 and 0x1000006 differ only in their last mark.
constexpr ErrorTextRow kErrorTexts[] = {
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
    // The console's own: a change whose reply was lost and whose outcome the
    // server's records could not tell.
    {static_cast<LONG>(KELERR_OUTCOME_UNKNOWN), "未收到服务端的响应，从服务端也无法确定本操作是否已完成"},
};

constexpr const char* kUnknownErrorText = "没有找到此错误号对应的错误信息!";

void SetUnlessLocked(KelField& f, LONG v) {
  if (!f.IsLocked())
    f.SetValue(v);
}

void SetTextUnlessLocked(KelField& f, const char* utf8) {
  if (f.IsLocked())
    return;
  // A string_view cannot be built from a null pointer, so null goes to SetText, which leaves the
  // field unset.
  if (utf8)
    f.SetTextUtf8(utf8);
  else
    f.SetText(nullptr);
}

}  // namespace

const char* KelSourceName(const char* path) {
  if (!path)
    return "";
  const char* name = path;
  // Each separator moves the start past itself, so "src\net/a.cpp" ends as "a.cpp" and a path that
  // ends in a separator gives an empty name. The result points into path and lives no longer than
  // it.
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\')
      name = p + 1;
  return name;
}

CKelError::CKelError(LONG code, const char* message, const char* sourceFile, LONG line, const char* module) {
  const char* file = KelSourceName(sourceFile);
  SetUnlessLocked(fields[KelCommError::kCode], code);
  SetTextUnlessLocked(fields[KelCommError::kMessage], message);
  SetUnlessLocked(fields[KelCommError::kReserved], 0);
  SetUnlessLocked(fields[KelCommError::kLine], line);
  SetTextUnlessLocked(fields[KelCommError::kFile], file);
  SetTextUnlessLocked(fields[KelCommError::kModule], module);
  SetTextUnlessLocked(fields[KelCommError::kDetail], message);
  // A null pointer must not reach %s, so missing texts are traced as empty.
  TRACE("错误%s[%d]%s-%s", file, static_cast<int>(line), module ? module : "", message ? message : "");
}

CKelError::~CKelError() = default;

int ParseErrorReply(DWORD length, const BYTE* data, char* text, std::size_t textSize) {
  CKelStruct<KelCommError> err;
  if (err.Unpack(data, length) == 0)
    return 0;
  std::string message = err.fields[KelCommError::kMessage].TextUtf8();
  if (text && textSize > 0) {
    // One byte is kept for the zero: with textSize 9 at most 8 bytes are copied, so of three
    // 3-byte characters two fit, 6 bytes.
    std::size_t n = Utf8CutLength(message, textSize - 1);
    std::memcpy(text, message.data(), n);
    text[n] = '\0';
  }
  std::string file = err.fields[KelCommError::kFile].TextUtf8();
  std::string module = err.fields[KelCommError::kModule].TextUtf8();
  CKelError traced(err.fields[KelCommError::kCode].Value(), message.c_str(), file.c_str(),
                   err.fields[KelCommError::kLine].Value(), module.c_str());
  return 1;
}

const char* GetErrorText(LONG code) {
  for (const ErrorTextRow& row : kErrorTexts)
    if (row.code == code)
      return row.text;
  return kUnknownErrorText;
}
