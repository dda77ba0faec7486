#include "platform/win/Registry.h"

#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Profile.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

// An opened key: which root file, the key's path below the root and the rights it was opened with.
struct HKEY__ {
  int root;
  std::string path;
  REGSAM access;
};

namespace {

constexpr REGSAM kDeleteRight = 0x00010000;

const char* const kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};
constexpr int kRootCount = 4;

// The store's files are read and rewritten under this lock; it also guards the set
// of live handles, so a stale or doubly closed handle is refused, not followed.
std::mutex g_regMutex;
std::set<HKEY__*> g_handles;

std::mutex g_dirMutex;
std::string g_storeDir;

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/')
    dir.push_back('/');
  return dir;
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = AsciiLower(c);
  return out;
}

bool HasControl(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F)
      return true;
  return false;
}

struct Value {
  std::string name;
  DWORD type = REG_NONE;
  std::string data;
};

struct Key {
  std::string path;  // as first spelled
  std::vector<Value> values;
  std::vector<std::string> otherLines;  // lines we could not read, written back as they were
};

// One root's keys by folded path; the root itself is the key with the empty path.
struct Store {
  std::map<std::string, Key> keys;

  Key* find(std::string_view path) {
    auto it = keys.find(Folded(path));
    return it == keys.end() ? nullptr : &it->second;
  }
  Key& add(const std::string& path) {
    Key& k = keys[Folded(path)];
    if (k.path.empty())
      k.path = path;
    return k;
  }
};

Value* FindValue(Key& key, std::string_view name) {
  for (Value& v : key.values)
    if (Folded(v.name) == Folded(name))
      return &v;
  return nullptr;
}

int RootIndex(HKEY key) {
  auto v = reinterpret_cast<std::uintptr_t>(key);
  for (int i = 0; i < kRootCount; ++i)
    if (v == 0x80000000u + static_cast<unsigned>(i))
      return i;
  return -1;
}

struct Resolved {
  int root = -1;
  std::string path;
  REGSAM access = 0;
};

// Caller holds g_regMutex.
LONG Resolve(HKEY key, Resolved& out) {
  if (int r = RootIndex(key); r >= 0) {
    out.root = r;
    out.path.clear();
    out.access = KEY_ALL_ACCESS;
    return ERROR_SUCCESS;
  }
  if (!key || !g_handles.count(key))
    return ERROR_INVALID_HANDLE;
  out.root = key->root;
  out.path = key->path;
  out.access = key->access;
  return ERROR_SUCCESS;
}

// base + '\' + subKey with empty components dropped; false for names the store
// could not write back (control characters would break its lines).
bool JoinPath(const std::string& base, LPCSTR subKey, std::string& out) {
  out = base;
  if (!subKey)
    return true;
  std::string_view rest = subKey;
  while (!rest.empty()) {
    std::size_t cut = rest.find('\\');
    std::string_view part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    if (part.empty())
      continue;
    if (HasControl(part) || !IsValidUtf8(part))
      return false;
    if (!out.empty())
      out.push_back('\\');
    out.append(part);
  }
  return true;
}

std::string StoreFile(int root) {
  return GetRegistryStoreDirectory() + kRootNames[root] + ".reg";
}

// ---- the file format: one [ROOT\path] section per key, values as name=typed data ----

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\')
      out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// Reads a quoted text at the start of s; returns the characters used, 0 when it is not one.
std::size_t Unquote(std::string_view s, std::string& out) {
  out.clear();
  if (s.empty() || s[0] != '"')
    return 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      out.push_back(s[++i]);
    } else if (s[i] == '"') {
      return i + 1;
    } else {
      out.push_back(s[i]);
    }
  }
  return 0;
}

