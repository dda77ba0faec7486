#pragma once
// The one-setting dialogs of the user commands as models: what each collects,
// its checks in order with their texts, and the setting the manager applies
// to every target. The manager writes only the field a setting owns (the
// rest of the record unset), and the status bits after a fresh read.

#include "console/users/UserUi.h"

#include <cstdint>
#include <string>

enum class UserSettingKind { Time, Password, FeeClass, Class, Category, Enable, DisabledMachines };

struct UserSetting {
  std::int32_t flags = 0;   // Time: 0x2001/0x2002/0x8001/0x8002
  std::int32_t amount = 0;  // Time: signed minutes or fen
  std::string text;         // Password, DisabledMachines
  int first = 0;            // FeeClass: fee class; Class: class id; Category: index; Enable: status value
  int second = 0;           // FeeClass: holiday fee class
};

// CTimeDlg: machine time (hours 0-1000, minutes 0-59) or subsidy (yuan, two
// decimals, within MAXMONEY; MINMONEY only when adding).
bool BuildTimeSetting(bool subsidy, bool add, const std::string& hours, const std::string& minutes,
                      const std::string& money, int maxFen, int minFen, UserSetting* out, std::string* message);
// CChangePwDlg: not empty, both the same, at most 14 GBK bytes.
bool CheckPasswordSetting(const std::string& password, const std::string& confirm, std::string* message);
// CDisablePC: empty, or a machine series that parses.
bool CheckDisabledMachines(const std::string& series, std::string* message);
