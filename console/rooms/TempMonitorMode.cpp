#include "console/rooms/TempMonitorMode.h"

#include <utility>

namespace {

int ListOf(MonitorRadio radio) {
  return radio == MonitorRadio::Level ? 1 : radio == MonitorRadio::MultiLibrary ? 2 : 0;
}

}  // namespace

CTempMonitorMode::CTempMonitorMode(TempMonitorTarget target, int type, const std::int32_t current[3], std::int64_t now)
    : m_target(std::move(target)),
      m_type(type == 2 ? 2 : 1),
      m_current{current[0], current[1], current[2]},
      m_radio(RadioOfModeWord(current[0])),
      m_endTime(InitialEndTime(current[2], now)) {}

bool CTempMonitorMode::Fill(MonitorRadio radio) {
  MonitorModeCall call;
  call.type = m_type;
  call.list = ListOf(radio);
  // Only the current mode's own list preselects its entry.
  const bool own = radio == RadioOfModeWord(m_current[0]);
  call.current = own ? ModeItemData(m_current[0], m_current[1]) : -1;
  if (!m_fill || !m_fill(call))
    return false;
  m_radio = radio;
  m_entries = std::move(call.entries);
  m_selected = own && call.selected >= 0 && call.selected < static_cast<int>(m_entries.size()) ? call.selected : -1;
  return true;
}

bool CTempMonitorMode::Open() {
  m_modified = false;
  return Fill(RadioOfModeWord(m_current[0]));
}

bool CTempMonitorMode::ChooseRadio(MonitorRadio radio) {
  if (!Fill(radio))
    return false;
  m_modified = true;
  return true;
}

void CTempMonitorMode::ChooseEntry(int index) {
  m_selected = index >= 0 && index < static_cast<int>(m_entries.size()) ? index : -1;
  m_modified = true;
}

void CTempMonitorMode::SetEndTime(std::int64_t endTime) {
  if (endTime != m_endTime)
    m_modified = true;
  m_endTime = endTime;
}

MONITORBLOCK CTempMonitorMode::Block(int targetKind, std::int32_t id) const {
  // An empty choice reads as 不限制, like an item data below 100.
  const std::int64_t data = m_selected >= 0 ? m_entries[m_selected].second : 0;
  return BuildMonitorBlock(targetKind, id, m_radio, data, m_endTime);
}

bool CTempMonitorMode::Apply() {
  if (!m_modified)
    return true;
  std::vector<std::pair<int, std::int32_t>> targets;
  if (m_target.room)
    targets.emplace_back(2, m_target.roomId);
  else
    for (std::int32_t id : m_target.machineIds)
      targets.emplace_back(1, id);
  MONITORBLOCK sent{};
  for (const auto& [kind, id] : targets) {
    sent = Block(kind, id);
    if (!m_send || m_send(m_type, sent) != 0)
      return false;
    // The server keeps what it took, even when a later machine refuses.
    m_appliedOnce = true;
    const std::int32_t mode[3] = {sent.modeWord, sent.value, sent.endTime};
    if (m_applied)
      m_applied(kind, id, mode);
  }
  if (!targets.empty()) {
    m_current[0] = sent.modeWord;
    m_current[1] = sent.value;
    m_current[2] = sent.endTime;
  }
  m_modified = false;
  return true;
}
