#include "platform/afx/CSerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace {

speed_t SpeedOf(UINT baud) {
  switch (baud) {
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      return B9600;
  }
}

}  // namespace

CSerialPort::CSerialPort() = default;

CSerialPort::~CSerialPort() {
  ClosePort();
}

std::string CSerialPort::DeviceOf(UINT portnr) {
  const std::string var = "ROOK_COM" + std::to_string(portnr);
  if (const char* dev = std::getenv(var.c_str()); dev && *dev)
    return dev;
  return "/dev/ttyS" + std::to_string(portnr > 0 ? portnr - 1 : 0);
}

BOOL CSerialPort::InitPort(CWnd* pPortOwner, UINT portnr, UINT baud, char parity, UINT databits, UINT stopbits, DWORD,
                           UINT) {
  ClosePort();
  if (!pPortOwner || portnr == 0)
    return FALSE;
  const int fd = ::open(DeviceOf(portnr).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return FALSE;
  termios tio{};
  if (::tcgetattr(fd, &tio) == 0) {
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, SpeedOf(baud));
    ::cfsetospeed(&tio, SpeedOf(baud));
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag |= databits == 7 ? CS7 : CS8;
    if (parity == 'E' || parity == 'e')
      tio.c_cflag |= PARENB;
    else if (parity == 'O' || parity == 'o')
      tio.c_cflag |= PARENB | PARODD;
    if (stopbits == 2)
      tio.c_cflag |= CSTOPB;
    ::tcsetattr(fd, TCSANOW, &tio);
  }
  if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    ::close(fd);
    return FALSE;
  }
  m_fd = fd;
  m_owner = pPortOwner->GetSafeHwnd();
  m_portnr = portnr;
  return TRUE;
}

BOOL CSerialPort::StartMonitoring() {
  if (m_fd < 0 || m_thread.joinable())
    return FALSE;
  m_stop = false;
  m_thread = std::thread([this] { Run(); });
  return TRUE;
}

BOOL CSerialPort::StopMonitoring() {
  if (!m_thread.joinable())
    return FALSE;
  m_stop = true;
  const char b = 1;
  (void)::write(m_wake[1], &b, 1);
  m_thread.join();
  return TRUE;
}

void CSerialPort::ClosePort() {
  StopMonitoring();
  if (m_fd >= 0)
    ::close(m_fd);
  for (int& w : m_wake) {
    if (w >= 0)
      ::close(w);
    w = -1;
  }
  m_fd = -1;
}

BOOL CSerialPort::WriteToPort(const char* data, size_t length) {
  if (m_fd < 0 || !data)
    return FALSE;
  size_t done = 0;
  while (done < length) {
    const ssize_t n = ::write(m_fd, data + done, length - done);
    if (n <= 0)
      return FALSE;
    done += static_cast<size_t>(n);
  }
  return TRUE;
}

void CSerialPort::Run() {
  while (!m_stop) {
    pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0)
      continue;
    if (fds[1].revents)
      break;
    if (fds[0].revents & (POLLERR | POLLNVAL))
      break;
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      unsigned char buf[512];
      const ssize_t n = ::read(m_fd, buf, sizeof(buf));
      if (n <= 0) {
        if (fds[0].revents & POLLHUP)
          break;
        continue;
      }
      for (ssize_t i = 0; i < n; ++i)
        ::PostMessage(m_owner, WM_COMM_RXCHAR, buf[i], static_cast<LPARAM>(m_portnr));
    }
  }
}
