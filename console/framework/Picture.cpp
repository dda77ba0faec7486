#include "console/framework/Picture.h"

#include "platform/afx/CDC.h"
#include "platform/win/Files.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <vector>

struct CKelPic::Impl {
  QImage image;
};

CKelPic::CKelPic() : m_p(std::make_unique<Impl>()) {}
CKelPic::~CKelPic() = default;

BOOL CKelPic::Load(const std::string& path) {
  Free();
  std::FILE* f = std::fopen(ToNativePath(path).c_str(), "rb");
  if (!f)
    return FALSE;
  std::vector<BYTE> bytes;
  BYTE buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0)
    bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  if (bytes.empty())
    return FALSE;
  return LoadFromMemory(bytes.data(), static_cast<DWORD>(bytes.size()));
}

BOOL CKelPic::LoadFromMemory(const BYTE* bytes, DWORD count) {
  Free();
  if (!bytes || count == 0)
    return FALSE;
  QImage image;
  if (!image.loadFromData(QByteArray(reinterpret_cast<const char*>(bytes), static_cast<int>(count))))
    return FALSE;
  m_p->image = image;
  return TRUE;
}

BOOL CKelPic::Draw(CDC* pDC, int x, int y, int width, int height) {
  if (!IsLoaded())
    return FALSE;
  return Render(pDC, x, y, width, height);
}

BOOL CKelPic::Render(CDC* pDC, int x, int y, int width, int height) {
  QPainter* p = pDC ? pDC->GetPainter() : nullptr;
  if (!p || !IsLoaded())
    return FALSE;
  p->drawImage(QRect(x, y, width, height), m_p->image);
  return TRUE;
}

void CKelPic::Free() {
  m_p->image = QImage();
}

BOOL CKelPic::IsLoaded() const {
  return m_p->image.isNull() ? FALSE : TRUE;
}

int CKelPic::Width() const {
  return m_p->image.width();
}

int CKelPic::Height() const {
  return m_p->image.height();
}
