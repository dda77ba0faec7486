#pragma once
// Resource ids of this area's own dialogs, menus and strings.

#include "platform/win/WinTypes.h"

inline constexpr UINT IDD_ADMIN_GENERAL = 259;   // 常规 (an administrator's properties)
inline constexpr UINT IDD_ADMIN_RIGHTS = 289;    // 权限设置
inline constexpr UINT IDD_ADMIN_NEW = 210;       // 新建管理员
inline constexpr UINT IDD_ADMIN_PASSWORD = 353;  // 管理员确认
inline constexpr UINT IDD_ADMIN_SET_PASSWORD = 354;
inline constexpr UINT IDD_CARDTERM_NEW = 297;
inline constexpr UINT IDD_CARDTERM_ROOMS = 1057;
inline constexpr UINT IDD_SYS_OPTIONS = 201;
inline constexpr UINT IDD_CARD_OPTIONS = 295;
inline constexpr UINT IDD_READER_PORT = 361;
inline constexpr UINT IDD_SUPER_PASSWORD = 377;
inline constexpr UINT IDD_PERIOD_EDIT = 144;
inline constexpr UINT IDD_PERIOD_COUNT = 416;
inline constexpr UINT IDD_TERM_INIT = 375;
inline constexpr UINT IDD_DOOR_RULE = 1055;
// The general page's Apply button.
inline constexpr int IDC_ADMIN_APPLY = 0x3021;

// Registers the area's dialog templates and strings (start-up).
void RegisterAdminResources();
