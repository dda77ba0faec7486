/*
 * Turns three constant tables of menu commands into rows of the command table. AddControlCommands
 * pairs the library, news and message tables with the matching hook, and AddRows copies each entry
 * into a CommandRow with its popups, group, right, enabling test and handler. All rows of one
 * table share one hook, which gets the command number and has to tell the commands apart itself.
 */
#include "console/control/ControlCommands.h"

#include <initializer_list>

namespace {

const char kArea[] = "客户端控制";

// How many list rows a command needs before it is enabled. With Rows, three selected rows enable
// the command; with OneRow the same three rows disable it. Nothing sets no test at all.
enum class Needs { Nothing, Rows, OneRow };

struct Entry {
  UINT id;
  const char* text;
  std::initializer_list<int> popups;
  int group;
  bool gated;  // asks the client-control right
  Needs needs;
};

// Popups of menu 207: 18 the inbox, 72 a URL library node, 73 its URLs, 74 the
// URL-library roots, 76 the information root, 77 a column node, 78 its items,
// 83 the software-library roots, 84 a software library node, 85 the software
// of a category, 86 programs, 89 a library's members.
const Entry kLibraryRows[] = {
    {44007, "添加网址库", {74}, 0, true, Needs::Nothing},
    {44001, "添加网址信息", {72, 73}, 0, true, Needs::Nothing},
    {44004, "删除", {73}, 1, true, Needs::Rows},
    {44008, "删除网址库", {72}, 1, true, Needs::Nothing},
    {44005, "浏览网页", {73}, 2, false, Needs::Rows},
    {44009, "属性", {72}, 3, true, Needs::Nothing},
    {44006, "属性", {73}, 3, true, Needs::OneRow},
    {44202, "添加软件库", {83}, 0, true, Needs::Nothing},
    {44205, "添加库成员", {84}, 0, true, Needs::Nothing},
    {44203, "删除软件库", {84}, 1, true, Needs::Nothing},
    {44210, "删除", {89}, 1, true, Needs::Rows},
    {44208, "添加到指定库", {85}, 2, true, Needs::Rows},
    {44209, "添加程序到指定库", {86}, 2, true, Needs::Rows},
    {44204, "属性", {84}, 3, true, Needs::Nothing},
    {44206, "属性", {85}, 3, true, Needs::OneRow},
    {44207, "属性", {86}, 3, true, Needs::OneRow},
};

const Entry kNewsRows[] = {
    {42002, "新建栏目", {76}, 0, true, Needs::Nothing},     {42003, "新建资讯", {77, 78}, 0, true, Needs::Nothing},
    {42004, "属性", {76}, 1, true, Needs::Nothing},         {42007, "修改", {78}, 1, true, Needs::OneRow},
    {42005, "删除栏目", {76, 77}, 2, true, Needs::Nothing}, {42006, "删除", {78}, 2, true, Needs::Rows},
    {42008, "预览", {78}, 3, false, Needs::OneRow},
};

const Entry kMessageRows[] = {
    {35601, "打开", {18}, 0, false, Needs::OneRow},
    {35602, "回复", {18}, 0, true, Needs::OneRow},
    {35603, "删除", {18}, 1, false, Needs::Rows},
};

// The range is half open: last is one past the final entry. Rows go into the table in the order of
// the entries, and a row without the gated flag keeps the default right of CommandRow.
void AddRows(CCommandTable& table, const Entry* first, const Entry* last, const std::function<BOOL(UINT)>& run) {
  for (const Entry* e = first; e != last; ++e) {
    CommandRow row;
    row.id = e->id;
    row.text = e->text;
    row.popups.assign(e->popups.begin(), e->popups.end());
    row.group = e->group;
    if (e->gated) {
      row.right.group = kControlRightGroup;
      row.right.bit = kControlRightBit;
    }
    // From a tree node no row is selected; the command itself then looks.
    if (e->needs == Needs::Rows)
      row.enabled = [](const CommandContext& c) { return !c.fromList || c.selectedRows > 0; };
    else if (e->needs == Needs::OneRow)
      row.enabled = [](const CommandContext& c) { return !c.fromList || c.selectedRows == 1; };
    // The hook is captured by value, so the row still works after the caller's ControlCommandHooks
    // is gone. An empty hook gives FALSE instead of throwing.
    row.handler = [run](UINT id, const CommandContext&) -> BOOL { return run && run(id); };
    row.area = kArea;
    table.Add(std::move(row));
  }
}

}  // namespace

void AddControlCommands(CCommandTable& table, const ControlCommandHooks& hooks) {
  AddRows(table, std::begin(kLibraryRows), std::end(kLibraryRows), hooks.library);
  AddRows(table, std::begin(kNewsRows), std::end(kNewsRows), hooks.news);
  AddRows(table, std::begin(kMessageRows), std::end(kMessageRows), hooks.messages);
}
