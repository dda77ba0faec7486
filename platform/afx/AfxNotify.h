#pragma once
// Notifications of the common controls (WM_NOTIFY) and their reflection. A
// control first offers each notification to its own object, as MFC reflects a
// notification back to the control that sent it: a view that is a control
// (tree and list views) takes its control's notifications with
// ON_NOTIFY_REFLECT. What the object does not take goes to the control's
// parent as WM_NOTIFY (ON_NOTIFY(code, id, ...) there).

#include "platform/afx/CCmdTarget.h"

// The id under which reflected notifications are looked up in a message map.
inline constexpr UINT AFX_REFLECT_NOTIFY_ID = 0xFFFF0000u;
#define ON_NOTIFY_REFLECT(code, memberFxn) \
  afx_map::Notify<ThisClass>(code, AFX_REFLECT_NOTIFY_ID, AFX_REFLECT_NOTIFY_ID, memberFxn),

// Generic notification codes.
inline constexpr UINT NM_FIRST = 0u;
inline constexpr UINT NM_CLICK = NM_FIRST - 2;
inline constexpr UINT NM_DBLCLK = NM_FIRST - 3;
inline constexpr UINT NM_RETURN = NM_FIRST - 4;
inline constexpr UINT NM_RCLICK = NM_FIRST - 5;
inline constexpr UINT NM_RDBLCLK = NM_FIRST - 6;
inline constexpr UINT NM_SETFOCUS = NM_FIRST - 7;
inline constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;
inline constexpr UINT NM_CUSTOMDRAW = NM_FIRST - 12;

// Custom drawing (NM_CUSTOMDRAW).
struct HDC__;
using HDC = HDC__*;
inline constexpr DWORD CDDS_PREPAINT = 0x00000001;
inline constexpr DWORD CDDS_POSTPAINT = 0x00000002;
inline constexpr DWORD CDDS_ITEM = 0x00010000;
inline constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
inline constexpr DWORD CDDS_SUBITEM = 0x00020000;
inline constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
inline constexpr LRESULT CDRF_NEWFONT = 0x00000002;
inline constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;
inline constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x00000010;
inline constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x00000020;
inline constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x00000020;
inline constexpr UINT CDIS_SELECTED = 0x0001;
inline constexpr UINT CDIS_FOCUS = 0x0010;
// A colour that leaves the control's own colour.
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  DWORD_PTR dwItemSpec;  // the row
  UINT uItemState;       // CDIS_ bits
  LPARAM lItemlParam;    // the row's item data
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

// Sends a notification of a control (hdr->code set; hwndFrom and idFrom are
// filled in here): to the control's object as a reflected notification, else to
// its parent. The handler's result.
LRESULT AfxSendNotify(HWND hControl, NMHDR* pHdr);

// The pointer's position on the screen (the position of the last mouse message
// of a control, as GetMessagePos gives it).
BOOL GetCursorPos(LPPOINT lpPoint);
// Tests set where the pointer is; a point of (-32768, -32768) lets the real one go.
void AfxTestSetCursorPos(int x, int y);
