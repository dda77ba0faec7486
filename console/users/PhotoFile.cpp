#include "console/users/PhotoFile.h"

#include "platform/win/CodePage.h"
#include "platform/win/Files.h"

#include <sys/stat.h>

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string PhotoFolder() {
  return GetProgramDirectory() + "Pic/";
}

bool PhotoPathOf(const std::string& folder, const std::string& name, std::string* path, std::string* reason) {
  std::string gbk;
  bool plain = !name.empty() && name != "." && name != ".." && IsValidUtf8(name) && TryUtf8ToGbk(name, gbk);
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      plain = false;
  if (!plain) {
    *reason = "用户名【" + (IsValidUtf8(name) ? name : std::string("?")) + "】不能用作照片文件名";
    return false;
  }
  *path = folder + name + ".JPG";
  return true;
}

std::string FindPhoto(const std::string& folder, const std::string& name) {
  std::string path, reason;
  if (!PhotoPathOf(folder, name, &path, &reason))
    return std::string();
  for (const char* ext : {".JPG", ".JPEG", ".jpg", ".jpeg"}) {
    const std::string p = folder + name + ext;
    if (Exists(p))
      return p;
  }
  return std::string();
}

bool CarryPhotoOver(const std::string& folder, const std::string& from, const std::string& to, std::string* reason) {
  reason->clear();
  std::string target;
  if (!PhotoPathOf(folder, to, &target, reason))
    return false;
  const std::string source = FindPhoto(folder, from);
  if (source.empty())
    return false;
  CreateDirectoryWithParents(folder);
  if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) {
    *reason = "照片复制失败";
    return false;
  }
  return true;
}
