/*
 * Gives names to the numbers under which this area's dialog templates are registered.
 * RegisterQueriesResources uses the names, while a dialog model may pass the bare number, so both
 * have to be changed together.
 */
#pragma once
// Resource ids of this area's own dialogs, menus and strings.

#include "platform/win/WinTypes.h"

inline constexpr UINT IDD_Q_GROUPALL = 253;
inline constexpr UINT IDD_Q_PERALL = 252;
inline constexpr UINT IDD_Q_CLASSPERALL = 294;
inline constexpr UINT IDD_Q_ADMINLOG = 319;
inline constexpr UINT IDD_Q_TMPFEE = 255;
inline constexpr UINT IDD_Q_PRINTREC = 1049;
inline constexpr UINT IDD_Q_FREEPRINT = 436;
inline constexpr UINT IDD_Q_REPORT = 421;
inline constexpr UINT IDD_Q_CLOSEDACCOUNT = 426;
// CQPerJSDlg passes this value as a literal to its base class.
inline constexpr UINT IDD_Q_PERJS = 1064;
inline constexpr UINT IDD_Q_DEPADMINALL = 264;
inline constexpr UINT IDD_Q_CLASSDETAIL = 145;
inline constexpr UINT IDD_Q_CLASSSUM = 148;
inline constexpr UINT IDD_Q_PCSTAT = 393;
inline constexpr UINT IDD_Q_CARDUSED = 397;
inline constexpr UINT IDD_Q_CARDSTAT = 398;
inline constexpr UINT IDD_Q_ICDETAIL = 1051;
inline constexpr UINT IDD_Q_ICSTAT = 1052;
inline constexpr UINT IDD_Q_CURFT = 1066;
inline constexpr UINT IDD_Q_PERFT = 1045;
inline constexpr UINT IDD_Q_FTSTAT = 1065;
inline constexpr UINT IDD_Q_FTDEP = 1060;
inline constexpr UINT IDD_Q_FTSUM = 1061;
inline constexpr UINT IDD_Q_DOORCARD = 1056;
// CQGetDepSum passes the same number as a literal, for the department statistics as well as for
// the grouped sums.
inline constexpr UINT IDD_Q_DEPSUM = 1046;
// Matches the literal in the constructor of CQueryJSByLogic.
inline constexpr UINT IDD_Q_JSBYLOGIC = 1053;
inline constexpr UINT IDD_Q_DEPNAME = 192;
inline constexpr UINT IDD_Q_DEPPERALL = 250;
inline constexpr UINT IDD_Q_DEPCLASSALL = 251;
inline constexpr UINT IDD_Q_USERSTAT = 392;
inline constexpr UINT IDD_Q_STDBALANCE = 323;
inline constexpr UINT IDD_Q_PREDETAIL = 254;
inline constexpr UINT IDD_Q_PRETEACHER = 396;
inline constexpr UINT IDD_Q_PRESTAT = 1044;

// Registers the area's dialog templates and strings (start-up).
void RegisterQueriesResources();
