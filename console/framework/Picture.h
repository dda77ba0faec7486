#pragma once
// Pictures loaded from a file or from memory (BMP, JPEG, GIF, PNG) and drawn
// scaled into a rectangle: CPicture for the card desk's photo, CKelPic for the
// user page's photo. The two behave the same.

#include "platform/win/WinTypes.h"

#include <memory>
#include <string>

class CDC;

class CKelPic {
 public:
  CKelPic();
  virtual ~CKelPic();
  CKelPic(const CKelPic&) = delete;
  CKelPic& operator=(const CKelPic&) = delete;

  // Replaces any loaded picture; FALSE (and none loaded) when the file is
  // missing, empty or no picture.
  BOOL Load(const std::string& path);
  BOOL LoadFromMemory(const BYTE* bytes, DWORD count);
  // FALSE when no picture is loaded.
  BOOL Draw(CDC* pDC, int x, int y, int width, int height);
  BOOL Render(CDC* pDC, int x, int y, int width, int height);
  void Free();
  BOOL IsLoaded() const;
  // The picture's size in pixels (0 x 0 without one).
  int Width() const;
  int Height() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_p;
};

class CPicture : public CKelPic {};
