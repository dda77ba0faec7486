#pragma once
// System configuration, lesson periods, terms, holidays, consumption and damage
// types (request family 0x2B0000, commands 35400-35499).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>

class CSockWorker;
struct NETNOTIFY;

// The size of the system configuration record (SYSCONFIG).
inline constexpr std::size_t kSysConfigSize = 96;

class CSysParamManager {
 public:
  explicit CSysParamManager(CSockWorker* pSock);
  virtual ~CSysParamManager();
  void ClearAll();
  int OnServerNotify(const NETNOTIFY* pNotify);
  int LoadConfig();
  int LoadLessonPeriods();
  // The 96-byte configuration record.
  const std::uint8_t* GetConfig() const { return m_config; }

 protected:
  CSockWorker* m_pSock;
  std::uint8_t m_config[kSysConfigSize] = {};
};
