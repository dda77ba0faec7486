#pragma once
// What the administrator dialogs decide, without their windows: the rights
// dialog's grids and boxes, the general page, the new-administrator and
// password checks. The dialogs are thin editors over these.

#include "console/core/AdminRecords.h"
#include "platform/kits/FlexGridModel.h"

#include <string>
#include <utility>
#include <vector>

// The objects a grid lists: id and name.
using ObjectList = std::vector<std::pair<int, std::string>>;

// A click in a rights grid (columns 1 to 3; 管理 and the third right imply 查看).
// toggles holds one flag per column for range clicks.
void RightsGridClick(CFlexGridModel& grid, std::vector<int>& toggles);

class CAdminRightsModel {
 public:
  static constexpr int kBoxReservation = 1074;
  static constexpr int kBoxCourses = 1075;
  static constexpr int kBoxQuery = 1085;
  static constexpr int kBoxPasswords = 1076;
  static constexpr int kBoxClients = 1077;

  CAdminRightsModel(int adminId, std::vector<POPEDOMREC> loaded);
  // Sets both grids up: headers, widths, one row per class or room, the marks.
  void Setup(CFlexGridModel& classes, const ObjectList& classList, CFlexGridModel& rooms, const ObjectList& roomList);
  void ClickClasses(CFlexGridModel& grid) { RightsGridClick(grid, m_classToggles); }
  void ClickRooms(CFlexGridModel& grid) { RightsGridClick(grid, m_roomToggles); }
  bool GetBox(int id) const;
  void SetBox(int id, bool checked);

  struct Change {
    POPEDOMREC row;
    std::string waitText;  // the wait window's text while it is sent
  };
  // The rows that differ from the loaded ones, grid rows first, then the boxes.
  std::vector<Change> Changes(const CFlexGridModel& classes, const CFlexGridModel& rooms) const;

 private:
  POPEDOMREC Loaded(int objectId, int kind) const;
  int m_adminId;
  std::vector<POPEDOMREC> m_loaded;
  std::vector<int> m_classToggles = std::vector<int>(4, 0);
  std::vector<int> m_roomToggles = std::vector<int>(4, 0);
  bool m_boxes[5] = {};
};

// The general page of an administrator's properties.
class CAdminGeneralModel {
 public:
  explicit CAdminGeneralModel(const ADMININFO& record);
  // The level entries (text, item data) and the one selected.
  std::vector<std::pair<std::string, int>> LevelEntries() const;
  int SelectedLevel() const { return m_level; }
  // The date the picker shows: 20300101 for 0, a date after 20350101 or none
  // of the calendar.
  int ShownDate() const { return m_shownDate; }
  static int ShownDateOf(int validDate);
  bool IsCountEnabled() const { return m_mode == 1; }

  void SetLevel(int level);
  void SetDescription(const std::string& text);
  void SetCount(const std::string& text);
  void SetMode(int mode);
  void SetDate(int yyyymmdd);
  bool IsModified() const { return m_modified; }
  const std::string& Description() const { return m_description; }
  const std::string& CountText() const { return m_count; }
  int Mode() const { return m_mode; }

  // Apply: "" and the record to send, or the text to show (nothing to send
  // when the page is unchanged: *send false). The stored validity is kept
  // unless a date was picked.
  std::string Apply(ADMININFO* out, bool* send) const;
  void Applied() { m_modified = false; }

 private:
  ADMININFO m_record;
  int m_level;
  std::string m_description;
  std::string m_count;
  int m_mode;
  int m_shownDate;
  bool m_datePicked = false;
  bool m_modified = false;
};

// The new-administrator dialog's check, in its order: the text and the control
// that gets the focus; "" when the input is good.
struct NewAdminCheck {
  std::string text;
  int focusId = 0;
};
NewAdminCheck CheckNewAdmin(const std::string& name, const std::string& password, const std::string& confirm);
// The set-password dialog: "" when the two texts agree, else the text.
std::string CheckNewPassword(const std::string& password, const std::string& confirm);
