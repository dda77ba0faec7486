#pragma once
// The console's CSV text: cells and the GBK file every export writes. One
// writer for the list view's exports and the weekly schedule, so that a quote
// inside a cell is doubled everywhere and no field shifts into the next.

#include "platform/win/WinTypes.h"

#include <string>

// A cell as it stands, or quoted (quotes doubled) when it holds a separator,
// a quote or a line end.
std::string CsvCell(const std::string& text);
// A cell always quoted, quotes inside doubled.
std::string CsvQuoted(const std::string& text);
// Writes the UTF-8 text as GBK ("w+b"); FALSE when the file cannot be
// written whole.
BOOL WriteGbkTextFile(const std::string& path, const std::string& utf8);
