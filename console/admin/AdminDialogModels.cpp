#include "console/admin/AdminDialogModels.h"

#include "console/core/Admin.h"
#include "console/core/LogonSequence.h"
#include "platform/win/CodePage.h"

#include <cstring>

namespace {

const char kMark[] = "√";

bool Empty(const CFlexGridModel& g, int row, int col) {
  return g.GetTextMatrix(row, col).empty();
}

void ClickCell(CFlexGridModel& g, int row, int col) {
  if (Empty(g, row, col)) {
    g.SetTextMatrix(row, col, kMark);
    if (col > 1)
      g.SetTextMatrix(row, 1, kMark);
    return;
  }
  if (col == 1) {
    // 查看 stays while 管理 or the third right is marked.
    if (Empty(g, row, 2) && Empty(g, row, 3))
      g.SetTextMatrix(row, 1, "");
    return;
  }
  g.SetTextMatrix(row, col, "");
}

}  // namespace

void RightsGridClick(CFlexGridModel& g, std::vector<int>& toggles) {
  const int col = g.GetCol();
  if (col < 1 || col > 3)
    return;
  if (toggles.size() < 4)
    toggles.resize(4, 0);
  const int from = std::min(g.GetRow(), g.GetRowSel());
  const int to = std::max(g.GetRow(), g.GetRowSel());
  if (g.GetRowSel() == g.GetRow()) {
    ClickCell(g, g.GetRow(), col);
    return;
  }
  int& flag = toggles[static_cast<std::size_t>(col)];
  flag = !flag;
  for (int row = from; row <= to; ++row) {
    if (flag) {
      g.SetTextMatrix(row, col, kMark);
      g.SetTextMatrix(row, 1, kMark);
    } else if (col == 1) {
      if (Empty(g, row, 2) && Empty(g, row, 3))
        g.SetTextMatrix(row, 1, "");
    } else {
      g.SetTextMatrix(row, col, "");
    }
  }
}

CAdminRightsModel::CAdminRightsModel(int adminId, std::vector<POPEDOMREC> loaded)
    : m_adminId(adminId), m_loaded(std::move(loaded)) {
  m_boxes[0] = Loaded(0, RIGHT_KIND_RESERVATION).right1 != 0;
  m_boxes[1] = Loaded(0, RIGHT_KIND_RESERVATION).right2 != 0;
  m_boxes[2] = Loaded(0, RIGHT_KIND_QUERY).right1 != 0;
  m_boxes[3] = Loaded(0, RIGHT_KIND_PASSWORD).right1 != 0;
  m_boxes[4] = Loaded(0, RIGHT_KIND_CLIENTS).right1 != 0;
}

POPEDOMREC CAdminRightsModel::Loaded(int objectId, int kind) const {
  for (const POPEDOMREC& r : m_loaded) {
    if (r.objectId == objectId && r.kind == kind)
      return r;
  }
  return POPEDOMREC{m_adminId, objectId, kind, 0, 0, 0};
}

void CAdminRightsModel::Setup(CFlexGridModel& classes, const ObjectList& classList, CFlexGridModel& rooms,
                              const ObjectList& roomList) {
  const struct {
    CFlexGridModel& grid;
    const ObjectList& list;
    int kind;
    const char* headers[4];
  } grids[] = {{classes, classList, RIGHT_KIND_CLASS, {" ", "查  看", "管  理", "存退款"}},
               {rooms, roomList, RIGHT_KIND_ROOM, {"      机  房", "查  看", "管  理", "临时收费"}}};
  for (const auto& g : grids) {
    g.grid.SetCols(4);
    g.grid.SetRows(static_cast<int>(g.list.size()) + 1);
    g.grid.SetColWidth(0, 2100);
    g.grid.SetColAlignment(0, CFlexGridModel::AlignLeft);
    for (int c = 1; c < 4; ++c) {
      g.grid.SetColWidth(c, 1000);
      g.grid.SetColAlignment(c, CFlexGridModel::AlignCenter);
    }
    for (int c = 0; c < 4; ++c)
      g.grid.SetTextMatrix(0, c, g.headers[c]);
    int row = 1;
    for (const auto& [id, name] : g.list) {
      g.grid.SetRowData(row, id);
      g.grid.SetTextMatrix(row, 0, name);
      const POPEDOMREC r = Loaded(id, g.kind);
      const int rights[] = {r.right1, r.right2, r.right3};
      for (int c = 1; c < 4; ++c)
        g.grid.SetTextMatrix(row, c, rights[c - 1] ? kMark : "");
      ++row;
    }
  }
}

bool CAdminRightsModel::GetBox(int id) const {
  const int ids[] = {kBoxReservation, kBoxCourses, kBoxQuery, kBoxPasswords, kBoxClients};
  for (int i = 0; i < 5; ++i) {
    if (ids[i] == id)
      return m_boxes[i];
  }
  return false;
}

void CAdminRightsModel::SetBox(int id, bool checked) {
  const int ids[] = {kBoxReservation, kBoxCourses, kBoxQuery, kBoxPasswords, kBoxClients};
  for (int i = 0; i < 5; ++i) {
    if (ids[i] == id)
      m_boxes[i] = checked;
  }
}

