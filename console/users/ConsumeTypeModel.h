#pragma once
// The consumption-category editor's list. The categories are kept by the
// system parameters; this model reaches them only through one call per action
// and keeps the editor's checks and questions.

#include "console/core/ConsumeTypeCall.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CConsumeTypeModel {
 public:
  // Runs one action on the keeper; FALSE when nobody keeps the categories.
  using Keeper = std::function<BOOL(ConsumeTypeCall&)>;
  // A yes/no question; true for yes.
  using Ask = std::function<bool(const std::string& text)>;

  explicit CConsumeTypeModel(Keeper keeper);
  // The keeper behind the frame host's manager table.
  static Keeper HostKeeper();

  // false when the categories cannot be reached.
  bool Load();
  const std::vector<std::pair<int, std::string>>& Entries() const { return m_entries; }

  // What a button did: a text to show (empty: none), and whether the list
  // changed (the editor then empties its name field).
  struct Outcome {
    std::string message;
    bool changed = false;
  };
  Outcome Add(const std::string& name);
  // index: the selected entry, -1 without selection.
  Outcome Modify(int index, const std::string& name, const Ask& ask);
  Outcome Delete(int index, const Ask& ask);

 private:
  int Run(ConsumeTypeCall& call);

  Keeper m_keeper;
  std::vector<std::pair<int, std::string>> m_entries;
};
