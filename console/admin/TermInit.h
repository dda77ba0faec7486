#pragma once
// The term set-up dialog's rules below the dialog: the new term record from its
// fields, its question, and the term key that teaching classes carry.

#include "console/admin/SysParamManager.h"

#include <string>

struct TermInitFields {
  std::string name;  // UTF-8
  int firstDay = 0;  // yyyymmdd
  int lastDay = 0;
  bool deleteOldLogs = false;
};

inline constexpr int kTermNameBytes = 127;
inline constexpr std::int32_t kTermDeleteOldLogs = 0xFF00;

// Empty and *out filled; else the message to show (the dialog stays open).
std::string BuildTermRecord(const TermInitFields& fields, TERMREC* out);
// The question asked before the term is set up.
std::string TermInitQuestion(bool deleteOldLogs);
// The key of the term in the teaching classes: the last two digits of the first
// day's year × 10000 + those of the last day's year × 100 + 1 when the term
// starts after July, else 2. The digits come from the four-digit years, so a
// term of 2099/2100 is 990001; 0 for a term without valid days.
int TermKeyOf(const TERMREC& term);
