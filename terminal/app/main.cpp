// WrenCard: the card-swipe terminal at a room's entrance.
//
//   WrenCard [--folder DIR] [--screenshots DIR --cards OK,REFUSED [--size WxH]]
//
// The folder holds WRENCARD.ini (the photo download's [FILETRANSFER] too), the
// pictures and Sound/ (default: the program's folder); Log/ is made there. Once
// the kiosk takes swipes it prints "ready" on standard output. --screenshots
// runs without a screen: it starts against the configured server, saves
// idle.png, swipes the two cards (success.png, refused.png), shows the machine
// board (board.png) and ends.

#include "platform/afx/AfxGui.h"
#include "terminal/app/WrenCardApp.h"

#include <QApplication>

int main(int argc, char** argv) {
  // The web engine shares its GL contexts with the widgets.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  AfxInitGuiThread();
  CWrenCardApp wren(app.arguments());
  if (!wren.InitInstance())
    return 1;
  const int rc = wren.Run();
  wren.ExitInstance();
  AfxTermGuiThread();
  return rc;
}
