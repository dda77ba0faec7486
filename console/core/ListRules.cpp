/*
 * Maps a node kind to what the list view does with it: which fill to run, which context popup to
 * open, what a double click does, and which delete and properties commands apply. Each answer
 * comes from a constant table or switch searched by kind, with no state kept between calls. A kind
 * that is not found yields FALSE, -1, 0 or false, depending on the function, and callers must
 * treat that as nothing to offer.
 */
#include "console/core/ListRules.h"

#include <initializer_list>

namespace {

// The argument that stands for the node kind itself.
constexpr int kKindArg = -1;

// One fill for one or more kinds. A layout of -1 goes with a count of 0, and both are handed on
// unchanged, so the receiver has to cope with them.
struct FillRow {
  std::initializer_list<int> kinds;
  int layout;
  int count;
  MgrOp op;
  int arg;
  bool call;
};

// Searched from the top and the first row naming the kind wins, so a kind should stand in one row
// only.
const FillRow kFills[] = {
    {{1, 507}, 4, 9, MgrOp::MachineShowRooms, 0, true},
    {{2}, 5, 13, MgrOp::MachineShowRoomMachines, 2, true},
    {{508}, 93, 10, MgrOp::MachineShowRoomMachines, 508, true},
    {{610}, 98, 10, MgrOp::MachineShowRoomMachines, 610, true},
    {{131, 132}, -1, 0, MgrOp::MachineShowAttendance, kKindArg, true},
    {{11, 121}, 1, 2, MgrOp::UserFillClassGroupList, 0, true},
    {{12, 122}, 2, 2, MgrOp::UserFillClassList, 0, true},
    {{13}, 3, 14, MgrOp::UserFillUserList, 0, true},
    {{123}, 54, 4, MgrOp::UserFillCourseMemberList, 0, true},
    {{125}, 74, 8, MgrOp::UserFillTeachGroupList, 0, true},
    {{21}, 23, 4, MgrOp::AdminFillListView, 0, true},
    {{31}, 22, 4, MgrOp::FeeFillListView, 0, true},
    {{42}, -1, 0, MgrOp::DepositQueryShowResult, 0, true},
    {{43, 44, 45, 46, 47, 48, 49, 151, 201, 211, 405, 413}, -1, 0, MgrOp::QueryShowResult, kKindArg, true},
    {{51}, 20, 11, MgrOp::CardUserFillListView, 0, true},
    {{61, 62}, -1, 0, MgrOp::PrecontractShowInListView, kKindArg, true},
    {{71}, 21, 4, MgrOp::ClientMsgShowMessages, 0, true},
    {{81}, 25, 2, MgrOp::CourseShowInListView, 0, true},
    {{91}, 26, 5, MgrOp::CardTermFillListView, 0, true},
    {{111}, 31, 3, MgrOp::SysParamFillLessonTimes, 0, true},
    {{141}, 37, 4, MgrOp::FtpGroupShowTeacherList, 0, true},
    {{142}, 38, 4, MgrOp::FtpGroupShowTeacherDirs, 0, true},
    {{171}, 52, 3, MgrOp::ComputerInfoShowRooms, 0, true},
    {{172}, 53, 10, MgrOp::ComputerInfoShowRoomComputers, 0, true},
    {{401}, 75, 11, MgrOp::DoorRuleFillListView, 0, true},
    {{410}, 77, 3, MgrOp::Command, 0, false},  // the rules folder stays empty
    {{411}, 78, 3, MgrOp::KindShowRoomKinds, 0, true},
    {{412}, 79, 6, MgrOp::KindShowTimeKinds, 0, true},
    {{450}, 88, 12, MgrOp::SiteShowSites, 1, true},
    {{454}, 88, 12, MgrOp::SiteShowSites, 2, true},
    {{452}, 99, 9, MgrOp::SiteShowOnlineSites, 0, true},
    {{453}, 100, 16, MgrOp::SiteShowSitePcs, 0, true},
    {{502}, 91, 7, MgrOp::CtrlLibShowUrlLibraries, 2, true},
    {{503}, 91, 7, MgrOp::CtrlLibShowUrlLibraries, 1, true},
    {{504}, 92, 5, MgrOp::CtrlLibShowLibraryUrls, 0, true},
    {{602}, 96, 4, MgrOp::CtrlLibShowSoftwareCategories, 0, true},
    {{603}, 94, 7, MgrOp::CtrlLibShowSoftwareLibraries, 2, true},
    {{604}, 94, 7, MgrOp::CtrlLibShowSoftwareLibraries, 1, true},
    {{605}, 95, 5, MgrOp::CtrlLibShowLibraryMembers, 0, true},
    {{607}, 97, 9, MgrOp::CtrlLibShowCategoryPrograms, 0, true},
    {{702}, 89, 7, MgrOp::NewsShowColumns, 0, true},
    {{703}, 90, 10, MgrOp::NewsShowItems, 0, true},
};

struct MenuRow {
  std::initializer_list<int> kinds;
  int popup;
};

// Kind 48 has no row because ListMenuOfKind settles it before the table is searched.
const MenuRow kMenus[] = {
    {{1}, 66},   {{2}, 2},       {{11, 13}, 6},
    {{21}, 8},   {{31}, 10},     {{42, 43, 44, 45, 46, 47, 49, 151, 201, 211, 405, 413}, 40},
    {{51}, 15},  {{61, 62}, 17}, {{71}, 18},
    {{81}, 20},  {{91}, 22},     {{111}, 28},
    {{123}, 34}, {{125}, 62},    {{132}, 35},
    {{142}, 38}, {{162}, 44},    {{163}, 42},
    {{191}, 50}, {{303}, 53},    {{305}, 55},
    {{306}, 56}, {{308}, 58},    {{401}, 64},
    {{411}, 68}, {{412}, 70},    {{450, 454}, 80},
    {{504}, 73}, {{508}, 82},    {{605}, 89},
    {{607}, 85}, {{610}, 88},    {{703}, 78},
};

struct ActionRow {
  std::initializer_list<int> kinds;
  MgrOp op;
};

const ActionRow kDoubleClicks[] = {
    {{2}, MgrOp::MachineShowMachineProperties},
    {{13}, MgrOp::UserOnChangeCard},
    {{31}, MgrOp::FeeOnModify},
    {{61, 62}, MgrOp::PrecontractModifySelectedReservation},
    {{71}, MgrOp::ClientMsgOpenMessage},
    {{81}, MgrOp::CourseModifySelectedCourse},
    {{91}, MgrOp::CardTermProperties},
};

bool Has(std::initializer_list<int> kinds, int kind) {
  for (int k : kinds) {
    if (k == kind)
      return true;
  }
  return false;
}

}  // namespace

