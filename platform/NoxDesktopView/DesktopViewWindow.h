#pragma once
// One remote screen in a window: an RFB client (libvncclient) whose
// framebuffer is painted as it changes. Messages are read from a timer on the
// GUI thread, without blocking, so the console stays responsive.

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

struct _rfbClient;

class CDesktopViewWindow : public QWidget {
 public:
  // Connects and completes the handshake; nullptr (and the reason) when it could not.
  static CDesktopViewWindow* Connect(const std::string& address, int port, std::string* why);
  ~CDesktopViewWindow() override;

  // 0x00RRGGBB of a framebuffer pixel; FALSE outside the screen.
  bool Pixel(int x, int y, unsigned* rgb) const;
  bool Ended() const { return m_client == nullptr; }
  // A picture of the window as it shows now.
  bool Save(const std::string& pngPath);

  // Who answers a server's password question (nullptr: a dialog); see
  // NoxDesktopViewSetPasswordAsker.
  static void SetPasswordAsker(int (*asker)(const char* address, char* out, int size));

  // The largest screen accepted from a server.
  static constexpr int kMaxSide = 8192;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CDesktopViewWindow();
  void Poll();
  void End(const QString& why);
  static signed char AllocateFrameBuffer(_rfbClient* client);  // rfbBool
  static void FrameBufferUpdated(_rfbClient* client, int x, int y, int w, int h);
  // The password for VNC authentication (malloc'd, as the library frees it);
  // nullptr when the user cancelled.
  static char* AskPassword(_rfbClient* client);

  _rfbClient* m_client = nullptr;
  std::vector<std::uint8_t> m_pixels;  // RGBX, width * height * 4
  int m_width = 0;
  int m_height = 0;
  QTimer m_poll;
  QString m_endText;
};
