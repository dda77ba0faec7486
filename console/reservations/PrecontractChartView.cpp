/*
 * Paints a finished CPrecontractChart into an image and stores an image as a BMP file. RenderChart
 * takes its positions from the chart, so the chart must be set up first. SaveChartBitmap works on
 * the image alone and reports failure through its result.
 */
#include "console/reservations/PrecontractChartView.h"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QString>

#include <cerrno>

namespace {

QColor Rgb(unsigned rgb) {
  return QColor(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF));
}

}  // namespace

QImage RenderChart(const CPrecontractChart& chart) {
  // At least one pixel each way, because a QImage of zero size is null and cannot be painted on.
  QImage image(std::max(chart.Width(), 1), std::max(chart.Height(), 1), QImage::Format_RGB32);
  image.fill(Rgb(kChartBackground));
  QPainter p(&image);
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(12);
  p.setFont(font);
  p.setPen(Qt::black);
  // Painting order matters: bands first, then boxes over them, then the column lines on top.
  for (const CHARTBAND& b : chart.Bands()) {
    const QRect r(0, b.top, image.width(), b.bottom - b.top);
    p.fillRect(r, Rgb(kChartBand));
    p.drawText(r.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QString::fromStdString(b.text));
  }
  for (const CHARTBOX& b : chart.Boxes()) {
    const QRect r(b.left, b.top, b.right - b.left, b.bottom - b.top);
    // An id of 0 marks a usage-history record, which gets its own colour.
    p.fillRect(r, Rgb(b.id == 0 ? kChartHistory : kChartBox));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(b.className));
  }
  p.setPen(Qt::gray);
  for (std::size_t i = 0; i <= chart.Columns().size(); ++i) {
    const int x = CPrecontractChart::kTimeWidth + CPrecontractChart::kRoomWidth * static_cast<int>(i);
    p.drawLine(x, 0, x, image.height());
  }
  return image;
}

bool SaveChartBitmap(const QImage& image, const std::string& path) {
  if (path.empty())
    return false;
  // The picture is encoded in memory first, so a failed encoding returns before the existing file
  // is truncated.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
    return false;
  // Never through a link: the picture goes only into the file itself.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    return false;
  const char* p = bytes.constData();
  std::size_t left = static_cast<std::size_t>(bytes.size());
  // write may take fewer bytes than asked, so the loop advances by what was taken and retries
  // after a signal interruption.
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      close(fd);
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // An error that surfaces at close also counts as a failed save.
  return close(fd) == 0;
}
