#pragma once
// CWrenCardApp: the terminal's application object. InitInstance starts the
// socket library and opens the trace log and the day log in Log beside the
// program; Run shows the main window (the kiosk, or the screenshots of
// --screenshots) until it ends; ExitInstance closes the logs.

#include "platform/win/WinTypes.h"

#include <QString>
#include <QStringList>

class CWrenCardApp {
 public:
  // The program's arguments; the folder is --folder or the program's own.
  explicit CWrenCardApp(const QStringList& args);
  // FALSE when the program ends at once (the message is shown).
  BOOL InitInstance();
  // The program's exit code.
  int Run();
  void ExitInstance();

 private:
  QStringList m_args;
  QString m_folder;
};