std::string HexBytes(std::string_view data) {
  std::string out;
  char b[4];
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::snprintf(b, sizeof b, i ? ",%02x" : "%02x", static_cast<unsigned char>(data[i]));
    out += b;
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  c = AsciiLower(c);
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

bool ParseHexBytes(std::string_view s, std::string& out) {
  out.clear();
  while (!s.empty()) {
    if (s.size() < 2 || HexDigit(s[0]) < 0 || HexDigit(s[1]) < 0)
      return false;
    out.push_back(static_cast<char>(HexDigit(s[0]) * 16 + HexDigit(s[1])));
    s.remove_prefix(2);
    if (!s.empty()) {
      if (s[0] != ',' || s.size() == 1)
        return false;
      s.remove_prefix(1);
    }
  }
  return true;
}

bool ParseHexNumber(std::string_view s, DWORD& v) {
  if (s.empty() || s.size() > 8)
    return false;
  v = 0;
  for (char c : s) {
    int d = HexDigit(c);
    if (d < 0)
      return false;
    v = v * 16 + static_cast<DWORD>(d);
  }
  return true;
}

// A text value reads as "text" when it is one terminated UTF-8 text without
// control characters; anything else keeps its exact bytes as hex(1).
bool IsPlainText(const std::string& data) {
  if (data.empty() || data.back() != '\0')
    return false;
  std::string_view body(data.data(), data.size() - 1);
  return !HasControl(body) && IsValidUtf8(body);
}

std::string FormatValue(const Value& v) {
  std::string line = v.name.empty() ? "@" : Quote(v.name);
  line += '=';
  if (v.type == REG_SZ && IsPlainText(v.data)) {
    line += Quote(std::string_view(v.data.data(), v.data.size() - 1));
  } else if (v.type == REG_DWORD && v.data.size() == 4) {
    auto b = reinterpret_cast<const unsigned char*>(v.data.data());
    char text[16];
    std::snprintf(text, sizeof text, "dword:%08x",
                  static_cast<unsigned>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<DWORD>(b[3]) << 24));
    line += text;
  } else if (v.type == REG_BINARY) {
    line += "hex:" + HexBytes(v.data);
  } else {
    char text[24];
    std::snprintf(text, sizeof text, "hex(%x):", static_cast<unsigned>(v.type));
    line += text + HexBytes(v.data);
  }
  return line;
}

bool ParseValue(std::string_view line, Value& v) {
  std::size_t used;
  if (line.substr(0, 1) == "@") {
    v.name.clear();
    used = 1;
  } else if ((used = Unquote(line, v.name)) == 0 || v.name.empty()) {
    return false;
  }
  line.remove_prefix(used);
  if (line.substr(0, 1) != "=")
    return false;
  line.remove_prefix(1);
  if (line.substr(0, 1) == "\"") {
    std::string text;
    used = Unquote(line, text);
    if (used == 0 || used != line.size())
      return false;
    v.type = REG_SZ;
    v.data = text + '\0';
    return true;
  }
  if (line.substr(0, 6) == "dword:") {
    DWORD n;
    if (!ParseHexNumber(line.substr(6), n))
      return false;
    v.type = REG_DWORD;
    v.data.assign({static_cast<char>(n & 0xFF), static_cast<char>(n >> 8 & 0xFF), static_cast<char>(n >> 16 & 0xFF),
                   static_cast<char>(n >> 24 & 0xFF)});
    return true;
  }
  if (line.substr(0, 4) == "hex:") {
    v.type = REG_BINARY;
    return ParseHexBytes(line.substr(4), v.data);
  }
  if (line.substr(0, 4) == "hex(") {
    std::size_t close = line.find("):");
    if (close == std::string_view::npos || !ParseHexNumber(line.substr(4, close - 4), v.type))
      return false;
    return ParseHexBytes(line.substr(close + 2), v.data);
  }
  return false;
}

// A missing file is an empty store; a file we cannot read is an error, so that a
// write never replaces a store it could not see.
bool LoadStore(int root, Store& store) {
  store = Store();
  store.add("");
  std::string file = StoreFile(root);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::error_code ec;
    return !std::filesystem::exists(file, ec) && !ec;
  }
  std::string rootName = kRootNames[root];
  Key* current = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.pop_back();
    if (line.empty() || (!current && line[0] == ';'))
      continue;
    if (line[0] == '[' && line.back() == ']') {
      std::string header = line.substr(1, line.size() - 2);
      // Sections name their root, as regedit's files do; a hand-written relative path is taken too.
      std::string path = header;
      if (Folded(header) == Folded(rootName))
        path.clear();
      else if (header.size() > rootName.size() &&
               Folded(header.substr(0, rootName.size() + 1)) == Folded(rootName + "\\"))
        path = header.substr(rootName.size() + 1);
      std::string joined;
      if (!JoinPath("", path.c_str(), joined))
        joined = path;
      // Every parent of a key exists, as in the registry.
      for (std::size_t pos = 0; (pos = joined.find('\\', pos)) != std::string::npos; ++pos)
        store.add(joined.substr(0, pos));
      current = &store.add(joined);
      continue;
    }
    if (!current)
      continue;
    Value v;
    if (ParseValue(line, v)) {
      if (Value* old = FindValue(*current, v.name))
        *old = std::move(v);
      else
        current->values.push_back(std::move(v));
    } else {
      current->otherLines.push_back(line);
    }
  }
  return !in.bad();
}

