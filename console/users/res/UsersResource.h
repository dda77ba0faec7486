#pragma once
// Resource ids of this area's own dialogs, menus and strings.

#include "platform/win/WinTypes.h"

// Dialogs.
inline constexpr UINT IDD_FEE_MODIFY = 170;         // CFeeDlg "修改上机规则"
inline constexpr UINT IDD_BALANCE = 178;            // CBalanceDlg "存退款"
inline constexpr UINT IDD_FEE_ADD = 207;            // CFeeAddDlg "新建收费标准"
inline constexpr UINT IDD_FEE_COEF = 227;           // CFeeCoefDlg "收费系数设置"
inline constexpr UINT IDD_USER_FIND = 261;          // CUserFindDlg "查找用户"
inline constexpr UINT IDD_CLASS_FIND = 262;         // CClassFind "查找班级"
inline constexpr UINT IDD_CUR_USER_FIND = 263;      // CCurUserFind "查找当前登录用户"
inline constexpr UINT IDD_USER_SELECT = 313;        // CUserSelect "选择您要的用户"
inline constexpr UINT IDD_CONSUME_TYPE_SET = 365;   // CConsumeTypeSet "消费类别设置"
inline constexpr UINT IDD_CONSUME = 366;            // CConsumeDlg "其它消费"
inline constexpr UINT IDD_DISK_SPACE = 439;         // CDiskSpaceDlg "分配磁盘空间"
inline constexpr UINT IDD_USER_IDENT = 441;         // CUserIdentDlg "用户身份设置"
inline constexpr UINT IDD_FT_KIND = 1059;           // CFTKindDlg "新建机时类别"
inline constexpr UINT IDD_FREE_TIME = 1062;         // CFreeTimeDlg "加减个性化机时"
inline constexpr UINT IDD_ACC_FROM_FILE = 290;      // CAccFromFile "从文件导入帐户"
inline constexpr UINT IDD_EXPORT_LOGIC = 310;       // CExportLogicUser "从文件导入逻辑班"
inline constexpr UINT IDD_USER_ERR_INFO = 320;      // CUserErrInfo
inline constexpr UINT IDD_USER_JS_FROM_FILE = 431;  // CUserJSFromFile
inline constexpr UINT IDD_CARD_NO = 299;            // CUserCardNo "卡号设置"
inline constexpr UINT IDD_VIOLATIONS = 369;         // CUserViolateSetDlg "用户违纪记录"
inline constexpr UINT IDD_ACC_CHECK = 409;          // CUserAccCheck "与一卡通系统对帐"
inline constexpr UINT IDD_DESTROY_INFO = 425;       // CDestroyInfoDlg "销户信息"

inline constexpr UINT IDD_GROUP_CREATE = 274;  // CUserGroupCreate "新建班级组"
inline constexpr UINT IDD_CLASS_CREATE = 276;  // CUserClassCreate "新建班级"
inline constexpr UINT IDD_USER_PROP = 277;     // CUserProp "换卡"
inline constexpr UINT IDD_CLASS_PROP = 278;    // CUserClassProp "常规"
inline constexpr UINT IDD_GROUP_PROP = 279;    // CUserGroupProp "常规"

inline constexpr UINT IDD_USER_CREATE = 275;      // CUserCreate "新建用户" (series)
inline constexpr UINT IDD_USER_CREATE_ONE = 408;  // CUserCreateOne "新建用户"

inline constexpr UINT IDD_SET_PASSWORD = 166;     // CChangePwDlg "口令设置"
inline constexpr UINT IDD_SET_ENABLE = 176;       // CEnableDlg "禁用和解禁"
inline constexpr UINT IDD_SET_CATEGORY = 179;     // CKindDlg "用户类别设置"
inline constexpr UINT IDD_SET_CLASS = 181;        // CClassChgDlg "班级设置"
inline constexpr UINT IDD_SET_TIME = 219;         // CTimeDlg "加减机时/补助"
inline constexpr UINT IDD_SET_DISABLED_PC = 221;  // CDisablePC "禁用机器设置"
inline constexpr UINT IDD_SET_FEE = 280;          // CChgFeeID "收费类别设置"
inline constexpr UINT IDD_ADD_TO_OTHER = 284;     // CAddtoOtherClass "加入其他班"

// Controls (shared by several dialogs where they play the same role).
inline constexpr int IDC_TARGETS = 1014;     // "选择对象:" / the machines / the candidates
inline constexpr int IDC_RADIO_1 = 1022;     // 存款 / 增加; also the daily limit of CFeeDlg and CFeeAddDlg
inline constexpr int IDC_AMOUNT = 1023;      // 金额(元): / free minutes of CFeeAddDlg
inline constexpr int IDC_RADIO_2 = 1024;     // 退款 / 减少; also the per-use limit of CFeeDlg
inline constexpr int IDC_RADIO_3 = 1025;     // 罚款
inline constexpr int IDC_COMBO = 1191;       // category, kind, identity
inline constexpr int IDC_FIND_KEY = 1081;    // the key of the user find / the logon name
inline constexpr int IDC_CLASS_NAME = 1200;  // 班级名:
inline constexpr int IDC_SELECT_PROMPT = 1323;
inline constexpr int IDC_TEXT_1157 = 1157;  // name / description / quota
inline constexpr int IDC_CONSUME_TYPES = 1231, IDC_CONSUME_ADD = 1232, IDC_CONSUME_DELETE = 1233,
                     IDC_CONSUME_MODIFY = 1234;
