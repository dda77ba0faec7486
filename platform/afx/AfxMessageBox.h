#pragma once
// Message boxes. The caption defaults to the application's name; the icon and
// buttons follow the MB_ flags; the result is IDOK, IDCANCEL, IDYES, ...
// A test answers them through the seam of AfxTest.h instead of showing them.

#include "platform/afx/AfxTypes.h"

#include <functional>
#include <string>

class CWnd;

int AfxMessageBox(const std::string& text, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text of a string resource.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
// With an owner window (null: the active window, else the main window).
int AfxShowMessageBox(CWnd* pOwner, const std::string& text, LPCSTR lpszCaption, UINT nType);

// What a message box would show; the seam gets it instead of the user.
struct AfxMessageBoxCall {
  std::string text;
  std::string caption;
  UINT type = MB_OK;
};
// Installed by tests (AfxTest.h); null shows real boxes.
using AfxMessageBoxAnswerer = std::function<int(const AfxMessageBoxCall&)>;
void AfxSetMessageBoxAnswerer(AfxMessageBoxAnswerer answerer);
