#include "platform/Trf32/Trf32.h"

#include "platform/Trf32/CardScript.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace {

struct OpenHandle {
  int port = 0;
  bool answering = false;  // the reader answers at the speed it was opened with
  unsigned char cardType = 'A';
  int session = -1;  // ID card session of this handle
};

struct IdSession {
  int handle = -1;
  std::array<std::string, ID_TEXTS> texts;
};

struct Simulator {
  std::mutex mu;
  bool named = false;  // the script was chosen by Trf32SimSetScript
  std::optional<CardScript> script;
  std::chrono::steady_clock::time_point start;
  bool manual = false;
  long long manualMs = 0;
  std::map<int, OpenHandle> handles;
  int nextHandle = 1;
  std::map<int, IdSession> sessions;
  int nextSession = 0;
  long long calls = 0;

  long long Now() const {
    if (manual)
      return manualMs;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  }

  void Loaded(CardScript s) {
    script = std::move(s);
    start = std::chrono::steady_clock::now();
    manualMs = 0;
  }

  // The script named by ROOK_T10_SCRIPT, while none was chosen.
  void LoadFromEnvironment() {
    if (named || script)
      return;
    const char* path = std::getenv("ROOK_T10_SCRIPT");
    if (!path || !*path)
      return;
    CardScript s;
    std::string error;
    if (!LoadCardScript(path, s, error)) {
      std::fprintf(stderr, "Trf32: %s\n", error.c_str());
      return;
    }
    Loaded(std::move(s));
  }

  OpenHandle* Answering(int handle) {
    auto it = handles.find(handle);
    if (it == handles.end() || !it->second.answering || !script)
      return nullptr;
    return &it->second;
  }

  // The first card of the kind lying on the reader now, or null.
  const ScriptCard* CardOnReader(bool idCard) const {
    for (int i : script->CardsAt(Now())) {
      const ScriptCard& c = script->cards[static_cast<std::size_t>(i)];
      if (c.isIdCard == idCard)
        return &c;
    }
    return nullptr;
  }

  void EndSession(int v) {
    auto it = sessions.find(v);
    if (it == sessions.end())
      return;
    auto h = handles.find(it->second.handle);
    if (h != handles.end() && h->second.session == v)
      h->second.session = -1;
    sessions.erase(it);
  }
};

Simulator& Sim() {
  static Simulator* sim = new Simulator;  // never destroyed: callers may close handles during exit
  return *sim;
}

const char* QueryText(int v, IdCardText which) {
  Simulator& s = Sim();
  std::lock_guard<std::mutex> lock(s.mu);
  ++s.calls;
  auto it = s.sessions.find(v);
  if (it == s.sessions.end())
    return nullptr;
  return it->second.texts[which].c_str();
}

}  // namespace

