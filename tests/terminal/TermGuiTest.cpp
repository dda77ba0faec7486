// The terminal's window rendered to an image against the simulator: the idle
// screen and a swipe, the kiosk's close rules, and the serial reader through a
// pty pair.

#include "COMMON/transfer/KelFtpClient.h"
#include "platform/afx/AfxGui.h"
#include "platform/win/Files.h"
#include "terminal/app/GetServerIP.h"
#include "terminal/app/WrenCardDlg.h"
#include "tests/support/SimServerProcess.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// Drives the terminal window with Qt events, card texts and bytes on a serial line, then checks
// grabbed images, the record on display and the board's icon positions. SettingsFor gives the
// settings the tests start from, aimed at the port of a simulator, or at port 1 in tests that
// never call Start. Where the server is needed, a test checks sim.ok(), shows the window and needs
// Ready from Start before it goes on. Serial input and drag scrolling take effect later, so they
// are awaited with PollUntil. The board tests change the working directory of the whole process
// and set it back at the end.
WrenSettings SettingsFor(int port) {
  WrenSettings s;
  s.serverIp = "127.0.0.1";
  s.serverPort = port;
  s.computerName = "ENTRANCE-A";
  s.showCardNo = true;
  s.roomSn = "101,102";
  return s;
}

// Runs the Qt events and the pending Afx messages by turns on this thread, so the window can work
// while the test waits. The condition is tried before the first round, so one that already holds
// costs no wait, and once more after the loop, so one met in the last round still counts.
bool PollUntil(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    AfxDeliverPending();
    usleep(5000);
  }
  return done();
}

// The distinct colours of a band of the image: a drawn text has many.
int Colours(const QImage& img, const QRect& r) {
  // Samples every second pixel both ways, which is enough to tell text from a flat fill: a band of
  // 200 by 40 gives at most 100 x 20 = 2000 samples. The band must lie inside the image, as
  // pixel() needs valid coordinates.
  QSet<QRgb> seen;
  for (int y = r.top(); y < r.bottom(); y += 2)
    for (int x = r.left(); x < r.right(); x += 2)
      seen.insert(img.pixel(x, y));
  return seen.size();
}

}  // namespace

TEST(TermWindowGui, IdleAndSwipeRenderAtTwoScreenSizes) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  TempDir dir;
  // Raised before each use, so the first size swipes 80000011 and the second 80000012. Both
  // windows share one simulator, and the first card's visit is still open there, so swiping it
  // again would not give code 0.
  int user = 10;
  for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
    CWrenCardDlg w(QString::fromStdString(dir.path()), SettingsFor(sim.port()));
    w.resize(size);
    w.show();
    ASSERT_EQ(w.Start(false).result, TermStartupResult::Ready);
    const TermLayout l = ComputeTermLayout(size.width(), size.height(), false);
    const QRect title(l.title.left, l.title.top, l.title.Width(), l.title.Height());
    const QImage idle = w.grab().toImage();
    EXPECT_EQ(idle.size(), size);
    EXPECT_GT(Colours(idle, title), 10);                      // the greeting is drawn
    w.OnCardEntered(QStringLiteral("800000%1").arg(++user));  // a user not yet in: code 0
    EXPECT_EQ(w.Flow().State(), TERMSTATE_RESULT);
    EXPECT_EQ(w.Flow().Displayed().result, 0);
    ASSERT_FALSE(w.Sound().Played().empty());
    EXPECT_EQ(w.Sound().Played().back(), "beep-default.wav");  // SOUNDON 0: the beep and the type's chime
    const QImage result = w.grab().toImage();
    EXPECT_NE(result, idle);
    EXPECT_TRUE(result.save(QString::fromStdString(dir.file("result.png"))));
    // Esc and the close box leave the kiosk open.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
  }
}

