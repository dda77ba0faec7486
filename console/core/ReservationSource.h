#pragma once
// What the rooms area asks of the reservations: the reservation in force in a
// room, the one covering a machine now, the one-machine reservations it makes
// and the room's reservation list it opens. The reservation manager answers
// it; without one no room has a reservation and nothing can be reserved.

#include "COMMON/records/PrecontractRec.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct ACTIVERESERVATION {
  int id = 0;
  std::string className;     // UTF-8
  int begin = 0;             // minutes after midnight
  int end = 0;               // minutes after midnight
  std::int64_t endTime = 0;  // the end as seconds since 1970
};

// One row of the reservation information of the selected machines.
struct RESERVATIONROW {
  int machineId = 0;
  std::string machine;
  std::string className;
  std::string begin;  // "%.2d:%.2d"
  std::string end;
  std::string user;  // the logged-on user, empty when nobody is logged on
};

// Status of a reservation call when no reservation manager answers.
inline constexpr int RESERVATION_UNAVAILABLE = -1;

class IReservationSource {
 public:
  virtual ~IReservationSource() = default;
  // The reservation in force in the room; FALSE when there is none.
  virtual BOOL GetActiveReservation(int roomId, ACTIVERESERVATION* out) { return FALSE; }
  // The reservation covering the machine now; FALSE when there is none.
  virtual BOOL GetMachineReservation(int machineId, ACTIVERESERVATION* out) { return FALSE; }
  // Creates the reservation; its status, 0 when done.
  virtual int CreateReservation(PRECONTRACTREC* rec) { return RESERVATION_UNAVAILABLE; }
  // Opens the reservations of the room (its number as decimal text); FALSE
  // when they cannot be shown.
  virtual BOOL ShowRoomReservations(const std::string& roomNumber) { return FALSE; }
  // The end-time dialog on a reservation in force (seconds since 1970):
  // 1 with the new end chosen, 0 on Cancel, -1 when there is no dialog.
  virtual int ChooseReservationEnd(std::int64_t currentEnd, std::int64_t* newEnd) { return -1; }
  // The reservation information of the selected machines: 1 when the
  // administrator ends them, 0 on Cancel, -1 when there is no dialog.
  virtual int ConfirmReservationInfo(const std::vector<RESERVATIONROW>& rows) { return -1; }
};