LONG SaveStore(int root, const Store& store) {
  std::string out = std::string("; Registry store of ") + kRootNames[root] +
                    ". UTF-8; one section per key; values are \"text\", dword:, hex: or hex(type):.\n";
  for (const auto& [folded, key] : store.keys) {
    if (key.path.empty() && key.values.empty() && key.otherLines.empty())
      continue;
    out += "\n[";
    out += kRootNames[root];
    if (!key.path.empty())
      out += "\\" + key.path;
    out += "]\n";
    for (const Value& v : key.values)
      out += FormatValue(v) + "\n";
    for (const std::string& l : key.otherLines)
      out += l + "\n";
  }
  std::error_code ec;
  std::filesystem::create_directories(GetRegistryStoreDirectory(), ec);
  if (!ReplaceFileContents(StoreFile(root), out))
    return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

bool HasSubKeys(const Store& store, const std::string& path) {
  std::string prefix = Folded(path) + "\\";
  auto it = store.keys.lower_bound(prefix);
  return it != store.keys.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

HKEY NewHandle(int root, const std::string& path, REGSAM access) {
  HKEY h = new HKEY__{root, path, access};
  g_handles.insert(h);
  return h;
}

}  // namespace

void SetRegistryStoreDirectory(const std::string& dir) {
  std::lock_guard<std::mutex> lock(g_dirMutex);
  g_storeDir = dir.empty() ? std::string() : WithSlash(ToNativePath(dir));
}

std::string GetRegistryStoreDirectory() {
  {
    std::lock_guard<std::mutex> lock(g_dirMutex);
    if (!g_storeDir.empty())
      return g_storeDir;
  }
  if (const char* env = std::getenv("ROOK_REGISTRY_DIR"); env && *env)
    return WithSlash(ToNativePath(env));
  // XDG: a relative XDG_CONFIG_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
    return WithSlash(std::string(xdg) + "/rook/registry");
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else {
    passwd pw;
    passwd* found = nullptr;
    char buf[4096];
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found)
      home = found->pw_dir;
  }
  return WithSlash(home + "/.config/rook/registry");
}