TEST(TermWindowGui, SerialReaderThroughAPtyPair) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  int master = -1, slave = -1;
  char name[128] = {};
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  termios raw{};
  tcgetattr(slave, &raw);
  // Raw mode passes the bytes on unchanged. A terminal in its usual mode would turn CR into LF and
  // hold the input back until a line end, and the CR case would go untested.
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  // Ties serial port 7 to the slave side of the pair, so what is written to master arrives as the
  // card reader's input. The number must match serialPort below, and the variable is set before
  // the window exists.
  setenv("ROOK_COM7", name, 1);
  TempDir dir;
  WrenSettings s = SettingsFor(sim.port());
  s.serialPort = 7;
  CWrenCardDlg w(QString::fromStdString(dir.path()), s);
  w.resize(1024, 768);
  w.show();
  ASSERT_EQ(w.Start(false).result, TermStartupResult::Ready);
  // An empty line is dropped; CR and LF both end a card number; the text is
  // bounded at the card field.
  const char input[] = "\r\n80000002\r";
  // The count leaves out the closing NUL of the array: CR, LF, eight digits and CR make 11 bytes.
  ASSERT_EQ(write(master, input, sizeof input - 1), static_cast<ssize_t>(sizeof input - 1));
  ASSERT_TRUE(PollUntil([&] { return std::strcmp(w.Flow().Displayed().cardNo, "80000002") == 0; }));
  EXPECT_EQ(w.Flow().Displayed().result, 0);
  // Of the 30 nines 19 are kept, and the line end still completes the number. The server knows no
  // such card, so the result is 6, as for 12345 in the server tests.
  const std::string longCard = std::string(30, '9') + "\n";
  ASSERT_EQ(write(master, longCard.data(), longCard.size()), static_cast<ssize_t>(longCard.size()));
  ASSERT_TRUE(PollUntil([&] { return std::strcmp(w.Flow().Displayed().cardNo, std::string(19, '9').c_str()) == 0; }));
  EXPECT_EQ(w.Flow().Displayed().result, 6);
  // A character of another port is ignored.
  w.SerialChar('5', 3);
  // The line end would make a card number of the 5 if port 3 were listened to, and the record on
  // display would change. The calls are direct, so no polling is needed before the check.
  w.SerialChar('\n', 3);
  EXPECT_EQ(std::string(w.Flow().Displayed().cardNo), std::string(19, '9'));
  unsetenv("ROOK_COM7");
  close(master);
  close(slave);
}

TEST(TermWindowGui, BoardShowsEveryMachineAndKeepsDevInfo) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  TempDir dir;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);  // DevInfo.tmp lies in the current folder
  WrenSettings s = SettingsFor(sim.port());
  s.uiMode = 3;
  s.drag = true;
  {
    // This window has its own block so that it is gone before DevInfo.tmp is read and before the
    // second window starts from it.
    CWrenCardDlg w(QString::fromStdString(dir.path()), s);
    w.resize(1366, 768);
    w.show();
    ASSERT_EQ(w.Start(false).result, TermStartupResult::Ready);
    EXPECT_EQ(w.BoardItems().size(), 44u);
    const QImage img = w.grab().toImage();
    const TermLayout l = ComputeTermLayout(1366, 768, false);
    EXPECT_GT(Colours(img, QRect(l.X(800), l.Y(680), l.X(200), l.Y(40))), 4);  // the totals are on screen
    // Dragging the first icon to (600, 300).
    const BoardPos from = w.BoardItems()[0].pos;
    // The press lands two pixels inside the icon's corner. sendEvent returns only when the window
    // has handled the event, so the new position can be checked straight after the release.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from.x + 2, from.y + 2), QPointF(from.x + 2, from.y + 2),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(600, 300), QPointF(600, 300), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&w, &release);
    // Integer division gives 21 / 4 = 5 and 21 / 2 = 10, so a drop at (600, 300) puts the icon's
    // corner at (595, 290). Where inside the icon it was grabbed does not matter.
    EXPECT_EQ(w.BoardItems()[0].pos, (BoardPos{600 - 21 / 4, 300 - 21 / 2}));
  }
  EXPECT_EQ(ReadFileBytes(dir.file("DevInfo.tmp")).size(), 20000u);
  {
    // Started again, the dragged icon keeps its place.
    CWrenCardDlg w(QString::fromStdString(dir.path()), s);
    // The same size as before, so the position is compared on an equal screen.
    w.resize(1366, 768);
    w.show();
    ASSERT_EQ(w.Start(false).result, TermStartupResult::Ready);
    ASSERT_EQ(w.BoardItems().size(), 44u);
    EXPECT_EQ(w.BoardItems()[0].pos, (BoardPos{600 - 21 / 4, 300 - 21 / 2}));
  }
  ASSERT_EQ(chdir(cwd), 0);
}

