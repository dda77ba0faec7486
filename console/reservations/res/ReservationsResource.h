#pragma once
// Resource ids of this area's own dialogs, menus and strings.

#include "platform/win/WinTypes.h"

inline constexpr UINT IDD_PRE_EDIT = 287;       // 新建或修改预约 (CPreNew, CPreChg)
inline constexpr UINT IDD_PRE_AUTO = 301;       // 自动分配机器
inline constexpr UINT IDD_PRE_TEMPORARY = 256;  // 临时预约
inline constexpr UINT IDD_PRE_END_TIME = 443;   // 修改预约结束时间
inline constexpr UINT IDD_PRE_INFO = 218;       // 机器预约信息
inline constexpr UINT IDD_HOLIDAY_SET = 370;    // 假日类别设置
inline constexpr UINT IDD_HOLIDAY_ADD = 371;    // 添加假日类型
inline constexpr UINT IDD_COURSE_NEW = 248;     // 新建课程
inline constexpr UINT IDD_COURSE_CHANGE = 249;  // 修改课程

// Registers the area's dialog templates and strings (start-up).
void RegisterReservationsResources();
