#pragma once
// The simulated T10 reader's script: how the reader answers and which cards lie on
// it when. The format is described in README.md beside this file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Texts of a resident ID card in the order of the DC_i_d_query_* functions.
enum IdCardText { ID_NAME, ID_SEX, ID_NATION, ID_BIRTH, ID_ADDRESS, ID_NUMBER, ID_DEPARTMENT, ID_EXPIRE, ID_TEXTS };

struct ScriptCard {
  std::string name;  // the script's name for the card
  bool isIdCard = false;
  std::uint32_t serial = 0;                 // IC card
  std::array<std::string, ID_TEXTS> texts;  // ID card, GBK
};

struct ScriptEvent {
  std::int64_t at = 0;  // milliseconds of script time
  bool put = false;     // put on, else taken off
  int card = -1;        // index into cards; -1 with !put: every card
  int line = 0;
};

struct CardScript {
  int port = -1;  // the port the reader is on; -1: any port
  int baud = 115200;
  std::string version = "T10-SIM 1.0";  // GBK, at most 31 bytes
  bool failInit = false;
  bool failGetver = false;
  bool failConfig = false;
  std::int64_t loop = 0;  // > 0: the timeline starts again after this many ms
  std::vector<ScriptCard> cards;
  std::vector<ScriptEvent> events;  // in time order

  // Indices of the cards lying on the reader at a moment, in the order they were put on.
  std::vector<int> CardsAt(std::int64_t ms) const;
};

inline constexpr std::size_t kMaxScriptBytes = 1 << 20;

// Reads a script (UTF-8, or GBK when it is not valid UTF-8). On an error returns
// false with "line N: reason" and leaves out unchanged.
bool ParseCardScript(std::string_view text, CardScript& out, std::string& error);
bool LoadCardScript(const std::string& path, CardScript& out, std::string& error);
