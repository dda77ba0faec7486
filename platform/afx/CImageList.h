#pragma once
// CImageList: a list of equally sized pictures addressed by index, as tree and
// list controls, toolbars, status bars and menus show them. Images are added
// from icon handles or cut from a bitmap strip, whose mask colour becomes
// transparent.

#include "platform/afx/CCmdTarget.h"

#include <memory>

class QIcon;

inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR = 0x0000;
inline constexpr UINT ILC_COLORDDB = 0x00FE;
inline constexpr UINT ILC_COLOR4 = 0x0004;
inline constexpr UINT ILC_COLOR8 = 0x0008;
inline constexpr UINT ILC_COLOR16 = 0x0010;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;

class CImageList : public CObject {
 public:
  CImageList();
  ~CImageList() override;

  // An empty list of cx x cy images; nInitial and nGrow only size the storage.
  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  // A list cut from bitmap resource nBitmapID into images cx pixels wide (the
  // bitmap's height is the images' height); crMask is transparent.
  BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
  BOOL DeleteImageList();
  BOOL IsCreated() const { return m_bCreated; }

  // The new image's index, -1 when the list is not created or the icon is null.
  int Add(HICON hIcon);
  // Appends every image of a bitmap strip; the index of the first, -1 on failure.
  int Add(UINT nBitmapID, COLORREF crMask);
  BOOL Replace(int nImage, HICON hIcon);
  BOOL Remove(int nImage);
  int GetImageCount() const;
  CSize GetIconSize() const { return CSize(m_cx, m_cy); }
  // An icon handle of one image (null for an index out of range).
  HICON ExtractIcon(int nImage);

  // The picture of an image for Qt drawing (a null icon out of range).
  QIcon GetQIcon(int nImage) const;
  // Expires when the list is destroyed: controls that show a list keep it, so
  // that a list gone before its control is never followed.
  std::weak_ptr<void> Token() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_p;
  int m_cx = 0;
  int m_cy = 0;
  BOOL m_bCreated = FALSE;
};
