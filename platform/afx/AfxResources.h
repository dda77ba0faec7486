#pragma once
// Resources by id: the string table and icons. The program registers them at
// start-up (console/res does); afterwards they are read by id, as LoadString and
// LoadIcon read a module's resources. Texts are UTF-8.

#include "platform/afx/AfxTypes.h"

#include <initializer_list>
#include <string>
#include <utility>

// ---- strings ----
void AfxRegisterString(UINT nID, const std::string& text);
void AfxRegisterStrings(std::initializer_list<std::pair<UINT, const char*>> table);
// The text of a string resource; empty for an unknown id.
std::string AfxLoadString(UINT nID);
BOOL AfxHasString(UINT nID);

// ---- icons ----
// An icon from an image file (PNG, ICO, BMP, SVG: what Qt reads).
BOOL AfxRegisterIconFile(UINT nID, const std::string& path);
// The icon of a resource id: the registered one, else a stand-in that Qt's
// style provides, so a missing picture never leaves a hole. Handles stay valid
// for the life of the program.
HICON AfxLoadIcon(UINT nID);
BOOL AfxIsRegisteredIcon(UINT nID);

// Standard icons (LoadStandardIcon / LoadIcon(nullptr, IDI_...)).
inline constexpr UINT IDI_APPLICATION = 32512;
inline constexpr UINT IDI_HAND = 32513;
inline constexpr UINT IDI_ERROR = 32513;
inline constexpr UINT IDI_QUESTION = 32514;
inline constexpr UINT IDI_EXCLAMATION = 32515;
inline constexpr UINT IDI_WARNING = 32515;
inline constexpr UINT IDI_ASTERISK = 32516;
inline constexpr UINT IDI_INFORMATION = 32516;