inline constexpr int IDC_TEXT_1158 = 1158;
inline constexpr int IDC_COEF = 1075;
inline constexpr int IDC_VALIDITY = 1057;
inline constexpr int IDC_HOURS = 1069;
inline constexpr int IDC_MINUTES = 1070;
inline constexpr int IDC_SITE_NAME = 1399;
// The fee-class editor.
inline constexpr int IDC_FEE_RATE = 1016, IDC_FEE_UNIT = 1017, IDC_FEE_MIN_CHARGE = 1018, IDC_FEE_NET_RATE = 1019;
inline constexpr int IDC_FEE_OVERDRAFT = 1021;
inline constexpr int IDC_FEE_P1_SH = 1253, IDC_FEE_P1_SM = 1254, IDC_FEE_P1_EH = 1255, IDC_FEE_P1_EM = 1256;
inline constexpr int IDC_FEE_P2_SH = 1047, IDC_FEE_P2_SM = 1048, IDC_FEE_P2_EH = 1049, IDC_FEE_P2_EM = 1050;
inline constexpr int IDC_FEE_P1_RATE = 1158, IDC_FEE_P2_RATE = 1159;
// The machine-time kind editor.
inline constexpr int IDC_KIND_NUMBER = 1341, IDC_KIND_NAME = 1340, IDC_KIND_NOTE = 1343, IDC_KIND_DAYS = 1338;
inline constexpr int IDC_KIND_HOURS = 1339, IDC_KIND_MINUTES = 1342, IDC_KIND_ROOM = 1192;
// The import dialogs and the text list.
inline constexpr int IDC_IMPORT_LIST = 1014, IDC_IMPORT_PATH = 1076, IDC_IMPORT_BROWSE = 1077;
inline constexpr int IDC_SAMPLE_1 = 1230, IDC_SAMPLE_2 = 1231;
inline constexpr int IDC_PW_NUMBER = 1247, IDC_PW_CARD = 1248, IDC_PW_RANDOM = 1249, IDC_PW_FILE = 1251;
inline constexpr int IDC_FEE_CLASS = 1027, IDC_HOLIDAY_FEE = 1028, IDC_BY_CARD = 1211;
inline constexpr int IDC_ERR_TEXT = 1029, IDC_ERR_TITLE = 1032;
// The one-setting dialogs.
inline constexpr int IDC_SET_TIME = 1249, IDC_SET_SUBSIDY = 1320, IDC_SET_MONEY = 1072, IDC_SET_PASSWORD = 1028,
                     IDC_SET_CONFIRM = 1008, IDC_SET_FEE = 1027, IDC_SET_HOLIDAY_FEE = 1028, IDC_SET_GROUP = 1186,
                     IDC_SET_CLASS = 1187, IDC_SET_SERIES = 1055, IDC_SET_USERS = 1210, IDC_SET_SERIES_HELP = 1234;
// The user-creation dialogs.
inline constexpr int IDC_CREATE_NAME = 1188, IDC_CREATE_START = 1005, IDC_CREATE_DIGITS = 1029, IDC_CREATE_COUNT = 1021;
inline constexpr int IDC_CREATE_PASSWORD = 1028, IDC_CREATE_CONFIRM = 1192, IDC_CREATE_RANDOM = 1249;
inline constexpr int IDC_CREATE_TRUE_NAME = 1189, IDC_CREATE_GROUP = 1186, IDC_CREATE_CLASS = 1187;
inline constexpr int IDC_CREATE_IDENTITY = 1023, IDC_CREATE_CATEGORY = 1022, IDC_CREATE_FEE = 1027,
                     IDC_CREATE_HOLIDAY_FEE = 1030, IDC_CREATE_NOTE = 1048, IDC_CREATE_GO = 1190,
                     IDC_CREATE_CARD = 1211;
// The organisation editors and the change of card.
inline constexpr int IDC_CLASS_NOTE = 1003, IDC_CLASS_CREATE = 1190, IDC_CLASS_NAME_NEW = 1194, IDC_CLASS_GROUP = 1186,
                     IDC_CLASS_GROUP_NAME = 1195, IDC_NEW_LOGON = 1188;
// Violations, card number, reconciliation date, closing information.
inline constexpr int IDC_VIOLATION_USER = 1250, IDC_VIOLATION_LIST = 1253, IDC_VIOLATION_ADD = 1232,
                     IDC_VIOLATION_DELETE = 1233;
inline constexpr int IDC_CARD_NUMBER = 1211, IDC_CARD_TRUE_NAME = 1189;
inline constexpr int IDC_CHECK_YEAR = 1037, IDC_CHECK_MONTH = 1038, IDC_CHECK_DAY = 1039;
inline constexpr int IDC_DESTROY_LIST = 1291;

// Registers the area's dialog templates and strings (start-up).
void RegisterUsersResources();
