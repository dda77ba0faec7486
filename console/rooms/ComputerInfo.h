#pragma once
// CComputerInfo: the hardware and version inventory the client programs report
// (request 0x22000E), room by room. Replies come in two record sizes, 636 bytes
// or 640 with the time of the last update; each record is kept in a zeroed
// 640-byte buffer. What the wire says is bounded here: at most 10 partitions,
// every text cut at its field's end.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSockWorker;
class CMachine;
struct ROOKMACHINE;

struct HWPARTITION {
  std::uint32_t totalMb;
  std::uint32_t freeMb;
  char drive[4];
};

struct HWINVENTORY {
  char name[32];
  std::uint32_t memoryMb;
  std::uint32_t partitionCount;  // at most 10 are read
  std::uint32_t reserved40;
  char video[144];
  char cpu[64];
  char netCard[132];
  char version[132];
  HWPARTITION partitions[10];
  std::int32_t updateTime;  // seconds since 1970; 0 in the 636-byte form
};
static_assert(sizeof(HWINVENTORY) == 640);
static_assert(offsetof(HWINVENTORY, video) == 44 && offsetof(HWINVENTORY, cpu) == 188 &&
              offsetof(HWINVENTORY, netCard) == 252 && offsetof(HWINVENTORY, version) == 384 &&
              offsetof(HWINVENTORY, partitions) == 516 && offsetof(HWINVENTORY, updateTime) == 636);

class CComputerInfo {
 public:
  explicit CComputerInfo(CSockWorker* pSock);
  virtual ~CComputerInfo();
  CComputerInfo(const CComputerInfo&) = delete;
  CComputerInfo& operator=(const CComputerInfo&) = delete;

  void SetMachine(CMachine* pMachine) { m_pMachine = pMachine; }
  CMachine* GetMachine() const { return m_pMachine; }
  void ClearAll() { ClearRecords(); }
  void ClearRecords() { m_records.clear(); }

  // Request 0x22000E for a room's machines: the number of records kept, or -1
  // when no reply came or the reply fits neither record size (the records
  // shown before stay).
  int LoadInventory(int roomId);
  // The records of a checked reply; FALSE (nothing changed) when its length
  // fits neither size.
  BOOL StoreInventory(int count, const BYTE* data, std::size_t length);
  const HWINVENTORY* FindInventory(const std::string& name) const;
  std::size_t GetCount() const { return m_records.size(); }
  int GetCurrentRoomId() const { return m_roomId; }
  void SetCurrentRoomId(int roomId) { m_roomId = roomId; }

  // The ten columns of layout 53 for one machine.
  std::vector<std::string> RowTexts(const ROOKMACHINE& machine) const;

  // Test seam: the request (code, body) -> status and bytes; FALSE without reply.
  using Sender = BOOL (*)(void* ctx, DWORD code, const void* data, DWORD length, int* status, std::vector<BYTE>* reply);
  void SetSender(Sender sender, void* ctx) {
    m_sender = sender;
    m_senderCtx = ctx;
  }

 private:
  CSockWorker* m_pSock;
  CMachine* m_pMachine = nullptr;
  int m_roomId = 0;
  std::vector<std::unique_ptr<HWINVENTORY>> m_records;
  Sender m_sender = nullptr;
  void* m_senderCtx = nullptr;
};
