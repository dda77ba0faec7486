/*
 * Keeps pictures as QIcons beside a second vector of icon handles, where index i in both means the
 * same image. Images enter from a handle or are cut from a bitmap strip, and Add works just
 * between a successful Create and DeleteImageList. Controls can watch the list's lifetime through
 * a weak pointer to its token.
 */
#include "platform/afx/CImageList.h"

#include "platform/afx/AfxImages.h"
#include "platform/afx/AfxQt.h"

#include <QBitmap>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <vector>

// Code that adds, removes or clears entries must do so in both vectors. The token belongs to the
// object, not to its contents, so Create and DeleteImageList leave it alive.
struct CImageList::Impl {
  std::shared_ptr<char> token = std::make_shared<char>(0);
  std::vector<QIcon> icons;
  std::vector<HICON> handles;  // made on demand by ExtractIcon
};

CImageList::CImageList() : m_p(std::make_unique<Impl>()) {}
CImageList::~CImageList() = default;

BOOL CImageList::Create(int cx, int cy, UINT, int nInitial, int) {
  if (cx <= 0 || cy <= 0)
    return FALSE;
  m_p->icons.clear();
  m_p->handles.clear();
  if (nInitial > 0)
    m_p->icons.reserve(static_cast<size_t>(nInitial));
  m_cx = cx;
  m_cy = cy;
  m_bCreated = TRUE;
  return TRUE;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
  const QImage strip = AfxFindBitmap(nBitmapID);
  if (strip.isNull() || cx <= 0)
    return FALSE;
  if (!Create(cx, strip.height(), ILC_COLOR24 | ILC_MASK, strip.width() / cx, nGrow))
    return FALSE;
  // Add gives -1 when the strip holds no whole image; a strip narrower than cx still counts as
  // success, with an empty list.
  return Add(nBitmapID, crMask) >= 0 || strip.width() < cx ? TRUE : FALSE;
}

BOOL CImageList::DeleteImageList() {
  m_p->icons.clear();
  m_p->handles.clear();
  m_bCreated = FALSE;
  return TRUE;
}

int CImageList::Add(HICON hIcon) {
  if (!m_bCreated || !hIcon)
    return -1;
  QIcon icon = AfxIconOf(hIcon);
  if (icon.isNull())
    return -1;
  m_p->icons.push_back(icon);
  m_p->handles.push_back(hIcon);
  return static_cast<int>(m_p->icons.size()) - 1;
}

int CImageList::Add(UINT nBitmapID, COLORREF crMask) {
  if (!m_bCreated)
    return -1;
  QImage strip = AfxFindBitmap(nBitmapID);
  if (strip.isNull())
    return -1;
  // The loop below reads and writes pixels as QRgb, which needs this 32-bit layout.
  strip = strip.convertToFormat(QImage::Format_ARGB32);
  const QRgb mask = qRgb(GetRValue(crMask), GetGValue(crMask), GetBValue(crMask));
  for (int y = 0; y < strip.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
    for (int x = 0; x < strip.width(); ++x) {
      // Alpha is left out of the comparison; 0 is a fully transparent pixel.
      if ((line[x] & 0xFFFFFF) == (mask & 0xFFFFFF))
        line[x] = 0;
    }
  }
  int first = -1;
  // Columns left over at the right are dropped: 70 pixels at width 16 give images at 0, 16, 32 and
  // 48.
  for (int x = 0; x + m_cx <= strip.width(); x += m_cx) {
    QPixmap piece = QPixmap::fromImage(strip.copy(x, 0, m_cx, std::min(m_cy, strip.height())));
    m_p->icons.push_back(QIcon(piece));
    // An empty slot keeps the indexes of both vectors equal until ExtractIcon fills it.
    m_p->handles.push_back(nullptr);
    if (first < 0)
      first = static_cast<int>(m_p->icons.size()) - 1;
  }
  return first;
}

BOOL CImageList::Replace(int nImage, HICON hIcon) {
  if (nImage < 0 || nImage >= GetImageCount() || !hIcon)
    return FALSE;
  m_p->icons[static_cast<size_t>(nImage)] = AfxIconOf(hIcon);
  m_p->handles[static_cast<size_t>(nImage)] = hIcon;
  return TRUE;
}

BOOL CImageList::Remove(int nImage) {
  // -1 empties the list but leaves it created, so Add still works. Removing a single image moves
  // the later ones down by one index.
  if (nImage == -1) {
    m_p->icons.clear();
    m_p->handles.clear();
    return TRUE;
  }
  if (nImage < 0 || nImage >= GetImageCount())
    return FALSE;
  m_p->icons.erase(m_p->icons.begin() + nImage);
  m_p->handles.erase(m_p->handles.begin() + nImage);
  return TRUE;
}

int CImageList::GetImageCount() const {
  return static_cast<int>(m_p->icons.size());
}

HICON CImageList::ExtractIcon(int nImage) {
  if (nImage < 0 || nImage >= GetImageCount())
    return nullptr;
  // A reference to the slot, so a handle made here is stored and later calls return the same one.
  HICON& h = m_p->handles[static_cast<size_t>(nImage)];
  if (!h)
    h = AfxCreateIcon(m_p->icons[static_cast<size_t>(nImage)]);
  return h;
}

QIcon CImageList::GetQIcon(int nImage) const {
  if (nImage < 0 || nImage >= GetImageCount())
    return QIcon();
  return m_p->icons[static_cast<size_t>(nImage)];
}

std::weak_ptr<void> CImageList::Token() const {
  return m_p->token;
}
