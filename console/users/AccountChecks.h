#pragma once
// The models of the card-number, reconciliation-date and closing-information
// dialogs: the card number collected from a serial reader's characters, the
// day up to which the accounts are reconciled, and the rows and CSV text of
// the accounts just closed.

#include "console/users/UsersRecords.h"

#include <ctime>
#include <string>
#include <vector>

// Characters of a serial card reader: a CR or LF ends a non-empty number.
class CCardNoInput {
 public:
  // The number completed by this character, else "".
  std::string Feed(char c);

 private:
  std::string m_buffer;
};

// Yesterday's local date as yyyymmdd.
int YesterdayOf(std::time_t now);
// The reconciliation date of the fields: a real calendar date before today.
// FALSE with the text to show otherwise.
bool CheckReconcileDate(int year, int month, int day, std::time_t now, int* date, std::string* message);

// The closing notes as the list shows them: one row per note, then, when there
// is one, an empty row and "合计:" with the sums.
std::vector<std::vector<std::string>> ClosingNoteRows(const std::vector<CLOSINGNOTE>& notes);
// The headings, joined by "," and ended by "\n", then every row the same way
// (UTF-8; the file is written as GBK).
std::string ClosingNotesCsv(const std::vector<CLOSINGNOTE>& notes);
const std::vector<std::string>& ClosingNoteHeadings();
