#pragma once
// What the reservations ask of the rooms, users, system parameters and the
// administrator, answered from the application's managers.

#include "console/reservations/PrecontractContext.h"

class CRookManagerApp;

class CAppReservationContext : public IPrecontractContext {
 public:
  explicit CAppReservationContext(CRookManagerApp* app) : m_app(app) {}

  std::vector<PREROOM> Rooms() override;
  BOOL FindRoomByNumber(int number, PREROOM* out) override;
  int CountUsableMachines(int roomId, int first, int last) override;
  int MarkRoomMachines(int roomId, BYTE* table1024) override;
  BOOL FindMachine(int machineId, int* roomNumber, int* machineNumber) override;
  std::vector<PREWEEK> TermWeeks() override;
  std::vector<PREPERIOD> LessonPeriods() override;
  std::string ClassName(int classId) override;
  std::string TeacherName(int teacherId) override;
  std::string AdminName(int adminId) override;
  int CountClassUsers(int classId) override;
  std::vector<Item> ClassGroups(int kindMask) override;
  std::vector<Item> ClassesOfGroup(int groupId, int kindMask) override;
  std::vector<Item> Teachers() override;
  std::vector<TeachClass> TeachClasses() override;
  int AdminId() override;
  std::string AdminLogonName() override;

 private:
  CRookManagerApp* m_app;
};

// Gives the reservation and course managers their context and the rooms
// manager its reservation source (the composition root calls it after binding).
void ConnectReservations(CRookManagerApp& app);
