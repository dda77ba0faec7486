/*
 * Runs the terminal from socket start-up to its exit code. InitInstance must come first, because
 * the window needs sockets and the logs; Run then builds the window and either takes a series of
 * screenshots or goes full screen into the event loop. Both ways go through CWrenCardDlg::Start,
 * and a result other than Ready gives exit code 1.
 */
#include "terminal/app/WrenCardApp.h"

#include "COMMON/net/DayLog.h"
#include "COMMON/trace/Trace.h"
#include "platform/win/Files.h"
#include "platform/win/Sockets.h"
#include "terminal/app/WrenCardDlg.h"
#include "terminal/core/SwipeFlow.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>

namespace {

constexpr int kTraceFlags = 0x8001D;

// Returns the argument after name, or an empty string when name is absent or stands last: "--size
// 800x600" gives "800x600".
QString Arg(const QStringList& args, const QString& name) {
  const int i = args.indexOf(name);
  return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

bool Save(CWrenCardDlg& w, const QString& dir, const QString& name) {
  // Pending events run first, so that queued layout and paint work is done before the window is
  // grabbed.
  QApplication::processEvents();
  const bool ok = w.grab().save(dir + QStringLiteral("/") + name);
  std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(dir + QStringLiteral("/") + name));
  return ok;
}

}  // namespace

CWrenCardApp::CWrenCardApp(const QStringList& args) : m_args(args), m_folder(Arg(args, QStringLiteral("--folder"))) {
  if (m_folder.isEmpty())
    m_folder = QCoreApplication::applicationDirPath();
}

BOOL CWrenCardApp::InitInstance() {
  WSADATA wsa{};
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
    QMessageBox::information(nullptr, QStringLiteral("WrenCard"), QStringLiteral("SOCKET初始化失败！"));
    return FALSE;
  }
  const std::string logDir = m_folder.toStdString() + "/Log";
  // The folder has to exist before the two logs below are opened in it.
  CreateDirectoryWithParents(logDir);
  TraceInit("WrenCard", kTraceFlags, nullptr, logDir.c_str());
  LogInit((logDir + "/WrenCard").c_str(), kWrenDayLogFlags);
  return TRUE;
}

int CWrenCardApp::Run() {
  const WrenSettings settings =
      ReadWrenSettings((m_folder + QStringLiteral("/") + QString::fromUtf8(kWrenIniName)).toStdString());
  const QString shots = Arg(m_args, QStringLiteral("--screenshots"));
  int rc = 0;
  {
    // The inner block destroys the window before Run returns, so its destructor still finds the
    // logs open; ExitInstance closes them afterwards.
    CWrenCardDlg w(m_folder, settings);
    if (!shots.isEmpty()) {
      const QStringList size = Arg(m_args, QStringLiteral("--size")).split(QLatin1Char('x'));
      // "800x600" splits in two and gives 800 by 600; without --size there is one empty part, and
      // 1024 by 768 is used.
      w.resize(size.size() == 2 ? size[0].toInt() : 1024, size.size() == 2 ? size[1].toInt() : 768);
      w.show();
      const TermStartupOutcome out = w.Start(false);
      if (out.result != TermStartupResult::Ready) {
        std::fprintf(stderr, "WrenCard: %s\n", out.message.c_str());
        rc = 1;
      } else {
        QDir().mkpath(shots);
        const QStringList cards = Arg(m_args, QStringLiteral("--cards")).split(QLatin1Char(','));
        bool ok = Save(w, shots, QStringLiteral("idle.png"));
        if (!cards.isEmpty()) {
          w.OnCardEntered(cards[0]);
          ok = Save(w, shots, QStringLiteral("success.png")) && ok;
        }
        if (cards.size() > 1) {
          w.OnCardEntered(cards[1]);
          ok = Save(w, shots, QStringLiteral("refused.png")) && ok;
        }
        w.Flow().EndCountdown();
        w.SetUiMode(3);
        ok = Save(w, shots, QStringLiteral("board.png")) && ok;
        rc = ok ? 0 : 1;
      }
    } else {
      if (QScreen* screen = QGuiApplication::primaryScreen())
        w.setGeometry(screen->geometry());
      w.showFullScreen();
      // Lets the full-screen resize reach the window, and so its layout, before Start begins its
      // work.
      QApplication::processEvents();
      const TermStartupOutcome out = w.Start(true);
      if (out.result == TermStartupResult::Ready) {
        // For the scripts that start the kiosk: from here on it takes swipes.
        std::printf("ready\n");
        // Output to a pipe is buffered, so without the flush a waiting script would not see the
        // line while the event loop runs.
        std::fflush(stdout);
        rc = QApplication::exec();
      } else {
        if (!out.message.empty())
          QMessageBox::information(&w, QString::fromStdString(out.caption.empty() ? "WrenCard" : out.caption),
                                   QString::fromStdString(out.message));
        rc = 1;
      }
    }
  }
  return rc;
}

void CWrenCardApp::ExitInstance() {
  LogExit();
  TraceExit();
}
