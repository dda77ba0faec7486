#pragma once
// CSerialPort: the serial port kit that card readers on a COM port use. A
// reader thread posts each received character to the owner window as
// WM_COMM_RXCHAR (wParam the character, lParam the port number). COMn is the
// device named by the environment variable ROOK_COMn, else /dev/ttyS(n-1).

#include "platform/afx/CWnd.h"

#include <atomic>
#include <string>
#include <thread>

inline constexpr UINT WM_COMM_RXCHAR = WM_USER + 7;
inline constexpr DWORD EV_RXCHAR = 0x0001;
inline constexpr DWORD EV_RXFLAG = 0x0002;

class CSerialPort {
 public:
  CSerialPort();
  ~CSerialPort();
  CSerialPort(const CSerialPort&) = delete;
  CSerialPort& operator=(const CSerialPort&) = delete;

  // Opens COMportnr with the line settings (parity 'N', 'E' or 'O'); FALSE when
  // the device is missing or busy.
  BOOL InitPort(CWnd* pPortOwner, UINT portnr = 1, UINT baud = 19200, char parity = 'N', UINT databits = 8,
                UINT stopbits = 1, DWORD dwCommEvents = EV_RXCHAR, UINT writebuffersize = 1024);
  BOOL StartMonitoring();
  BOOL StopMonitoring();
  void ClosePort();
  BOOL WriteToPort(const char* data, size_t length);
  BOOL IsOpen() const { return m_fd >= 0; }
  UINT GetPortNumber() const { return m_portnr; }

  // The device of COMn.
  static std::string DeviceOf(UINT portnr);

 private:
  void Run();
  int m_fd = -1;
  int m_wake[2] = {-1, -1};
  HWND m_owner = nullptr;
  UINT m_portnr = 0;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
};
