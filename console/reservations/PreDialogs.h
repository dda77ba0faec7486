#pragma once
// The reservation dialogs over their models: dialog 287 in its two uses
// (CPreNew creates a repeated reservation, CPreChg changes one, both over
// CPreEditDlg), the automatic machine assignment (CPreAutoDlg, dialog 301) and
// the course editors (CCourseNew 248, CCourseChg 249, over CCourseEditDlg).

#include "console/reservations/AddHolidayType.h"
#include "console/reservations/CourseEditDlg.h"
#include "console/reservations/HolidayTypeSet.h"
#include "console/reservations/PCRoomPreChg.h"
#include "console/reservations/PCRoomPreDlg.h"
#include "console/reservations/PreAutoDlg.h"
#include "console/reservations/PreEditDlg.h"
#include "console/reservations/PreInfoDlg.h"
