#pragma once
// CMachineCIMTmpMT without its window: the temporary internet or software
// monitor mode of a room or of machines. The restriction choices and the
// requests (0x2200C9 / 0x2200CA) belong to the client-control libraries; the
// page reaches them through two functions, so it is tested with fakes.

#include "console/core/MonitorModeCall.h"
#include "console/rooms/CtrlDialogModels.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct TempMonitorTarget {
  bool room = false;
  std::int32_t roomId = 0;
  std::vector<std::int32_t> machineIds;  // the machine form
  std::vector<std::string> names;        // what the list shows (UTF-8)
};

class CTempMonitorMode {
 public:
  // FALSE when nobody offers the choices.
  using FillFn = std::function<bool(MonitorModeCall&)>;
  // 0 done, else the status.
  using SendFn = std::function<int(int type, const MONITORBLOCK&)>;
  // A target whose request was accepted, with the mode it now has.
  using AppliedFn = std::function<void(int targetKind, std::int32_t id, const std::int32_t mode[3])>;

  // `current`: mode word, value and end time of the single machine's mode, zeros otherwise.
  CTempMonitorMode(TempMonitorTarget target, int type, const std::int32_t current[3], std::int64_t now);

  const TempMonitorTarget& Target() const { return m_target; }
  int Type() const { return m_type; }
  const char* Caption() const { return m_type == 2 ? "软件临时监控模式" : "临时监控模式"; }
  const char* ListLabel() const { return m_target.room ? "选择机房" : "计算机列表："; }

  void SetFiller(FillFn fill) { m_fill = std::move(fill); }
  void SetSender(SendFn send, AppliedFn applied) {
    m_send = std::move(send);
    m_applied = std::move(applied);
  }

  // Fills the choices of the current mode's radio button, the current entry
  // preselected; FALSE when nobody offers them.
  bool Open();
  MonitorRadio Radio() const { return m_radio; }
  const std::vector<std::pair<std::string, std::int64_t>>& Entries() const { return m_entries; }
  int Selected() const { return m_selected; }
  std::int64_t EndTime() const { return m_endTime; }
  bool Modified() const { return m_modified; }

  // The administrator's changes; each marks the page modified.
  bool ChooseRadio(MonitorRadio radio);
  void ChooseEntry(int index);
  void SetEndTime(std::int64_t endTime);

  // The block of the present choice for one target.
  MONITORBLOCK Block(int targetKind, std::int32_t id) const;
  // Sends while modified: the room once, else each machine, stopping at the
  // first refusal (FALSE: "修改失败", the page stays). Every accepted target is
  // reported to `applied`; on success the sent mode becomes the current one.
  bool Apply();
  // Whether some target took a new mode since the page opened.
  bool AppliedOnce() const { return m_appliedOnce; }

 private:
  bool Fill(MonitorRadio radio);

  FillFn m_fill;
  SendFn m_send;
  AppliedFn m_applied;
  bool m_appliedOnce = false;

  TempMonitorTarget m_target;
  int m_type;
  std::int32_t m_current[3];
  MonitorRadio m_radio;
  std::vector<std::pair<std::string, std::int64_t>> m_entries;
  int m_selected = -1;
  std::int64_t m_endTime;
  bool m_modified = false;
};