LONG RegOpenKeyExA(HKEY root, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result) {
  if (!result)
    return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::mutex> lock(g_regMutex);
  Resolved base;
  if (LONG rc = Resolve(root, base); rc != ERROR_SUCCESS)
    return rc;
  std::string path;
  if (!JoinPath(base.path, subKey, path))
    return ERROR_FILE_NOT_FOUND;
  Store store;
  if (!LoadStore(base.root, store))
    return ERROR_ACCESS_DENIED;
  Key* key = store.find(path);
  if (!key)
    return ERROR_FILE_NOT_FOUND;
  *result = NewHandle(base.root, key->path, access);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY root, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                     LPVOID security, PHKEY result, LPDWORD disposition) {
  if (!result || !subKey)
    return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::mutex> lock(g_regMutex);
  Resolved base;
  if (LONG rc = Resolve(root, base); rc != ERROR_SUCCESS)
    return rc;
  std::string path;
  if (!JoinPath(base.path, subKey, path))
    return ERROR_INVALID_PARAMETER;
  Store store;
  if (!LoadStore(base.root, store))
    return ERROR_ACCESS_DENIED;
  if (!store.find(base.path))
    return ERROR_KEY_DELETED;
  if (Key* key = store.find(path)) {
    if (disposition)
      *disposition = REG_OPENED_EXISTING_KEY;
    *result = NewHandle(base.root, key->path, access);
    return ERROR_SUCCESS;
  }
  if (!(base.access & KEY_CREATE_SUB_KEY))
    return ERROR_ACCESS_DENIED;
  // Missing parents are created with the key; existing ones keep their spelling.
  std::string spelled;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = std::min(path.find('\\', start), path.size());
    std::string name = path.substr(start, end - start);
    Key* k = store.find(path.substr(0, end));
    spelled = k ? k->path : store.add(spelled.empty() ? name : spelled + "\\" + name).path;
    if (end == path.size())
      break;
    start = end + 1;
  }
  if (LONG rc = SaveStore(base.root, store); rc != ERROR_SUCCESS)
    return rc;
  if (disposition)
    *disposition = REG_CREATED_NEW_KEY;
  *result = NewHandle(base.root, spelled, access);
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  if (RootIndex(key) >= 0)
    return ERROR_SUCCESS;
  std::lock_guard<std::mutex> lock(g_regMutex);
  auto it = g_handles.find(key);
  if (it == g_handles.end())
    return ERROR_INVALID_HANDLE;
  g_handles.erase(it);
  delete key;
  return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) {
  std::lock_guard<std::mutex> lock(g_regMutex);
  Resolved base;
  if (LONG rc = Resolve(key, base); rc != ERROR_SUCCESS)
    return rc;
  if (!(base.access & KEY_QUERY_VALUE))
    return ERROR_ACCESS_DENIED;
  if (data && !size)
    return ERROR_INVALID_PARAMETER;
  Store store;
  if (!LoadStore(base.root, store))
    return ERROR_ACCESS_DENIED;
  Key* k = store.find(base.path);
  if (!k)
    return ERROR_KEY_DELETED;
  Value* v = FindValue(*k, valueName ? valueName : "");
  if (!v)
    return ERROR_FILE_NOT_FOUND;
  if (type)
    *type = v->type;
  DWORD needed = static_cast<DWORD>(v->data.size());
  if (!data) {
    if (size)
      *size = needed;
    return ERROR_SUCCESS;
  }
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, v->data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
  std::lock_guard<std::mutex> lock(g_regMutex);
  Resolved base;
  if (LONG rc = Resolve(key, base); rc != ERROR_SUCCESS)
    return rc;
  if (!(base.access & KEY_SET_VALUE))
    return ERROR_ACCESS_DENIED;
  std::string_view name = valueName ? valueName : "";
  if ((!data && size) || HasControl(name) || !IsValidUtf8(name))
    return ERROR_INVALID_PARAMETER;
  Store store;
  if (!LoadStore(base.root, store))
    return ERROR_ACCESS_DENIED;
  Key* k = store.find(base.path);
  if (!k)
    return ERROR_KEY_DELETED;
  Value* v = FindValue(*k, name);
  if (!v) {
    k->values.push_back(Value{std::string(name), REG_NONE, {}});
    v = &k->values.back();
  }
  v->type = type;
  v->data.assign(reinterpret_cast<const char*>(data), data ? size : 0);
  return SaveStore(base.root, store);
}

LONG RegDeleteValueA(HKEY key, LPCSTR valueName) {
  std::lock_guard<std::mutex> lock(g_regMutex);
  Resolved base;
  if (LONG rc = Resolve(key, base); rc != ERROR_SUCCESS)
    return rc;
  if (!(base.access & KEY_SET_VALUE))
    return ERROR_ACCESS_DENIED;
  Store store;
  if (!LoadStore(base.root, store))
    return ERROR_ACCESS_DENIED;
  Key* k = store.find(base.path);
  if (!k)
    return ERROR_KEY_DELETED;
  std::string folded = Folded(valueName ? valueName : "");
  for (auto it = k->values.begin(); it != k->values.end(); ++it) {
    if (Folded(it->name) == folded) {
      k->values.erase(it);
      return SaveStore(base.root, store);
    }
  }
  return ERROR_FILE_NOT_FOUND;
}

LONG RegDeleteKeyA(HKEY root, LPCSTR subKey) {
  if (!subKey)
    return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(g_regMutex);
  Resolved base;
  if (LONG rc = Resolve(root, base); rc != ERROR_SUCCESS)
    return rc;
  if (!(base.access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY | kDeleteRight)))
    return ERROR_ACCESS_DENIED;
  std::string path;
  if (!JoinPath(base.path, subKey, path))
    return ERROR_FILE_NOT_FOUND;
  if (path.empty())
    return ERROR_ACCESS_DENIED;  // a root key cannot be deleted
  Store store;
  if (!LoadStore(base.root, store))
    return ERROR_ACCESS_DENIED;
  if (!store.find(path))
    return ERROR_FILE_NOT_FOUND;
  // As on Windows, a key with subkeys is not deleted.
  if (HasSubKeys(store, path))
    return ERROR_ACCESS_DENIED;
  store.keys.erase(Folded(path));
  return SaveStore(base.root, store);
}