std::vector<CAdminRightsModel::Change> CAdminRightsModel::Changes(const CFlexGridModel& classes,
                                                                  const CFlexGridModel& rooms) const {
  std::vector<Change> out;
  const auto differs = [](const POPEDOMREC& a, const POPEDOMREC& b) {
    return a.right1 != b.right1 || a.right2 != b.right2 || a.right3 != b.right3;
  };
  const struct {
    const CFlexGridModel& grid;
    int kind;
    const char* wait;
  } grids[] = {{classes, RIGHT_KIND_CLASS, "班级"}, {rooms, RIGHT_KIND_ROOM, "机房"}};
  for (const auto& g : grids) {
    for (int row = 1; row < g.grid.GetRows(); ++row) {
      const int id = g.grid.GetRowData(row);
      POPEDOMREC r{m_adminId, id, g.kind, !Empty(g.grid, row, 1), !Empty(g.grid, row, 2), !Empty(g.grid, row, 3)};
      if (differs(r, Loaded(id, g.kind)))
        out.push_back({r, "正在设置" + g.grid.GetTextMatrix(row, 0) + g.wait + "的权限"});
    }
  }
  const POPEDOMREC boxes[] = {{m_adminId, 0, RIGHT_KIND_RESERVATION, m_boxes[0], m_boxes[1], 0},
                              {m_adminId, 0, RIGHT_KIND_QUERY, m_boxes[2], 0, 0},
                              {m_adminId, 0, RIGHT_KIND_PASSWORD, m_boxes[3], 0, 0},
                              {m_adminId, 0, RIGHT_KIND_CLIENTS, m_boxes[4], 0, 0}};
  for (const POPEDOMREC& r : boxes) {
    if (differs(r, Loaded(0, r.kind)))
      out.push_back({r, "正在设置管理员..."});
  }
  return out;
}

CAdminGeneralModel::CAdminGeneralModel(const ADMININFO& record)
    : m_record(record),
      m_level(record.level),
      m_description(GbkFieldToUtf8(record.description)),
      m_count(std::to_string(record.maxLogons)),
      m_mode(record.logonMode == 1 ? 1 : 0),
      m_shownDate(ShownDateOf(record.validDate)) {}

int CAdminGeneralModel::ShownDateOf(int v) {
  const int y = v / 10000, m = v / 100 % 100, d = v % 100;
  if (v == 0 || v > 20350101 || y < 1900 || m < 1 || m > 12 || d < 1 || d > 31)
    return 20300101;
  return v;
}

std::vector<std::pair<std::string, int>> CAdminGeneralModel::LevelEntries() const {
  if (m_record.level == ADMIN_LEVEL_SUPER)
    return {{"超级", ADMIN_LEVEL_SUPER}};
  return CAdmin::LevelComboEntries();
}

void CAdminGeneralModel::SetLevel(int level) {
  if (level != m_level)
    m_modified = true;
  m_level = level;
}

void CAdminGeneralModel::SetDescription(const std::string& text) {
  if (text != m_description)
    m_modified = true;
  m_description = text;
}

void CAdminGeneralModel::SetCount(const std::string& text) {
  if (text != m_count)
    m_modified = true;
  m_count = text;
}

void CAdminGeneralModel::SetMode(int mode) {
  if (mode != m_mode)
    m_modified = true;
  m_mode = mode == 1 ? 1 : 0;
  if (m_mode == 0)
    m_count = "0";
}

void CAdminGeneralModel::SetDate(int yyyymmdd) {
  if (yyyymmdd == m_shownDate)
    return;
  m_shownDate = yyyymmdd;
  m_datePicked = true;
  m_modified = true;
}

std::string CAdminGeneralModel::Apply(ADMININFO* out, bool* send) const {
  *send = false;
  if (!m_modified)
    return std::string();
  if (GbkLength(m_description) > 31)
    return "请输入不超过31个字符。";
  const bool digits =
      !m_count.empty() && m_count.size() <= 4 && m_count.find_first_not_of("0123456789") == std::string::npos;
  if (!digits)
    return "请输入一个介于0和9999之间的整数。";
  // The built-in administrator keeps his level, whatever the case of his name.
  if (GbkCompareNoCase(Utf8ToGbk(GbkFieldToUtf8(m_record.logonName)), "admin") == 0 && m_level != m_record.level)
    return "不能修改admin管理员的操作级别！";
  ADMININFO r{};
  r.id = m_record.id;
  std::memcpy(r.logonName, m_record.logonName, sizeof(r.logonName));
  r.level = m_level;
  CopyToGbkField(r.description, m_description);
  r.validDate = m_datePicked ? m_shownDate : m_record.validDate;
  r.maxLogons = std::stoi(m_count);
  r.logonMode = m_mode;
  r.siteId = m_record.siteId;
  *out = r;
  *send = true;
  return std::string();
}

NewAdminCheck CheckNewAdmin(const std::string& name, const std::string& password, const std::string& confirm) {
  const std::string trimmed = TrimBlanks(name);
  if (trimmed.empty())
    return {"登录名不能为空", 1067};
  // A name the logon dialog could never take is refused here already.
  if (!IsValidAdminName(trimmed))
    return {"无效的名字。有可能名字过长或为空，或含有下列字符\r\n%  *  \"  \\  /  '", 1067};
  if (password.empty())
    return {"口令不能为空", 1028};
  if (password != confirm)
    return {"口令不一致", 1069};
  return {};
}

std::string CheckNewPassword(const std::string& password, const std::string& confirm) {
  return password == confirm ? std::string() : "输入的口令不一致";
}
