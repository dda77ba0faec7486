#pragma once
// The reservation dialogs over their models: dialog 287 in its two uses
// (CPreNew creates a repeated reservation, CPreChg changes one, both over
// CPreEditDlg), the automatic machine assignment (CPreAutoDlg, dialog 301) and
// the course editors (CCourseNew 248, CCourseChg 249, over CCourseEditDlg).

#include "console/framework/KelListCtrl.h"
#include "console/reservations/HolidayTypes.h"
#include "console/reservations/MachineAssign.h"
#include "console/reservations/PreEditModel.h"
#include "console/reservations/PreTemporary.h"
#include "console/reservations/PrecontractRecords.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CListCtrl.h"

#include <memory>

#include <string>
#include <vector>

class CPrecontractManager;

class CPreEditDlg : public CDialog {
 public:
  // date yyyymmdd (0: today), beginMinute (0: now), prefill/record may be null.
  // The record is copied: the caller's may change while the dialog is open.
  CPreEditDlg(CPrecontractManager* mgr, bool change, int date, int beginMinute, const PRECONTRACTREC* record,
              int classId, CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The edit the controls hold now.
  PREEDIT ReadEdit();
  int Created() const { return m_created; }
  // The change comes from the weekly schedule: it is sent also for a
  // reservation that the main list does not hold.
  void SetOwnerSchedule(BOOL owner) { m_ownerSchedule = owner != FALSE; }
  bool Collapsed() const { return m_collapsed; }

 protected:
  void OnBeginPeriod();
  void OnEndPeriod();
  void OnAbsolute();
  void OnRepeat();
  void OnStartWeek();
  void OnStartWeekday();
  void OnGroup();
  void OnKind();
  void OnExpand();
  void OnAutoAssign();
  void OnFormatHelp();
  void FillGroups();
  void FillClasses();
  void OnClass();
  // Whether the class combo lists teaching classes; the class id chosen
  // (a teaching class's own class, 0 when it is not found).
  bool TeachList();
  int ChosenClassId();
  void Prefill(const PRECONTRACTREC& r);
  void SetTimes(int begin, int end);
  CComboBox* Combo(int id) { return static_cast<CComboBox*>(GetDlgItem(id)); }
  void SelectData(int id, DWORD_PTR data);
  int DataOf(int id, int fallback);
  DECLARE_MESSAGE_MAP()

  CPrecontractManager* m_mgr;
  bool m_change;
  int m_date;
  int m_beginMinute;
  PRECONTRACTREC m_record{};
  bool m_hasRecord = false;
  int m_classId;
  // The class to find in some group while the dialog opens; afterwards a
  // group change lists that group's classes.
  int m_presetClass = 0;
  int m_created = 0;
  bool m_collapsed = false;
  bool m_ownerSchedule = false;
};

// Dialog 287 creating reservations: on the day and minute given (0: today, now),
// prefilled from a record when one is given, for a class when classId is set.
class CPreNew final : public CPreEditDlg {
 public:
  CPreNew(CPrecontractManager* mgr, int date, int beginMinute, const PRECONTRACTREC* prefill, int classId,
          CWnd* pParent = nullptr)
      : CPreEditDlg(mgr, false, date, beginMinute, prefill, classId, pParent) {}
};

// Dialog 287 changing one reservation.
class CPreChg final : public CPreEditDlg {
 public:
  CPreChg(CPrecontractManager* mgr, const PRECONTRACTREC& rec, CWnd* pParent = nullptr)
      : CPreEditDlg(mgr, true, rec.date, rec.begin, &rec, rec.classId, pParent) {}
};

class CPreAutoDlg : public CDialog {
 public:
  CPreAutoDlg(CPrecontractManager* mgr, ASSIGNWINDOW window, std::string ownerSeries, int classSize,
              CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  const std::string& Series() const { return m_series; }
  std::vector<ASSIGNROOM>& Rooms() { return m_rooms; }
  void OnAdd();

 protected:
  void WriteRows();
  void WriteStatus();
  void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
  void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
  int Remaining() const;
  // The room entry of a list row, by its item data (the rows may be sorted).
  ASSIGNROOM* RoomOfRow(int row);
  DECLARE_MESSAGE_MAP()

  CPrecontractManager* m_mgr;
  ASSIGNWINDOW m_window;
  std::string m_ownerSeries;
  std::string m_series;
  int m_classSize;
  std::vector<std::string> m_names;
  std::vector<ASSIGNROOM> m_rooms;
  std::unique_ptr<CKelListCtrl> m_kel;  // made in place of the template's control
  CListCtrl* m_list = nullptr;
};

// What the two course dialogs share: the four fields, checked on OK.
class CCourseEditDlg : public CDialog {
 public:
  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  CCourseEditDlg(UINT id, COURSEREC* rec, CWnd* pParent);

 private:
  COURSEREC* m_rec;
};

// Dialog 248 "新建课程".
class CCourseNew final : public CCourseEditDlg {
 public:
  explicit CCourseNew(COURSEREC* rec, CWnd* pParent = nullptr);
};

// Dialog 249 "修改课程".
class CCourseChg final : public CCourseEditDlg {
 public:
  explicit CCourseChg(COURSEREC* rec, CWnd* pParent = nullptr);
};

class CPCRoomPreDlg : public CDialog {
 public:
  CPCRoomPreDlg(CPrecontractManager* mgr, std::string series, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  PRETEMPORARY ReadInput();

 protected:
  void OnGroup();
  void OnFormatHelp();
  DECLARE_MESSAGE_MAP()

  CPrecontractManager* m_mgr;
  std::string m_series;
};

class CPCRoomPreChg : public CDialog {
 public:
  CPCRoomPreChg(std::int64_t currentEnd, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  std::int64_t NewEnd() const { return m_newEnd; }

 private:
  std::int64_t m_currentEnd;
  std::int64_t m_newEnd;
};

class CPreInfoDlg : public CDialog {
 public:
  CPreInfoDlg(const std::vector<RESERVATIONROW>* rows, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;

 private:
  const std::vector<RESERVATIONROW>* m_rows;
  CListCtrl* m_list = nullptr;  // made in place of the template's control
};

class CAddHolidayType : public CDialog {
 public:
  // record null: add; else change that record.
  CAddHolidayType(IHolidayStore* store, const HOLIDAYTYPE* record, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  HOLIDAYINPUT ReadInput();

 protected:
  void OnKind();
  DECLARE_MESSAGE_MAP()

  IHolidayStore* m_store;
  const HOLIDAYTYPE* m_record;
};

class CHolidayTypeSet : public CDialog {
 public:
  CHolidayTypeSet(IHolidayStore* store, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void Fill();
  CListCtrl& List() { return *m_list; }
  // The description of the selected row under the list.
  void ShowDescription();

 protected:
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnSelect(NMHDR* pNMHDR, LRESULT* pResult);
  int SelectedId();
  DECLARE_MESSAGE_MAP()

  IHolidayStore* m_store;
  std::vector<HOLIDAYTYPE> m_cache;
  CListCtrl* m_list = nullptr;  // made in place of the template's control
};
