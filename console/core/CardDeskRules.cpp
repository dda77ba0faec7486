#include "console/core/CardDeskRules.h"

#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

bool DigitsAt(const std::string& s, std::size_t from, std::size_t count) {
  if (s.size() < from + count)
    return false;
  for (std::size_t i = from; i < from + count; ++i) {
    if (s[i] < '0' || s[i] > '9')
      return false;
  }
  return true;
}

std::string WithSlash(const std::string& folder) {
  if (folder.empty() || folder.back() == '/')
    return folder;
  return folder + "/";
}

}  // namespace

int BirthDateOfIdNumber(const std::string& idNumber) {
  // Characters 7 to 14 of an 18-character number; a shorter text has none.
  if (!DigitsAt(idNumber, 6, 8))
    return 0;
  return std::atoi(idNumber.substr(6, 8).c_str());
}

int SexOfIdNumber(const std::string& idNumber) {
  if (!DigitsAt(idNumber, 16, 1))
    return 0;
  return (idNumber[16] - '0') % 2 == 1 ? 1 : 2;
}

std::string SwipeLoginMessage(BOOL result, std::int32_t action, const std::string& message, int swipeMode) {
  if (result) {
    if (action == 0)
      return message.empty() ? "开通上机成功" : message;
    if (action == 2)
      return "刷卡下机成功！";
    return std::string();
  }
  if (message.empty())
    return "开通上机失败，请检查该用户状态";
  if (message == "没有空闲机器" && swipeMode == 1)
    return "开通用户成功";
  return message;
}

std::string PhotoPathFor(const std::string& folder, const std::string& logonName, std::string* problem) {
  auto refuse = [problem](const char* why) {
    if (problem)
      *problem = why;
    return std::string();
  };
  std::string gbk;
  if (logonName.empty())
    return refuse("用户名为空，不能保存照片");
  if (logonName == ".")
    return refuse("用户名含有路径字符，不能作为照片文件名");
  if (!TryUtf8ToGbk(logonName, gbk))
    return refuse("用户名含有不能使用的字符，不能保存照片");
  if (logonName.find('\0') != std::string::npos || logonName.find('/') != std::string::npos ||
      logonName.find('\\') != std::string::npos || logonName.find("..") != std::string::npos ||
      logonName.find(':') != std::string::npos)
    return refuse("用户名含有路径字符，不能作为照片文件名");
  for (char c : logonName) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return refuse("用户名含有控制字符，不能作为照片文件名");
  }
  const std::string base = WithSlash(folder);
  const std::string path = base + logonName + kPhotoExtension;
  // The name holds no separator, so the path's parent is the folder itself;
  // checked again on the normalised forms in case the folder text is odd.
  namespace fs = std::filesystem;
  const fs::path parent = fs::path(path).lexically_normal().parent_path();
  const fs::path home = fs::path(base).lexically_normal().parent_path();
  if (parent != home)
    return refuse("照片文件不在照片目录中");
  if (problem)
    problem->clear();
  return path;
}

std::string FindPhotoFor(const std::string& folder, const std::string& logonName) {
  const std::string stored = PhotoPathFor(folder, logonName);
  if (stored.empty())
    return std::string();
  const std::string stem = stored.substr(0, stored.size() - (sizeof(kPhotoExtension) - 1));
  std::error_code ec;
  for (const char* ext : {kPhotoExtension, ".JPEG", ".jpg", ".jpeg"}) {
    if (std::filesystem::is_regular_file(stem + ext, ec))
      return stem + ext;
  }
  return std::string();
}

std::string FormatMinutesText(int minutes) {
  if (minutes > 1440)
    return "无限制";
  if (minutes < 0)
    minutes = 0;
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%d时%d分", minutes / 60, minutes % 60);
  return buf;
}
