#include "terminal/app/QtTermCanvas.h"

#include <QFont>
#include <QPainter>
#include <QThread>

namespace {

QColor ToQt(TermColor c) {
  return QColor(c.r, c.g, c.b);
}

QRect ToQt(const TermRect& r) {
  return QRect(r.left, r.top, r.Width(), r.Height());
}

// The installation's own background when its picture is missing: a calm gradient.
QImage Fallback(int w, int h, QColor top, QColor bottom) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(img.rect(), g);
  return img;
}

}  // namespace

QtTermCanvas::QtTermCanvas(const QString& folder) {
  m_background.load(folder + QStringLiteral("/background.jpg"));
  m_reserve.load(folder + QStringLiteral("/Reserve.jpg"));
  m_board.load(folder + QStringLiteral("/Prm2.jpg"));
  Resize(1024, 768);
}

void QtTermCanvas::Resize(int width, int height) {
  m_frame = QImage(width, height, QImage::Format_RGB32);
  m_frame.fill(Qt::black);
  auto scaled = [&](const QImage& src, QColor a, QColor b) {
    return src.isNull() ? Fallback(width, height, a, b)
                        : src.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  };
  m_scaledBackground = scaled(m_background, QColor(12, 52, 110), QColor(4, 20, 52));
  m_scaledReserve = scaled(m_reserve, QColor(12, 52, 110), QColor(4, 20, 52));
  m_scaledBoard = scaled(m_board, QColor(24, 48, 92), QColor(8, 22, 50));
}

const QImage& QtTermCanvas::PictureOf(TermPicture picture) const {
  switch (picture) {
    case TermPicture::Reserve:
      return m_scaledReserve;
    case TermPicture::Board:
      return m_scaledBoard;
    case TermPicture::Background:
      break;
  }
  return m_scaledBackground;
}

void QtTermCanvas::Picture(TermPicture picture, const TermRect& target) {
  QPainter p(&m_frame);
  const QRect r = ToQt(target);
  p.drawImage(r, PictureOf(picture), r);
}

bool QtTermCanvas::Photo(const std::string& path, const TermRect& target) {
  QImage img;
  if (!img.load(QString::fromStdString(path)))
    return false;
  QPainter p(&m_frame);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(ToQt(target), img);
  return true;
}

void QtTermCanvas::Text(const TermRect& rect, const std::string& text, int height, TermColor color, unsigned align,
                        TermFont font) {
  if (text.empty() || height <= 0)
    return;
  QPainter p(&m_frame);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont f(font == TermFont::Song ? QStringLiteral("WenQuanYi Micro Hei") : QStringLiteral("WenQuanYi Micro Hei"));
  f.setPixelSize(std::max(1, height * 4 / 5));
  if (font == TermFont::Song)
    f.setWeight(QFont::DemiBold);
  p.setFont(f);
  p.setPen(ToQt(color));
  int flags = (align & ALIGN_CENTER) ? Qt::AlignHCenter : (align & ALIGN_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  flags |= (align & ALIGN_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
  if (align & ALIGN_WRAP)
    flags |= Qt::TextWordWrap;
  p.drawText(ToQt(rect), flags, QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

void QtTermCanvas::Line(int x1, int y1, int x2, int y2, int width, TermColor color) {
  QPainter p(&m_frame);
  p.setPen(QPen(ToQt(color), width));
  p.drawLine(x1, y1, x2, y2);
}

void QtTermCanvas::Fill(const TermRect& rect, TermColor color) {
  QPainter p(&m_frame);
  p.fillRect(ToQt(rect), ToQt(color));
}

void QtTermCanvas::Frame(const TermRect& rect, int width, TermColor color) {
  QPainter p(&m_frame);
  p.setPen(QPen(ToQt(color), width));
  p.drawRect(ToQt(rect).adjusted(0, 0, -1, -1));
}

void QtTermCanvas::Flush() {
  if (m_flushed)
    m_flushed();
}

void QtTermCanvas::Reveal(const TermRect& rect, const std::string& text, int height, TermColor color, unsigned align) {
  if (!m_revealStep || text.empty()) {
    Text(rect, text, height, color, align, TermFont::Hei);
    return;
  }
  // The text on its own layer, uncovered column by column over what lies under it.
  const QRect r = ToQt(rect);
  const QImage under = m_frame.copy(r);
  QImage layer(r.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  std::swap(m_frame, layer);
  Text({0, 0, rect.Width(), rect.Height()}, text, height, color, align, TermFont::Hei);
  std::swap(m_frame, layer);
  constexpr int kSteps = 15;
  for (int step = 1; step <= kSteps; ++step) {
    QPainter p(&m_frame);
    p.drawImage(r.topLeft(), under);
    p.drawImage(r.topLeft(), layer.copy(0, 0, r.width() * step / kSteps, r.height()));
    p.end();
    m_revealStep();
    if (step < kSteps)
      QThread::msleep(10);
  }
}
