#pragma once
// The terminal's start-up below the window: connect (asking for another try by
// the server-address dialog when the server cannot be reached), check the
// version, register. The dialog's address is taken only with SERVER/ALLOWIPEDIT;
// otherwise a retry goes to the configured server again, so that nobody at the
// kiosk can send the terminal's card data to another server.

#include "terminal/core/CardOp.h"
#include "terminal/core/TermSettings.h"

#include <functional>
#include <string>

enum class TermStartupResult { Ready, GaveUp, VersionMismatch, NotRegistered };

struct TermStartupOutcome {
  TermStartupResult result = TermStartupResult::GaveUp;
  std::string caption;  // of the message box, when there is one
  std::string message;
};

// askAddress: the server-address dialog with the address tried; false = Cancel.
TermStartupOutcome RunTermStartup(CCardOp& op, const WrenSettings& settings, const std::string& iniFile,
                                  const std::string& computerName,
                                  const std::function<bool(std::string& address)>& askAddress);
