#pragma once
// BCMenu: the owner-drawn menu of the kits, which adds icons to menu items.
// Menus of this layer draw icons themselves, so BCMenu only gives the kit's
// calls: an icon by resource id, or images of an image list by command.

#include "platform/afx/AfxResources.h"
#include "platform/afx/CImageList.h"
#include "platform/afx/CMenu.h"

#include <initializer_list>
#include <utility>

class BCMenu : public CMenu {
 public:
  // Sets the icon (resource nIconID) of command nID; the text stays unless given.
  BOOL ModifyODMenu(const char* lpstrText, UINT nID, UINT nIconID) {
    if (lpstrText) {
      const UINT state = GetMenuState(nID, MF_BYCOMMAND);
      if (state == kMenuStateNotFound)
        return FALSE;
      ModifyMenu(nID, MF_BYCOMMAND | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), nID, lpstrText);
    }
    return SetMenuItemIcon(nID, AfxLoadIcon(nIconID));
  }
  // Gives commands images of an image list: {command, image index}.
  void SetMenuImages(CImageList* pImages, std::initializer_list<std::pair<UINT, int>> images) {
    if (!pImages)
      return;
    for (const auto& [id, index] : images) {
      if (HICON icon = pImages->ExtractIcon(index))
        SetMenuItemIcon(id, icon);
    }
  }
};
