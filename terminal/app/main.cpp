// WrenCard: the card-swipe terminal at a room's entrance.
//
//   WrenCard [--folder DIR] [--screenshots DIR --cards OK,REFUSED [--size WxH]]
//
// The folder holds WRENCARD.ini, the pictures and Sound/ (default: the program's
// folder). --screenshots runs without a screen: it starts against the configured
// server, saves idle.png, swipes the two cards (success.png, refused.png), shows
// the machine board (board.png) and ends.

#include "COMMON/net/DayLog.h"
#include "COMMON/trace/Trace.h"
#include "platform/afx/AfxGui.h"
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

QString Arg(const QStringList& args, const QString& name) {
  const int i = args.indexOf(name);
  return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

bool Save(CWrenCardDlg& w, const QString& dir, const QString& name) {
  QApplication::processEvents();
  const bool ok = w.grab().save(dir + QStringLiteral("/") + name);
  std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(dir + QStringLiteral("/") + name));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // The web engine shares its GL contexts with the widgets.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  AfxInitGuiThread();
  const QStringList args = app.arguments();
  QString folder = Arg(args, QStringLiteral("--folder"));
  if (folder.isEmpty())
    folder = QCoreApplication::applicationDirPath();

  WSADATA wsa{};
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
    QMessageBox::information(nullptr, QStringLiteral("WrenCard"), QStringLiteral("SOCKET初始化失败！"));
    return 1;
  }
  const std::string logDir = folder.toStdString() + "/Log";
  CreateDirectoryWithParents(logDir);
  TraceInit("WrenCard", kTraceFlags, nullptr, logDir.c_str());
  LogInit((logDir + "/WrenCard").c_str(), kWrenDayLogFlags);

  const WrenSettings settings =
      ReadWrenSettings((folder + QStringLiteral("/") + QString::fromUtf8(kWrenIniName)).toStdString());
  const QString shots = Arg(args, QStringLiteral("--screenshots"));
  int rc = 0;
  {
    CWrenCardDlg w(folder, settings);
    if (!shots.isEmpty()) {
      const QStringList size = Arg(args, QStringLiteral("--size")).split(QLatin1Char('x'));
      w.resize(size.size() == 2 ? size[0].toInt() : 1024, size.size() == 2 ? size[1].toInt() : 768);
      w.show();
      const TermStartupOutcome out = w.Start(false);
      if (out.result != TermStartupResult::Ready) {
        std::fprintf(stderr, "WrenCard: %s\n", out.message.c_str());
        rc = 1;
      } else {
        QDir().mkpath(shots);
        const QStringList cards = Arg(args, QStringLiteral("--cards")).split(QLatin1Char(','));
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
      QApplication::processEvents();
      const TermStartupOutcome out = w.Start(true);
      if (out.result == TermStartupResult::Ready) {
        // For the scripts that start the kiosk: from here on it takes swipes.
        std::printf("ready\n");
        std::fflush(stdout);
        rc = app.exec();
      } else {
        if (!out.message.empty())
          QMessageBox::information(&w, QString::fromStdString(out.caption.empty() ? "WrenCard" : out.caption),
                                   QString::fromStdString(out.message));
        rc = 1;
      }
    }
  }
  LogExit();
  TraceExit();
  AfxTermGuiThread();
  return rc;
}
