#pragma once
// The consumption categories belong to the system parameters; the users area
// edits them and charges under them. One call carries one action.

#include <string>
#include <utility>
#include <vector>

struct ConsumeTypeCall {
  enum class Action {
    List,    // fills `list` from the keeper's cache
    Add,     // `name`; the keeper writes the new id back into `id`
    Modify,  // `id` gets `name`
    Delete,  // `id`
  };
  Action action = Action::List;
  std::vector<std::pair<int, std::string>> list;  // id and UTF-8 name, in the keeper's order
  int id = 0;
  std::string name;  // UTF-8
  // 0 done; otherwise the keeper has already shown its own error text.
  int status = 0;
};
