#pragma once
// Resource ids of this area's dialogs.

#include "platform/win/WinTypes.h"

inline constexpr UINT IDD_URL_CLASS = 458;    // CDlgUrlClass "网址库"
inline constexpr UINT IDD_SW_CLASS = 1369;    // CDlgSWClass "软件库"
inline constexpr UINT IDD_URL = 1067;         // CDlgUrl "网址"
inline constexpr UINT IDD_SOFTWARE = 1370;    // CDlgSoftWare "软件"
inline constexpr UINT IDD_PROGRAM = 1371;     // CDlgProgram "程序"
inline constexpr UINT IDD_SW = 1372;          // CDlgSW "添加软件库成员"
inline constexpr UINT IDD_ADD_SW = 1374;      // CDlgAddSW "添加成员到指定库"
inline constexpr UINT IDD_SW_RUN = 1373;      // CDlgSWRun "当前运行程序"
inline constexpr UINT IDD_RC_CLASS = 1071;    // CDlgRCClass "新建栏目"
inline constexpr UINT IDD_RC = 1072;          // CDlgRC "新建资讯"
inline constexpr UINT IDD_SEND_MSG = 189;     // CSendMsgDlg "发送消息"
inline constexpr UINT IDD_GET_MSG = 190;      // CGetMsgDlg "来自用户的消息"
inline constexpr UINT IDD_REPLY_MSG = 225;    // CReplyMsg "回复消息"
inline constexpr UINT IDD_FORMAT_DISK = 429;  // CFormatDiskDlg "机器状态设置"

void RegisterControlResources();
