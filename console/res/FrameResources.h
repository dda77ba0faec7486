#pragma once
// Resources of the main window: its menus (128, the context menu 207, the find
// drop-down 350), accelerators, toolbars (204, 249, 250) and their bitmaps, the
// remark bar's template (128), the general property page (260), the node
// icons, the status and menu icons, and the string texts they show.
// RegisterFrameResources runs once; it needs the QApplication (pictures).

#include "platform/afx/CMenu.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

// Command ids of the frame.
inline constexpr UINT ID_BACKUP_DATABASE = 32772;
inline constexpr UINT ID_MENU_HELP_TOPICS = 32773;
inline constexpr UINT ID_GO_BACK = 32774;
inline constexpr UINT ID_GO_FORWARD = 32775;
inline constexpr UINT ID_GO_UP = 32776;
inline constexpr UINT ID_VIEW_REFRESH = 32777;
inline constexpr UINT ID_FIND_DROPDOWN = 32778;
inline constexpr UINT ID_EDIT_DELETE = 32779;
inline constexpr UINT ID_PROPERTIES = 32780;
inline constexpr UINT ID_LOGON = 32781;
inline constexpr UINT ID_LOGOUT = 32782;
inline constexpr UINT ID_VIEW_SYSTEMBAR = 32783;
inline constexpr UINT ID_VIEW_COMMONBAR = 32784;
inline constexpr UINT ID_VIEW_INFOBAR = 32785;
inline constexpr UINT ID_FIND_USER = 32976;
inline constexpr UINT ID_FIND_CLASS = 32974;
inline constexpr UINT ID_SAVE_ATTENDANCE = 33042;
inline constexpr UINT ID_SAVE_RESULTS = 35901;

// Resource ids.
inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDR_FIND_MENU = 350;
inline constexpr UINT IDR_MAIN_TOOLBAR = 204;
inline constexpr UINT IDR_LOGON_TOOLBAR = 249;
inline constexpr UINT IDR_INFO_TOOLBAR = 250;
inline constexpr UINT IDB_MAIN_TOOLBAR = 244;
inline constexpr UINT IDB_MAIN_TOOLBAR_HOT = 245;
inline constexpr UINT IDB_LOGON_TOOLBAR = 252;
inline constexpr UINT IDB_LOGON_TOOLBAR_HOT = 251;
inline constexpr UINT IDB_INFO_TOOLBAR = 253;
inline constexpr UINT IDB_INFO_TOOLBAR_HOT = 254;
inline constexpr UINT IDD_REMARK_BAR = 128;
inline constexpr UINT IDD_COMMON_PROP = 260;
inline constexpr UINT IDI_LOGGED_OFF = 331;
inline constexpr UINT IDI_FIND = 344;
inline constexpr UINT IDI_MENU_LOGON = 236;
inline constexpr UINT IDI_MENU_LOGOUT = 238;
inline constexpr UINT IDI_MENU_HELP = 239;
// The status bar's administrator pane.
inline constexpr UINT ID_INDICATOR_ADMIN = 61500;
// Bar ids of the three toolbars and the remark bar.
inline constexpr UINT ID_BAR_MAIN = 0xE800;
inline constexpr UINT ID_BAR_LOGON = 0xE806;
inline constexpr UINT ID_BAR_INFO = 0xE807;
inline constexpr UINT ID_BAR_REMARK = 0xE805;

// Controls of the remark bar.
inline constexpr int IDC_CAPTION_TEXT = 1045;
inline constexpr int IDC_WEEK_FROM = 996;
inline constexpr int IDC_WEEK_TO = 994;
inline constexpr int IDC_WEEK_TO_LABEL = 1315;
inline constexpr int IDC_VIEW_MODE = 1317;
inline constexpr int IDC_TEACH_FILTER1 = 1192;
inline constexpr int IDC_TEACH_FILTER2 = 1194;
inline constexpr int IDC_TEACH_FILTER3 = 1195;
inline constexpr int IDC_CARD_LABEL = 1394;
inline constexpr int IDC_CARD_INPUT = 1211;

// The description text of a folder node's general page: string kFolderTextBase + kind.
inline constexpr UINT kFolderTextBase = 61000;

// The confirmation before a delete, shared by every area.
inline constexpr UINT IDD_CONFIRM = 211;
inline constexpr UINT IDI_CONFIRM = 345;

void RegisterFrameResources();

// The frame's own items of the main menu: the top-level popup, id, text and the
// order key among the areas' rows (a separator where order / 100 changes).
struct FrameMenuItem {
  const char* popup;
  UINT id;
  const char* text;
  int order;
};
const std::vector<FrameMenuItem>& FrameMainMenuItems();
// The top-level popups of the main menu, in order.
const std::vector<std::string>& MainMenuPopups();

// An item of the main menu with its place, and an item of a context popup with
// its group (a separator stands where the group changes).
struct KeyedMenuItem {
  std::string popup;
  UINT id = 0;
  std::string text;
  int order = 0;
};
struct GroupedMenuItem {
  UINT id = 0;
  std::string text;
  int group = 0;
};
// Menu 128: the frame's items merged with the given ones by order key.
std::vector<MenuTemplateItem> MainMenuTemplate(const std::vector<KeyedMenuItem>& rows);
// Menu 207: one popup per index, each with the given items in order.
std::vector<MenuTemplateItem> ContextMenuTemplate(const std::vector<std::vector<GroupedMenuItem>>& popups);
