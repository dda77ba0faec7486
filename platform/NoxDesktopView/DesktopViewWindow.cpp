#include "platform/NoxDesktopView/DesktopViewWindow.h"

#include <rfb/rfbclient.h>

#include <QInputDialog>
#include <QLineEdit>
#include <QPainter>

#include <cstdlib>
#include <cstring>

namespace {

int g_tag;  // the client-data key of the window
int (*g_asker)(const char* address, char* out, int size) = nullptr;

// The library's progress lines are left out; its errors stay on stderr.
void Quiet(const char*, ...) {}

CDesktopViewWindow* WindowOf(rfbClient* client) {
  return static_cast<CDesktopViewWindow*>(rfbClientGetClientData(client, &g_tag));
}

}  // namespace

CDesktopViewWindow::CDesktopViewWindow() {
  setAttribute(Qt::WA_DeleteOnClose);
  m_poll.setInterval(15);
  QObject::connect(&m_poll, &QTimer::timeout, this, [this] { Poll(); });
}

CDesktopViewWindow* CDesktopViewWindow::Connect(const std::string& address, int port, std::string* why) {
  rfbClientLog = &Quiet;
  rfbClient* client = rfbGetClient(8, 3, 4);
  if (!client) {
    *why = "no memory for the client";
    return nullptr;
  }
  auto* w = new CDesktopViewWindow();
  rfbClientSetClientData(client, &g_tag, w);
  client->MallocFrameBuffer = &CDesktopViewWindow::AllocateFrameBuffer;
  client->GotFrameBufferUpdate = &CDesktopViewWindow::FrameBufferUpdated;
  // The library's own question would read the terminal the console runs in.
  client->GetPassword = &CDesktopViewWindow::AskPassword;
  client->canHandleNewFBSize = FALSE;
  client->appData.viewOnly = TRUE;
  client->appData.shareDesktop = TRUE;
  client->connectTimeout = 5;
  client->readTimeout = 5;
  client->serverHost = strdup(address.c_str());
  client->serverPort = port;
  // rfbInitClient frees the client itself when it fails.
  if (!rfbInitClient(client, nullptr, nullptr)) {
    w->m_pixels.clear();
    delete w;
    *why = "the RFB handshake failed";
    return nullptr;
  }
  w->m_client = client;
  w->setWindowTitle(QString::fromStdString(address + ":" + std::to_string(port)));
  w->resize(w->m_width, w->m_height);
  w->m_poll.start();
  return w;
}

CDesktopViewWindow::~CDesktopViewWindow() {
  m_poll.stop();
  if (m_client) {
    m_client->frameBuffer = nullptr;  // ours, not the library's
    rfbClientCleanup(m_client);
    m_client = nullptr;
  }
}

rfbBool CDesktopViewWindow::AllocateFrameBuffer(rfbClient* client) {
  CDesktopViewWindow* w = WindowOf(client);
  // A size out of bounds ends the handshake instead of a huge allocation.
  if (!w || client->width <= 0 || client->height <= 0 || client->width > kMaxSide || client->height > kMaxSide ||
      client->format.bitsPerPixel != 32)
    return FALSE;
  w->m_width = client->width;
  w->m_height = client->height;
  w->m_pixels.assign(static_cast<std::size_t>(w->m_width) * w->m_height * 4, 0);
  client->frameBuffer = w->m_pixels.data();
  return TRUE;
}

void CDesktopViewWindow::SetPasswordAsker(int (*asker)(const char* address, char* out, int size)) {
  g_asker = asker;
}

char* CDesktopViewWindow::AskPassword(rfbClient* client) {
  const char* address = client->serverHost ? client->serverHost : "";
  std::string password;
  if (g_asker) {
    char buf[128] = "";
    if (!g_asker(address, buf, sizeof buf))
      return nullptr;
    password = buf;
  } else {
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, QString::fromUtf8("查看屏幕"),
                                               QString::fromUtf8("%1 的屏幕要求密码：").arg(QString::fromUtf8(address)),
                                               QLineEdit::Password, QString(), &ok);
    if (!ok)
      return nullptr;
    password = text.toStdString();
  }
  // An empty answer is taken as a cancel by the library.
  return strdup(password.c_str());
}

void CDesktopViewWindow::FrameBufferUpdated(rfbClient* client, int x, int y, int w, int h) {
  if (CDesktopViewWindow* win = WindowOf(client))
    win->update(x, y, w, h);
}

void CDesktopViewWindow::Poll() {
  if (!m_client)
    return;
  const int ready = WaitForMessage(m_client, 0);
  if (ready < 0) {
    End(QString::fromUtf8("连接已断开"));
    return;
  }
  if (ready > 0 && !HandleRFBServerMessage(m_client))
    End(QString::fromUtf8("连接已断开"));
}

void CDesktopViewWindow::End(const QString& why) {
  m_poll.stop();
  if (m_client) {
    m_client->frameBuffer = nullptr;
    rfbClientCleanup(m_client);
    m_client = nullptr;
  }
  m_endText = why;
  update();
}

bool CDesktopViewWindow::Pixel(int x, int y, unsigned* rgb) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty())
    return false;
  const std::uint8_t* p = m_pixels.data() + (static_cast<std::size_t>(y) * m_width + x) * 4;
  *rgb = (unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2];
  return true;
}

bool CDesktopViewWindow::Save(const std::string& pngPath) {
  return grab().save(QString::fromStdString(pngPath), "PNG");
}

void CDesktopViewWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!m_pixels.empty()) {
    const QImage image(m_pixels.data(), m_width, m_height, m_width * 4, QImage::Format_RGBX8888);
    painter.drawImage(QPoint(0, 0), image);
  }
  if (!m_endText.isEmpty()) {
    painter.fillRect(rect(), QColor(0, 0, 0, 160));
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, m_endText);
  }
}
