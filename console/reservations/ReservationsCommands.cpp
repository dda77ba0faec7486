/*
 * Turns the area's menu commands into rows of the command table, one block for each manager. A row
 * joins an id and text with its popups, its right and a rule on the current selection, and its
 * handler forwards the id to the function given for that manager. The rules read the context
 * passed to them, so they hold no state of their own.
 */
#include "console/reservations/ReservationsCommands.h"

#include <utility>

namespace {

const char kArea[] = "预约与教学";

// The node kind of a teacher under "作业管理": its directories are the rows.
constexpr int kTeacherNodeKind = 142;

using Rule = std::function<bool(const CommandContext&)>;

bool OneRow(const CommandContext& c) {
  return c.selectedRows == 1;
}

bool SomeRows(const CommandContext& c) {
  return c.selectedRows > 0;
}

// The node is tested before its kind because a context may come without one.
bool TeacherShown(const CommandContext& c) {
  return c.node && c.node->NodeKind == kTeacherNodeKind;
}

bool TeacherDirRows(const CommandContext& c) {
  return c.node && c.node->NodeKind == kTeacherNodeKind && c.selectedRows > 0;
}

struct RowSpec {
  UINT id;
  const char* text;
  std::vector<int> popups;
  int group;
  Rule enabled;
};

void AddRows(CCommandTable& table, const std::function<BOOL(UINT)>& run, CommandRight right,
             std::initializer_list<RowSpec> specs) {
  // An empty function means the manager is absent, and none of its rows are added.
  if (!run)
    return;
  for (const RowSpec& s : specs) {
    CommandRow row;
    row.id = s.id;
    row.text = s.text;
    row.popups = s.popups;
    row.right = right;
    row.group = s.group;
    row.enabled = s.enabled;
    // The function is captured by copy because the table keeps the row after this call has
    // returned.
    row.handler = [run](UINT id, const CommandContext&) { return run(id); };
    row.area = kArea;
    table.Add(std::move(row));
  }
}

}  // namespace

void AddReservationsCommands(CCommandTable& table, const ReservationsCommandHandlers& handlers) {
  CommandRight reservationRight;
  reservationRight.group = kReservationRightGroup;
  reservationRight.bit = kReservationRightBit;
  // The weekly schedule has no menu text of its own; it is named as the week
  // selector's view that shows it.
  AddRows(table, handlers.reservations, reservationRight,
          {{34201, "新建预约", {kPopupReservationRoot, kPopupReservation}, 0, nullptr},
           {34207, "周安排表", {kPopupReservationRoot}, 0, nullptr},
           {34208, "从文件导入预约", {kPopupReservationRoot}, 1, nullptr},
           {34203, "修改", {kPopupReservation}, 1, OneRow},
           {34204, "删除", {kPopupReservation}, 1, SomeRows}});
  // The course and homework commands ask no right of their own.
  AddRows(table, handlers.courses, CommandRight{},
          {{35701, "新建课程", {kPopupCourseRoot, kPopupCourse}, 0, nullptr},
           {35702, "修改", {kPopupCourse}, 1, OneRow},
           {35703, "删除", {kPopupCourse}, 1, SomeRows}});
  // Refresh has two ids because the conditions differ: 33103 on the root carries no rule, while
  // 33104 needs a teacher node.
  AddRows(table, handlers.homework, CommandRight{},
          {{33101, "新建作业目录", {kPopupHomeworkRoot, kPopupHomeworkTeacher, kPopupHomeworkDir}, 0, nullptr},
           {33102, "删除作业目录", {kPopupHomeworkRoot, kPopupHomeworkDir}, 0, TeacherDirRows},
           {33103, "刷新", {kPopupHomeworkRoot}, 1, nullptr},
           {33104, "刷新", {kPopupHomeworkTeacher, kPopupHomeworkDir}, 1, TeacherShown}});
}