extern "C" {

int dc_init(int port, int baud) {
  Simulator& s = Sim();
  std::lock_guard<std::mutex> lock(s.mu);
  ++s.calls;
  s.LoadFromEnvironment();
  if (!s.script || s.script->failInit || port < 0)
    return -1;
  if (s.script->port >= 0 && port != s.script->port)
    return -1;
  for (const auto& [h, open] : s.handles)
    if (open.port == port)
      return -1;  // a port is opened by one handle at a time
  OpenHandle open;
  open.port = port;
  open.answering = baud == s.script->baud && !s.script->failGetver;
  int handle = s.nextHandle;
  s.nextHandle = s.nextHandle >= 0x7FFFFFF0 ? 1 : s.nextHandle + 1;
  s.handles[handle] = open;
  return handle;
}

int dc_exit(int handle) {
  Simulator& s = Sim();
  std::lock_guard<std::mutex> lock(s.mu);
  ++s.calls;
  auto it = s.handles.find(handle);
  if (it == s.handles.end())
    return -1;
  if (it->second.session >= 0)
    s.sessions.erase(it->second.session);
  s.handles.erase(it);
  return 0;
}

int dc_getver(int handle, unsigned char* version) {
  Simulator& s = Sim();
  std::lock_guard<std::mutex> lock(s.mu);
  ++s.calls;
  if (!version || !s.Answering(handle))
    return -1;
  std::size_t n = std::min<std::size_t>(s.script->version.size(), 31);
  std::memcpy(version, s.script->version.data(), n);
  version[n] = 0;
  return 0;
}

int dc_config_card(int handle, unsigned char cardType) {
  Simulator& s = Sim();
  std::lock_guard<std::mutex> lock(s.mu);
  ++s.calls;
  OpenHandle* open = s.Answering(handle);
  if (!open || s.script->failConfig || (cardType != 'A' && cardType != 'B'))
    return -1;
  open->cardType = cardType;
  return 0;
}

int dc_card(int handle, unsigned char mode, unsigned int* serial) {
  Simulator& s = Sim();
  std::lock_guard<std::mutex> lock(s.mu);
  ++s.calls;
  OpenHandle* open = s.Answering(handle);
  // The simulated IC cards are of type A.
  if (!open || !serial || mode > 1 || open->cardType != 'A')
    return -1;
  const ScriptCard* card = s.CardOnReader(false);
  if (!card)
    return -1;
  *serial = card->serial;
  return 0;
}

int DC_start_i_d(int handle) {
  Simulator& s = Sim();
  std::lock_guard<std::mutex> lock(s.mu);
  ++s.calls;
  OpenHandle* open = s.Answering(handle);
  if (!open)
    return -1;
  const ScriptCard* card = s.CardOnReader(true);
  if (!card)
    return -1;
  if (open->session >= 0)
    s.EndSession(open->session);
  int v = s.nextSession;
  s.nextSession = s.nextSession >= 0x7FFFFFF0 ? 0 : s.nextSession + 1;
  s.sessions[v] = IdSession{handle, card->texts};
  open->session = v;
  return v;
}

const char* DC_i_d_query_name(int v) {
  return QueryText(v, ID_NAME);
}
const char* DC_i_d_query_sex(int v) {
  return QueryText(v, ID_SEX);
}
const char* DC_i_d_query_nation(int v) {
  return QueryText(v, ID_NATION);
}
const char* DC_i_d_query_birth(int v) {
  return QueryText(v, ID_BIRTH);
}
const char* DC_i_d_query_address(int v) {
  return QueryText(v, ID_ADDRESS);
}
const char* DC_i_d_query_id_number(int v) {
  return QueryText(v, ID_NUMBER);
}
const char* DC_i_d_query_department(int v) {
  return QueryText(v, ID_DEPARTMENT);
}
const char* DC_i_d_query_expire_day(int v) {
  return QueryText(v, ID_EXPIRE);
}

int DC_end_i_d(int v) {
  Simulator& s = Sim();
  std::lock_guard<std::mutex> lock(s.mu);
  ++s.calls;
  if (s.sessions.find(v) == s.sessions.end())
    return -1;
  s.EndSession(v);
  return 0;
}

int Trf32SimSetScript(const char* path, char* error, int errorSize) {
  Simulator& s = Sim();
  std::string why;
  std::optional<CardScript> loaded;
  if (path) {
    CardScript script;
    if (LoadCardScript(path, script, why))
      loaded = std::move(script);
  }
  std::lock_guard<std::mutex> lock(s.mu);
  s.named = true;
  s.script.reset();
  if (loaded)
    s.Loaded(std::move(*loaded));
  if (error && errorSize > 0)
    std::snprintf(error, static_cast<std::size_t>(errorSize), "%s", why.c_str());
  return !path || loaded ? 1 : 0;
}

void Trf32SimSetTime(long long milliseconds) {
  Simulator& s = Sim();
  std::lock_guard<std::mutex> lock(s.mu);
  s.manual = true;
  s.manualMs = milliseconds;
}

void Trf32SimReset(void) {
  Simulator& s = Sim();
  std::lock_guard<std::mutex> lock(s.mu);
  s.named = false;
  s.script.reset();
  s.manual = false;
  s.manualMs = 0;
  s.handles.clear();
  s.sessions.clear();
  s.calls = 0;
}

long long Trf32SimCallCount(void) {
  Simulator& s = Sim();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.calls;
}

int Trf32SimOpenHandles(void) {
  Simulator& s = Sim();
  std::lock_guard<std::mutex> lock(s.mu);
  return static_cast<int>(s.handles.size());
}

}  // extern "C"
