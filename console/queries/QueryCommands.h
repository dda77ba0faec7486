#pragma once
// The query area's commands as rows of the console's command table: the
// queries of CQueryManager (35002-35065), the deposit statistics of
// CDepositQuery (35200-35211) and the save and print items of the result
// list's popup. Each row asks the right its manager asks (group 1028).

#include "console/core/CommandTable.h"
#include "platform/win/WinTypes.h"

#include <functional>

// Where the rows send a chosen command; an empty handler makes the row answer
// FALSE (the frame then says the function is not available).
struct QueryCommandHandlers {
  std::function<BOOL(UINT id)> query;    // CQueryManager::OnCommand
  std::function<BOOL(UINT id)> deposit;  // CDepositQuery::OnCommand
  // The result list's own items: ID_SAVE_RESULTS and ID_FILE_PRINT.
  std::function<BOOL(UINT id)> listOutput;
};

// Popups of context menu 207 that carry query commands.
inline constexpr int kRecordQueryPopup = 11;   // "记录查询"
inline constexpr int kDepositQueryPopup = 12;  // "存退款查询"
inline constexpr int kPreQueryPopup = 13;      // "预约查询"
inline constexpr int kTmpFeePopup = 14;        // "临时收费查询"
inline constexpr int kBalancePopup = 23;       // "余额查询"
inline constexpr int kManagerLogPopup = 27;    // "系统日志"
inline constexpr int kAttendancePopup = 29;    // "考勤查询"
inline constexpr int kLessonListPopup = 30;    // "查询考勤类别": rows of the class lesson statistics
inline constexpr int kMachineStatPopup = 39;   // "机器统计"
inline constexpr int kQueryOutputPopup = 40;   // "查询输出": rows of a query result
inline constexpr int kWebLogPopup = 45;        // "上网日志"
inline constexpr int kPrintFeePopup = 48;      // "打印查询"
inline constexpr int kIcPopup = 59;            // "一卡通对帐"
inline constexpr int kRoomSummaryPopup = 60;   // "查询考勤统计": rows of the room lesson summary
inline constexpr int kDoorQueryPopup = 65;     // "门禁记录查询"
inline constexpr int kFtQueryPopup = 71;       // "个性机时查询统计"
inline constexpr int kSiteQueryPopup = 91;     // "联机查询"

void AddQueryCommandRows(CCommandTable& table, const QueryCommandHandlers& handlers);
