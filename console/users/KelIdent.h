#pragma once
// CKelIdent: the identity types the console offers, read from KelIdent.cfg
// beside the program. The file is text (UTF-8 or GBK, and kept in its encoding
// when written): a header line, then "enabled,id,name" lines with the id in
// hexadecimal without prefix and the name to the end of the line (commas
// included). A line that cannot be read is skipped and named in the trace.

#include <string>
#include <utility>
#include <vector>

struct IdentEntry {
  int enabled = 0;
  int id = 0;
  std::string name;  // UTF-8, at most 127 GBK bytes
};

class CKelIdent {
 public:
  CKelIdent();
  virtual ~CKelIdent();
  // The program-wide table (loaded at start-up from the program folder).
  static CKelIdent& Instance();

  // Reads the file; the defaults when it is missing or yields nothing.
  void Load(const std::string& path);
  // Writes the entries back (the file's encoding kept); false when it failed.
  bool Save(const std::string& path) const;

  const std::vector<IdentEntry>& Entries() const { return m_entries; }
  void SetEntries(std::vector<IdentEntry> entries) { m_entries = std::move(entries); }
  // The combo items (name, id) of the enabled entries; the filter combo shows
  // id 0 as "无限制". *selected: the index of `id` (nonzero ids only for the
  // plain combo), else 0.
  std::vector<std::pair<std::string, int>> ComboItems(bool filter, int id, int* selected) const;
  // The name of the last enabled entry with the id (0 is looked up as 0xFFFF); "未知".
  std::string IdentityName(int id) const;

 private:
  std::vector<IdentEntry> m_entries;
  bool m_gbk = false;
};
