#include "console/users/PhotoFile.h"

#include "console/core/CardDeskRules.h"

#include "platform/win/CodePage.h"
#include "platform/win/Files.h"

std::string PhotoFolder() {
  return GetProgramDirectory() + "Pic/";
}

bool PhotoPathOf(const std::string& folder, const std::string& name, std::string* path, std::string* reason) {
  // One rule for every photo name of the console (the card desk's too).
  const std::string p = PhotoPathFor(folder, name);
  if (p.empty()) {
    *reason = "用户名【" + (IsValidUtf8(name) ? name : std::string("?")) + "】不能用作照片文件名";
    return false;
  }
  *path = p;
  return true;
}

std::string FindPhoto(const std::string& folder, const std::string& name) {
  return FindPhotoFor(folder, name);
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