// A null fill just asks whether the kind has a row, and on FALSE the caller's struct is left
// untouched.
BOOL ListFillOfKind(int kind, ListFill* fill) {
  for (const FillRow& r : kFills) {
    if (Has(r.kinds, kind)) {
      // kKindArg is swapped for the kind asked about, which lets one row serve several kinds: 131
      // and 132 share a row, yet kind 132 sends 132 as its argument. Other rows send their
      // literal, so kind 507 sends 0.
      if (fill)
        *fill = ListFill{r.layout, r.count, r.op, r.arg == kKindArg ? kind : r.arg, r.call};
      return TRUE;
    }
  }
  return FALSE;
}

// The popup number, or -1 for none. queryResultKind matters for kind 48 alone: 13 gives 60, 34
// gives 30, and anything else gives 40, the popup its neighbours 47 and 49 get from the table.
int ListMenuOfKind(int kind, int queryResultKind) {
  if (kind == 48) {
    if (queryResultKind == 13)
      return 60;
    if (queryResultKind == 34)
      return 30;
    return 40;
  }
  for (const MenuRow& r : kMenus) {
    if (Has(r.kinds, kind))
      return r.popup;
  }
  return -1;
}

// As with the fills, op may be null and is written only when a row matches.
BOOL ListDoubleClickOfKind(int kind, MgrOp* op) {
  for (const ActionRow& r : kDoubleClicks) {
    if (Has(r.kinds, kind)) {
      if (op)
        *op = r.op;
      return TRUE;
    }
  }
  return FALSE;
}

// Returns 0 when nothing can be deleted. Origin 2 picks the row command and other origins the node
// command: kind 13 gives 32903 for origin 2 and 32939 otherwise, while kind 21 gives 33022 or 0.
UINT DeleteCommandOf(int kind, int origin) {
  const bool row = origin == 2;
  struct Delete {
    int kind;
    UINT onRow;
    UINT onNode;
  };
  static const Delete kDeletes[] = {
      {2, 32854, 32802}, {12, 0, 32973}, {13, 32903, 32939}, {21, 33022, 0}, {31, 34003, 0},
      {61, 34204, 0},    {71, 35603, 0}, {81, 35703, 0},     {91, 35803, 0},
  };
  for (const Delete& d : kDeletes) {
    if (d.kind != kind)
      continue;
    // Stricter than the general rule below, which would accept any origin but 2: kind 12 gives
    // 32973 for origin 1 alone.
    if (kind == 12)
      return origin == 1 ? d.onNode : 0;
    return row ? d.onRow : d.onNode;
  }
  return 0;
}

// The first group ignores the folder flag, the second needs it. True does not promise a command
// id: kind 21 passes here while PropertiesCommandOf returns 0 for it.
bool HasPropertiesOf(int kind, bool folder) {
  switch (kind) {
    case 0:
    case 1:
    case 2:
    case 13:
    case 21:
    case 31:
    case 61:
    case 71:
    case 81:
    case 91:
      return true;
    case 11:
    case 12:
    case 41:
    case 51:
    case 121:
    case 122:
      return folder;
    default:
      return false;
  }
}

// The folder flag picks the column, and 0 means no command. Kind 2 gives 32804 for a folder and
// 32851 for a row; kind 61 gives 0 and 34203.
UINT PropertiesCommandOf(int kind, bool folder) {
  struct Properties {
    int kind;
    UINT onFolder;
    UINT onRow;
  };
  static const Properties kProperties[] = {
      {1, 0, 32804},      // the room's property sheet
      {2, 32804, 32851},  // the room's, the machine's
      {12, 32972, 0},    {122, 32972, 0}, {13, 32938, 32902}, {61, 0, 34203},
  };
  for (const Properties& p : kProperties) {
    if (p.kind == kind)
      return folder ? p.onFolder : p.onRow;
  }
  return 0;
}
