#pragma once
// Rules that the main window's card input, the card desk and the users area
// share: what a resident ID number says of its holder, the text shown for a
// swipe login, and the photo file of a logon name.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>

// The birth date (yyyymmdd) and sex (1 male, 2 female) of a resident ID
// number: its characters 7 to 14 and the parity of its 17th; 0 for a number too
// short or not made of digits there.
int BirthDateOfIdNumber(const std::string& idNumber);
int SexOfIdNumber(const std::string& idNumber);
// The card desk's message for the result of a swipe login (empty: none shown).
std::string SwipeLoginMessage(BOOL result, std::int32_t action, const std::string& message, int swipeMode);

// Photos of users lie in one folder, named after the logon name with one
// extension. A name becomes a file name only when it converts to code page 936,
// is not empty, holds no separator, NUL or "..", and the path stays inside the
// folder. The folder is given with or without its trailing separator.
inline constexpr char kPhotoExtension[] = ".JPG";
// The path to store a photo under; "" with *problem set when the name is refused.
std::string PhotoPathFor(const std::string& folder, const std::string& logonName, std::string* problem = nullptr);
// The existing photo of a logon name: the stored extension first, then the
// other spellings older consoles used (".JPEG", lower case); "" when none.
std::string FindPhotoFor(const std::string& folder, const std::string& logonName);

// Minutes as the console shows a time allowance: "%d时%d分", nothing below 0,
// "无限制" above a day (1440 minutes).
std::string FormatMinutesText(int minutes);