TEST(TermWindowGui, BoardScrollsWhileAnIconIsDraggedNearTheSideEdges) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  TempDir dir;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  WrenSettings s = SettingsFor(sim.port());
  s.uiMode = 3;
  s.drag = true;
  auto mouse = [](QWidget& w, QEvent::Type type, QPoint p, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(p), QPointF(p), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
  };
  // Comes to 41, the scroll expected after a single step.
  const int line = 3 * 7 + 20;
  {
    // Positions kept on a taller screen put icons below this one's bottom.
    CWrenCardDlg w(QString::fromStdString(dir.path()), s);
    w.resize(1024, 1400);
    w.show();
    ASSERT_EQ(w.Start(false).result, TermStartupResult::Ready);
  }
  CWrenCardDlg w(QString::fromStdString(dir.path()), s);
  w.resize(1024, 768);
  w.show();
  ASSERT_EQ(w.Start(false).result, TermStartupResult::Ready);
  ASSERT_EQ(w.BoardScroll(), 0);
  std::size_t dragged = 0;
  // Passes over icons whose 21 pixels of height reach below the window, as a press could not hit
  // them: y = 746 ends at 767 and will do, y = 747 does not. The scroll is still 0 here, so list
  // and window coordinates agree.
  while (dragged < w.BoardItems().size() && w.BoardItems()[dragged].pos.y + 21 >= 768)
    ++dragged;
  ASSERT_LT(dragged, w.BoardItems().size());
  const BoardPos from = w.BoardItems()[dragged].pos;
  mouse(w, QEvent::MouseButtonPress, QPoint(from.x + 2, from.y + 2), Qt::LeftButton);
  mouse(w, QEvent::MouseMove, QPoint(1020, 300), Qt::LeftButton);
  // Polling ends as soon as the scroll has moved, so the next line sees one step and the pointer
  // can leave the edge before another.
  ASSERT_TRUE(PollUntil([&] { return w.BoardScroll() > 0; }));
  EXPECT_EQ(w.BoardScroll(), line);
  mouse(w, QEvent::MouseMove, QPoint(600, 300), Qt::LeftButton);  // out of the band: it stops
  mouse(w, QEvent::MouseButtonRelease, QPoint(600, 300), Qt::NoButton);
  // Dropped in list coordinates: below where it shows by the scroll.
  EXPECT_EQ(w.BoardItems()[dragged].pos, (BoardPos{600 - 21 / 4, 300 - 21 / 2 + w.BoardScroll()}));
  // The dropped icon shows with its corner at (595, 290) in the window, so the next press at (602,
  // 302) picks it up again.
  const int scrolled = w.BoardScroll();
  // Near the left edge it scrolls back up to the top.
  mouse(w, QEvent::MouseButtonPress, QPoint(602, 302), Qt::LeftButton);
  mouse(w, QEvent::MouseMove, QPoint(0, 300), Qt::LeftButton);
  ASSERT_TRUE(PollUntil([&] { return w.BoardScroll() < scrolled; }));
  mouse(w, QEvent::MouseButtonRelease, QPoint(0, 300), Qt::NoButton);
  // The board had gone down by one step of 41, so the first step back already reaches the top.
  EXPECT_EQ(w.BoardScroll(), 0);
  ASSERT_EQ(chdir(cwd), 0);
}

TEST(TermWindowGui, ServerAddressDialogPressesOkByItself) {
  std::string address = "127.0.0.1";
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(CGetServerIP(address).Ask(address));
  // No input is sent, so the dialog must accept by itself, but only after it has stayed up for a
  // while. Just a lower bound is checked, so a slow machine does not fail the test.
  EXPECT_GE(t.elapsed(), 2500);
  EXPECT_EQ(address, "127.0.0.1");
}

// The photo download reads [FILETRANSFER] from the terminal's own folder.
TEST(TermWindowGui, FileTransferSettingsComeFromTheTerminalsFolder) {
  TempDir dir;
  WriteFileBytes(dir.file("WRENCARD.ini"),
                 "[FILETRANSFER]\r\nKEY=00112233445566778899aabbccddeeff\r\nTIMEOUT=1234\r\n");
  {
    // Building the window is enough to point the transfer client at this folder; Start is not
    // called, so port 1 is never used. The setting is static and outlives a window, hence the
    // check after the block that the path is no longer this one.
    CWrenCardDlg w(QString::fromStdString(dir.path()), SettingsFor(1));
    EXPECT_EQ(CKelFtpClient::SettingsFile(), dir.file("WRENCARD.ini"));
    const TransferSettings s = ReadTransferSettings(CKelFtpClient::SettingsFile());
    EXPECT_EQ(s.ioTimeoutMs, 1234u);
    EXPECT_EQ(s.key.keyBlock[0], 0x00);
    EXPECT_EQ(s.key.keyBlock[1], 0x11);
    EXPECT_EQ(s.key.keyBlock[15], 0xFF);
  }
  EXPECT_NE(CKelFtpClient::SettingsFile(), dir.file("WRENCARD.ini"));
}

TEST(TermWindowGui, ExitChordEndsTheKioskUnlessSwitchedOff) {
  TempDir dir;
  for (const bool enabled : {true, false}) {
    WrenSettings s = SettingsFor(1);
    s.exitChord = enabled;
    CWrenCardDlg w(QString::fromStdString(dir.path()), s);
    int exits = 0;
    // The action only counts, so the window stays up after the chord and the close rule can be
    // checked in both rounds.
    w.SetExitAction([&] { ++exits; });
    w.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &esc);
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::sendEvent(&w, &f12);
    QKeyEvent ctrlF12(QEvent::KeyPress, Qt::Key_F12, Qt::ControlModifier);
    QApplication::sendEvent(&w, &ctrlF12);
    // Three key presses were sent, and a count of 1 leaves room for just one of them to end the
    // kiosk. With the chord switched off none may.
    EXPECT_EQ(exits, enabled ? 1 : 0);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
  }
}
