#pragma once
// CIconList: the list view's image list with a cache of program icons on
// disk. An icon arrives as the bytes of an .ico file with an id; it is written
// once to the folder "Icon" under the program's folder, named after the id,
// and added to the list once.

#include "console/framework/KelChar.h"
#include "platform/afx/CImageList.h"

#include <map>
#include <string>

class CIconList : public CImageList {
 public:
  CIconList();
  ~CIconList() override;

  // The image index of the icon; the same id gives the same index and writes
  // its file once.
  int AddIcon(UINT iconId, const BYTE* bytes, DWORD count);
  // Writes the file when it does not exist yet, then reads its icon.
  HICON WriteIconFile(const std::string& path, const BYTE* bytes, DWORD count);
  const std::string& GetFolder() const { return m_folder; }

 private:
  struct IconImg {
    int index;
    HICON icon;
  };
  std::map<CKelChar, IconImg> m_icons;  // by the icon file's path
  std::string m_folder;
};
