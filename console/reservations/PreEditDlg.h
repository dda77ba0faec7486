#pragma once
// Dialog 287: a repeated reservation, created (CPreNew) or changed (CPreChg).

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
