#pragma once
// Resource ids of the card desk's dialogs.

#include "platform/win/WinTypes.h"

inline constexpr UINT IDD_CARD_USER_DEP = 293;       // CCardUserDep "用户存退款"
inline constexpr UINT IDD_IC_TRANSFER = 406;         // CICTransferDlg "IC卡转帐"
inline constexpr UINT IDD_CARD_SEL_ROOM = 413;       // CCardSelRoomDlg "选择查看机房"
inline constexpr UINT IDD_CARD_USER_LOGIN = 432;     // CCardUserLogin "账户开通/刷卡上机"
inline constexpr UINT IDD_ADD_THIS_TIME = 1377;      // CDlgAddThisTime "上机续时"
inline constexpr UINT IDD_CUR_USER_FIND_DESK = 263;  // the users area's "查找当前登录用户"

// Controls.
inline constexpr int IDC_DESK_NUMBER = 1081;  // the number box (also the transfer's card number)
inline constexpr int IDC_DESK_LABEL = 1226;
inline constexpr int IDC_DESK_TEXT = 1227;  // the desk's description; the extension's minutes
inline constexpr int IDC_CARD_KIND = 1311;
inline constexpr int IDC_ID_NUMBER = 1211;
inline constexpr int IDC_LOGON_NAME = 1188;
inline constexpr int IDC_CARD_NO = 1190;
inline constexpr int IDC_SEX = 1312;
inline constexpr int IDC_TRUE_NAME = 1006;
inline constexpr int IDC_GUARDIAN = 1189;
inline constexpr int IDC_YEAR = 1213;
inline constexpr int IDC_MONTH = 1214;
inline constexpr int IDC_DAY = 1215;
inline constexpr int IDC_TELEPHONE = 1395;
inline constexpr int IDC_AUTHORITY = 1393;
inline constexpr int IDC_ADDRESS = 1394;
inline constexpr int IDC_MACHINE = 1396;
inline constexpr int IDC_MACHINE_LABEL = 1397;
inline constexpr int IDC_PHOTO = 1384;
inline constexpr int IDC_PHOTO_BROWSE = 1398;
inline constexpr int IDC_TRANSFER_STATUS = 1162;
inline constexpr int IDC_CARD_AMOUNT = 1082;
inline constexpr int IDC_TRANSFER_AMOUNT = 1023;
inline constexpr int IDC_ROOM_COMBO = 1025;
inline constexpr int IDC_EXTEND_NAME = 1157;
inline constexpr int IDC_FIND_LOGON = 1081;

void RegisterCardDeskResources();
