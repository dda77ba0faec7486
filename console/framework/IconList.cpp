/*
 * Turns icon bytes into image list indexes: AddIcon builds a file path from the id, returns the
 * stored index when that path is known, and otherwise has WriteIconFile create and load the file
 * before adding the icon.
 */
#include "console/framework/IconList.h"

#include "console/core/PathHelpers.h"
#include "platform/afx/AfxImages.h"
#include "platform/afx/AfxQt.h"
#include "platform/win/Files.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>

CIconList::CIconList() {
  char folder[kMaxPathChars + 1];
  GetPathParts(GetProgramDirectory().c_str(), PATH_DRIVE | PATH_DIR, folder);
  m_folder = std::string(folder) + "Icon";
  CreateDirectoryWithParents(m_folder);
}

CIconList::~CIconList() = default;

int CIconList::AddIcon(UINT iconId, const BYTE* bytes, DWORD count) {
  char name[32];
  // The id is written in upper-case hex, so id 255 gives "FF.ico".
  std::snprintf(name, sizeof(name), "%X.ico", iconId);
  const std::string path = m_folder + "/" + name;
  const CKelChar key(path);
  auto it = m_icons.find(key);
  if (it != m_icons.end())
    return it->second.index;
  HICON icon = WriteIconFile(path, bytes, count);
  const int index = Add(icon);
  m_icons[key] = IconImg{index, icon};
  return index;
}

HICON CIconList::WriteIconFile(const std::string& path, const BYTE* bytes, DWORD count) {
  // A file already on disk wins over the bytes passed in, so new bytes under an old id have no
  // effect while its file exists.
  if (!PathFileExists(path)) {
    if (std::FILE* f = std::fopen(ToNativePath(path).c_str(), "wb")) {
      if (bytes && count > 0)
        std::fwrite(bytes, 1, count, f);
      std::fclose(f);
    }
  }
  const QImage image(AfxQ(ToNativePath(path)));
  QIcon icon;
  if (!image.isNull())
    icon.addPixmap(QPixmap::fromImage(image));
  return AfxCreateIcon(icon);
}
