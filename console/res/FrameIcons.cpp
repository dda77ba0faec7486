// The pictures of the main window, painted at start-up: node icons, the menu
// and status icons and the toolbar strips (on the mask colour 0xC0C0C0, which
// the image lists make transparent).
#include "console/core/NodeKinds.h"
#include "console/res/FrameResources.h"
#include "platform/afx/AfxImages.h"
#include "platform/afx/AfxQt.h"
#include "platform/afx/AfxResources.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <cstring>
#include <functional>

void RegisterFrameIcons();

namespace {

const QColor kMask(0xC0, 0xC0, 0xC0);

// The picture of each image index: F folder, C computer, R room, U user,
// G group, S shield, Q query, N document, W globe, P software, K card,
// T clock, L list, H site, M message, D server.
const char kShapes[kNodeImageCount + 1] =
    "DRRUUGGGULLNNQQQQQSUTTKMMMCCCCCCKQFQTTQGGGTGFUFQCCCCRRCQFLLLLLCPPPPPPPPQGLQFLLQWWWWWPHPNNNRRCPPPPPPPPRRCCHHHQ";

QColor ColourOf(char shape, int variant) {
  QColor base;
  switch (shape) {
    case 'F':
      base = QColor(0xE8, 0xB8, 0x30);
      break;
    case 'C':
    case 'R':
      base = QColor(0x2F, 0x6F, 0xB8);
      break;
    case 'U':
    case 'G':
      base = QColor(0x3A, 0x9A, 0x4A);
      break;
    case 'S':
      base = QColor(0xB8, 0x40, 0x40);
      break;
    case 'Q':
      base = QColor(0x6A, 0x4C, 0xB0);
      break;
    case 'W':
      base = QColor(0x20, 0x90, 0xA8);
      break;
    case 'P':
      base = QColor(0xA8, 0x68, 0x20);
      break;
    case 'K':
      base = QColor(0x30, 0x80, 0x80);
      break;
    case 'H':
    case 'D':
      base = QColor(0x50, 0x60, 0x78);
      break;
    default:
      base = QColor(0x60, 0x70, 0x90);
      break;
  }
  // Indices of one shape differ a little in hue, so that neighbours can be told apart.
  return QColor::fromHsv((base.hsvHue() + (variant % 5) * 12) % 360, base.hsvSaturation(), base.value());
}

void Person(QPainter& p, QRectF r, const QColor& c) {
  p.setBrush(c);
  p.setPen(c.darker(140));
  const double w = r.width();
  p.drawEllipse(QRectF(r.left() + w * 0.30, r.top() + w * 0.05, w * 0.40, w * 0.40));
  QPainterPath body;
  body.moveTo(r.left() + w * 0.10, r.bottom());
  body.quadTo(r.left() + w * 0.10, r.top() + w * 0.48, r.center().x(), r.top() + w * 0.48);
  body.quadTo(r.right() - w * 0.10, r.top() + w * 0.48, r.right() - w * 0.10, r.bottom());
  body.closeSubpath();
  p.drawPath(body);
}

void Monitor(QPainter& p, QRectF r, const QColor& c) {
  p.setPen(c.darker(150));
  p.setBrush(c);
  const QRectF screen(r.left(), r.top(), r.width(), r.height() * 0.72);
  p.drawRoundedRect(screen, r.width() * 0.08, r.width() * 0.08);
  p.setBrush(c.lighter(170));
  p.drawRect(screen.adjusted(r.width() * 0.12, r.height() * 0.12, -r.width() * 0.12, -r.height() * 0.12));
  p.setBrush(c.darker(130));
  p.drawRect(QRectF(r.center().x() - r.width() * 0.08, screen.bottom(), r.width() * 0.16, r.height() * 0.14));
  p.drawRect(QRectF(r.left() + r.width() * 0.25, r.bottom() - r.height() * 0.12, r.width() * 0.5, r.height() * 0.12));
}

void PaintShape(QPainter& p, char shape, const QColor& c, double s) {
  p.setRenderHint(QPainter::Antialiasing);
  const double m = s * 0.08;
  const QRectF r(m, m, s - 2 * m, s - 2 * m);
  const double w = r.width();
  switch (shape) {
    case 'F': {
      p.setPen(c.darker(150));
      p.setBrush(c.darker(110));
      p.drawRoundedRect(QRectF(r.left(), r.top() + w * 0.12, w * 0.45, w * 0.2), 1, 1);
      p.setBrush(c);
      p.drawRoundedRect(QRectF(r.left(), r.top() + w * 0.25, w, w * 0.65), 2, 2);
      break;
    }
    case 'C':
      Monitor(p, r, c);
      break;
    case 'R': {
      const double h = w / 2;
      for (int i = 0; i < 4; ++i)
        Monitor(p, QRectF(r.left() + (i % 2) * h, r.top() + (i / 2) * h, h * 0.92, h * 0.92), c);
      break;
    }
    case 'U':
      Person(p, r, c);
      break;
    case 'G':
      Person(p, QRectF(r.left() + w * 0.30, r.top(), w * 0.7, w * 0.75), c.lighter(125));
      Person(p, QRectF(r.left(), r.top() + w * 0.25, w * 0.7, w * 0.75), c);
      break;
    case 'S': {
      QPainterPath path;
      path.moveTo(r.center().x(), r.top());
      path.lineTo(r.right(), r.top() + w * 0.18);
      path.quadTo(r.right(), r.bottom() - w * 0.2, r.center().x(), r.bottom());
      path.quadTo(r.left(), r.bottom() - w * 0.2, r.left(), r.top() + w * 0.18);
      path.closeSubpath();
      p.setPen(c.darker(150));
      p.setBrush(c);
      p.drawPath(path);
      break;
    }
    case 'Q': {
      p.setPen(QPen(c.darker(130), w * 0.14, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(r.left() + w * 0.62, r.top() + w * 0.62), QPointF(r.right(), r.bottom()));
      p.setPen(QPen(c, w * 0.10));
      p.setBrush(c.lighter(180));
      p.drawEllipse(QRectF(r.left(), r.top(), w * 0.68, w * 0.68));
      break;
    }
    case 'N':
    case 'L': {
      p.setPen(c.darker(140));
      p.setBrush(QColor(250, 250, 245));
      p.drawRect(QRectF(r.left() + w * 0.12, r.top(), w * 0.76, w));
      p.setPen(QPen(c, std::max(1.0, w * 0.07)));
      for (int i = 0; i < 4; ++i) {
        const double y = r.top() + w * (0.22 + i * 0.2);
        if (shape == 'L') {
          p.drawPoint(QPointF(r.left() + w * 0.25, y));
          p.drawLine(QPointF(r.left() + w * 0.38, y), QPointF(r.right() - w * 0.22, y));
        } else {
          p.drawLine(QPointF(r.left() + w * 0.24, y), QPointF(r.right() - w * 0.24, y));
        }
      }
      break;
    }
    case 'W': {
      p.setPen(QPen(c.darker(130), std::max(1.0, w * 0.06)));
      p.setBrush(c.lighter(150));
      p.drawEllipse(r);
      p.drawEllipse(QRectF(r.left() + w * 0.28, r.top(), w * 0.44, w));
      p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
      break;
    }
    case 'P': {
      p.setPen(c.darker(150));
      p.setBrush(c);
      p.drawRect(QRectF(r.left() + w * 0.05, r.top() + w * 0.2, w * 0.9, w * 0.75));
      p.setBrush(c.lighter(140));
      p.drawRect(QRectF(r.left(), r.top() + w * 0.1, w, w * 0.2));
      p.setPen(QPen(c.lighter(170), std::max(1.0, w * 0.08)));
      p.drawLine(QPointF(r.center().x(), r.top() + w * 0.1), QPointF(r.center().x(), r.bottom()));
      break;
    }
    case 'K': {
      p.setPen(c.darker(150));
      p.setBrush(c);
      p.drawRoundedRect(QRectF(r.left(), r.top() + w * 0.18, w, w * 0.64), w * 0.1, w * 0.1);
      p.setBrush(QColor(0xF0, 0xD0, 0x60));
      p.drawRect(QRectF(r.left() + w * 0.12, r.top() + w * 0.34, w * 0.22, w * 0.18));
      break;
    }
    case 'T': {
      p.setPen(QPen(c.darker(130), std::max(1.0, w * 0.08)));
      p.setBrush(QColor(250, 250, 250));
      p.drawEllipse(r);
      p.drawLine(r.center(), QPointF(r.center().x(), r.top() + w * 0.2));
      p.drawLine(r.center(), QPointF(r.right() - w * 0.25, r.center().y()));
      break;
    }
    case 'H':
    case 'D': {
      p.setPen(c.darker(150));
      for (int i = 0; i < 3; ++i) {
        p.setBrush(i == 0 ? c.lighter(130) : c);
        p.drawRoundedRect(QRectF(r.left() + w * 0.1, r.top() + i * w * 0.33, w * 0.8, w * 0.3), 2, 2);
        p.setBrush(QColor(0x60, 0xE0, 0x60));
        p.drawEllipse(QRectF(r.right() - w * 0.3, r.top() + i * w * 0.33 + w * 0.1, w * 0.1, w * 0.1));
      }
      break;
    }
    case 'M': {
      p.setPen(c.darker(150));
      p.setBrush(QColor(250, 250, 240));
      const QRectF env(r.left(), r.top() + w * 0.2, w, w * 0.62);
      p.drawRect(env);
      p.drawLine(env.topLeft(), QPointF(env.center().x(), env.center().y()));
      p.drawLine(env.topRight(), QPointF(env.center().x(), env.center().y()));
      break;
    }
    default:
      p.setBrush(c);
      p.drawEllipse(r);
      break;
  }
}

QIcon ShapeIcon(char shape, const QColor& c) {
  QIcon icon;
  for (int size : {16, 24, 32}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    PaintShape(p, shape, c, size);
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

void PaintShapeAt(QPainter& p, char shape, const QColor& c, const QRectF& r) {
  p.save();
  p.translate(r.topLeft());
  PaintShape(p, shape, c, r.width());
  p.restore();
}

void Arrow(QPainter& p, const QRectF& r, double angle, const QColor& c) {
  p.save();
  p.translate(r.center());
  p.rotate(angle);
  const double w = r.width() / 2;
  QPainterPath path;
  path.moveTo(-w, 0);
  path.lineTo(0, -w * 0.8);
  path.lineTo(0, -w * 0.35);
  path.lineTo(w, -w * 0.35);
  path.lineTo(w, w * 0.35);
  path.lineTo(0, w * 0.35);
  path.lineTo(0, w * 0.8);
  path.closeSubpath();
  p.setPen(c.darker(150));
  p.setBrush(c);
  p.drawPath(path);
  p.restore();
}

// One toolbar picture in a cx x cy cell.
void PaintTool(QPainter& p, int what, const QRectF& cell, bool hot) {
  p.setRenderHint(QPainter::Antialiasing);
  const double s = std::min(cell.width(), cell.height()) - 6;
  const QRectF r(cell.center().x() - s / 2, cell.center().y() - s / 2, s, s);
  const QColor green = hot ? QColor(0x20, 0xB0, 0x40) : QColor(0x28, 0x90, 0x38);
  switch (what) {
    case 0:
      Arrow(p, r, 0, green);
      break;
    case 1:
      Arrow(p, r, 180, green);
      break;
    case 2:
      Arrow(p, r, 90, hot ? QColor(0xE0, 0xA0, 0x20) : QColor(0xC0, 0x88, 0x18));
      break;
    case 3: {
      p.setPen(QPen(hot ? QColor(0x20, 0x70, 0xE0) : QColor(0x20, 0x58, 0xB0), s * 0.14, Qt::SolidLine, Qt::FlatCap));
      p.setBrush(Qt::NoBrush);
      p.drawArc(r.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1), 30 * 16, 290 * 16);
      break;
    }
    case 4: {
      p.setPen(QPen(hot ? QColor(0xF0, 0x30, 0x30) : QColor(0xC8, 0x20, 0x20), s * 0.16, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(r.topLeft() + QPointF(s * 0.15, s * 0.15), r.bottomRight() - QPointF(s * 0.15, s * 0.15));
      p.drawLine(r.topRight() + QPointF(-s * 0.15, s * 0.15), r.bottomLeft() + QPointF(s * 0.15, -s * 0.15));
      break;
    }
    case 5:
      PaintShapeAt(p, 'N', QColor(0x40, 0x60, 0xA0), r);
      break;
    case 6:
      PaintShapeAt(p, 'Q', hot ? QColor(0x80, 0x60, 0xD0) : QColor(0x6A, 0x4C, 0xB0), r);
      break;
    case 7:
      PaintShapeAt(p, 'T', QColor(0x30, 0x60, 0xC0), r);
      break;
    default:
      PaintShapeAt(p, 'D', QColor(0x50, 0x60, 0x78), r);
      break;
  }
}

QImage Strip(int count, int cx, int cy, bool hot, const std::function<void(QPainter&, int, QRectF)>& paint) {
  QImage img(count * cx, cy, QImage::Format_RGB32);
  img.fill(kMask);
  QPainter p(&img);
  for (int i = 0; i < count; ++i)
    paint(p, i, QRectF(i * cx, 0, cx, cy));
  (void)hot;
  return img;
}

}  // namespace

void RegisterFrameIcons() {
  // Node icons: each icon of the table once (an id may stand at several indices).
  for (int i = 0; i < kNodeImageCount; ++i) {
    const UINT id = NodeIconId(i);
    if (!AfxIsRegisteredIcon(id))
      AfxRegisterIcon(id, ShapeIcon(kShapes[i], ColourOf(kShapes[i], i)));
  }
  struct Extra {
    UINT id;
    char shape;
    QColor colour;
  };
  const Extra extras[] = {{232, 'C', QColor(0x2F, 0x6F, 0xB8)},
                          {261, 'K', QColor(0x30, 0x80, 0x80)},
                          {IDI_FIND, 'Q', QColor(0x6A, 0x4C, 0xB0)},
                          {346, 'N', QColor(0x60, 0x70, 0x90)},
                          {IDI_LOGGED_OFF, 'U', QColor(0x90, 0x90, 0x90)},
                          {IDR_MAINFRAME, 'D', QColor(0x30, 0x58, 0x98)},
                          {IDI_MENU_LOGON, 'U', QColor(0x28, 0x90, 0x38)},
                          {IDI_MENU_LOGOUT, 'U', QColor(0xC8, 0x40, 0x30)},
                          {IDI_MENU_HELP, 'N', QColor(0x20, 0x58, 0xB0)}};
  for (const Extra& e : extras) {
    if (!AfxIsRegisteredIcon(e.id))
      AfxRegisterIcon(e.id, ShapeIcon(e.shape, e.colour));
  }

  // The main toolbar: back, forward, up, refresh, delete, properties, find.
  for (bool hot : {false, true}) {
    AfxRegisterBitmap(hot ? IDB_MAIN_TOOLBAR_HOT : IDB_MAIN_TOOLBAR,
                      Strip(7, 30, 24, hot, [hot](QPainter& p, int i, QRectF cell) {
                        static const int kTools[] = {0, 1, 2, 3, 4, 5, 6};
                        PaintTool(p, kTools[i], cell, hot);
                      }));
    // The logon toolbar: its two buttons carry their names.
    AfxRegisterBitmap(hot ? IDB_LOGON_TOOLBAR_HOT : IDB_LOGON_TOOLBAR,
                      Strip(2, 52, 24, hot, [hot](QPainter& p, int i, QRectF cell) {
                        PaintShapeAt(p, 'U', i == 0 ? QColor(0x28, 0x90, 0x38) : QColor(0xC8, 0x40, 0x30),
                                     QRectF(cell.left() + 2, cell.top() + 3, 18, 18));
                        QFont f = p.font();
                        f.setPixelSize(12);
                        f.setBold(hot);
                        p.setFont(f);
                        p.setPen(Qt::black);
                        p.drawText(QRectF(cell.left() + 21, cell.top(), 31, cell.height()), Qt::AlignCenter,
                                   i == 0 ? QStringLiteral("登录") : QStringLiteral("注销"));
                      }));
    AfxRegisterBitmap(
        hot ? IDB_INFO_TOOLBAR_HOT : IDB_INFO_TOOLBAR,
        Strip(2, 30, 24, hot, [hot](QPainter& p, int i, QRectF cell) { PaintTool(p, i == 0 ? 5 : 8, cell, hot); }));
  }
}
