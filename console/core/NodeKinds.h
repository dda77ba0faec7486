#pragma once
// The node kinds of the navigation tree. The image index of a node (0 to 108)
// alone decides its kind and the popup of the context menu (resource 207,
// addressed by index) that it shows; the list view uses the same image
// indices for its rows. The icon table gives the icon resource of each image
// index (the same icon may stand at several indices).

#include "platform/win/WinTypes.h"

inline constexpr int kNodeImageCount = 109;
inline constexpr int kContextPopupCount = 92;
inline constexpr UINT IDR_CONTEXT_MENU = 207;

// The kind of an image index; -1 outside 0 to 108.
int NodeKindOfImage(int image);
// The popup index of an image index; -1 for none and outside 0 to 108.
int NodeMenuOfImage(int image);
// The icon resource of an image index (0 outside the table).
UINT NodeIconId(int image);
// The name of a popup of menu 207 ("" outside 0 to 91).
const char* ContextPopupName(int popup);
