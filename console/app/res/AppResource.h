#pragma once
// Resource ids of the application's own resources: the logon, wait,
// mode and about dialogs, their icons, and the strings of the
// logon and the help pages.

#include "platform/win/WinTypes.h"

// Dialogs.
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDD_SYS_LOGON = 341;
inline constexpr UINT IDD_SYS_INFO = 342;
inline constexpr UINT IDD_MODE_SET = 364;
// The help-page viewer (the system's HTML dialog).
inline constexpr UINT IDD_HTML_HELP = 0x7801;

// Icons.
inline constexpr UINT IDI_LOGON_SERVER = 343;
inline constexpr UINT IDI_ABOUT = 128;

// Strings.
inline constexpr UINT IDS_INVALID_NAME = 40205;
inline constexpr UINT IDS_BAD_LOGON = 40230;
inline constexpr UINT IDS_HELP_HEAD = 40245;
inline constexpr UINT IDS_HELP_MIDDLE = 40246;
inline constexpr UINT IDS_HELP_TAIL = 40247;
inline constexpr UINT IDS_HELP_MACHINE_SERIES = 40248;
inline constexpr UINT IDS_HELP_STUDENT_SERIES = 40249;
inline constexpr UINT IDS_HELP_SYSTEM_OPTIONS = 40250;
inline constexpr UINT IDS_HELP_CARD_OPTIONS = 40251;
inline constexpr UINT IDS_HELP_MODE_NOTES = 40252;
inline constexpr UINT IDS_HELP_SYSTEM_MODES = 40253;

// Control ids of the logon dialog's server row that the design leaves unnamed
// (they are hidden and shown with the row).
inline constexpr int IDC_LOGON_NAME = 1001;
inline constexpr int IDC_LOGON_PASSWORD = 1002;
inline constexpr int IDC_LOGON_SERVER = 1000;
inline constexpr int IDC_LOGON_SERVER_BUTTON = 1092;
inline constexpr int IDC_LOGON_SERVER_LINE = 1093;
inline constexpr int IDC_LOGON_SERVER_LABEL = 1094;

// Registers the application's strings, dialog templates and icons (start-up).
void RegisterAppResources();
