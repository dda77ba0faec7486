/*
 * Gives window code a shared vocabulary of geometry values, colour and message packing, and the
 * numeric constants that travel in styles and messages. The C-prefixed geometry classes add
 * behaviour to plain structs without adding data, so either form can be passed around. A control
 * event shows how the pieces meet: a control id and a notification code are packed by MAKEWPARAM
 * into a WM_COMMAND, and the receiver splits them again. Some constants are single bits to be
 * combined, while others are numbers inside a masked field or plain ordinals. Check which kind a
 * group is before testing it with the & operator.
 */
#pragma once
// The window side of the Win32 surface, which the UI layer owns: geometry, colours,
// icon handles, window and control styles, notification codes, message numbers and
// virtual-key codes. Kernel types and the basic messages come from platform/win.

#include "platform/win/Sync.h"
#include "platform/win/WinTypes.h"

#include <algorithm>

using TCHAR = char;
using LPTSTR = char*;
using LPCTSTR = const char*;

// ---- geometry ----
struct RECT {
  // The right and bottom edges lie just outside the area: {0, 0, 10, 10} covers the pixels 0 to 9
  // each way, so a width is simply right - left.
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
struct SIZE {
  LONG cx;
  LONG cy;
};
using LPPOINT = POINT*;

// Adds no fields to POINT, and the converting constructor is implicit, so the two mix freely in
// calls and assignments.
class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x0, int y0) : POINT{x0, y0} {}
  CPoint(POINT p) : POINT(p) {}
  bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
};

// Like CPoint, a SIZE with no extra data. Nothing forces the extents to be positive; CRect::Size
// can hand out negative ones.
class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int w, int h) : SIZE{w, h} {}
  CSize(SIZE s) : SIZE(s) {}
  bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
};

// Keeps the four edges exactly as given and doesn't reorder them, so left may exceed right. Code
// that may receive such a rectangle should ask IsRectEmpty before it uses the extents.
class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  // The size is turned into edges: origin (10, 20) with size (30, 40) gives right 40 and bottom
  // 60.
  CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

  // Negative when the edges are reversed: left 10 and right 4 give -6.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division drops the half pixel towards zero: edges 0 and 5 give 2, edges -5 and 0 give
  // -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  // One collapsed or reversed direction is enough: a rectangle 100 wide and 0 high is empty.
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  // Left and top count as inside, right and bottom as outside, so of two rectangles that share an
  // edge just one claims a point on it. An empty rectangle contains no point.
  bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
  // Moves both opposite edges, so the width grows by twice dx: (10, 10, 20, 20) inflated by (2, 3)
  // becomes (8, 7, 22, 23).
  void InflateRect(int dx, int dy) { left -= dx, right += dx, top -= dy, bottom += dy; }
  // Doesn't stop at zero: a width of 10 deflated by 6 on each side becomes -2, which IsRectEmpty
  // reports as empty.
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  // Compares edges, not areas, so two empty rectangles at different places are unequal.
  bool operator==(const CRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  // Hands out a pointer to this very object: a function that writes through it changes the CRect,
  // and the pointer is good only while the object lives.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
};

// ---- colours: 0x00BBGGRR ----
using COLORREF = DWORD;
// Each channel is cut to its low 8 bits rather than clamped, so 256 becomes 0 and -1 becomes 255.
// RGB(0x12, 0x34, 0x56) gives 0x00563412, with red in the lowest byte.
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// The three getters undo RGB: 0x00563412 yields 0x12 here, then 0x34 and 0x56 from the other two.
constexpr BYTE GetRValue(COLORREF c) {
  return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
  return static_cast<BYTE>((c >> 8) & 0xFF);
}
// The mask after the shift discards the top byte, so a value with bits set there still yields its
// plain blue channel.
constexpr BYTE GetBValue(COLORREF c) {
  return static_cast<BYTE>((c >> 16) & 0xFF);
}

// ---- handles owned by the UI layer ----
struct HICON__;
using HICON = HICON__*;
// A tag of its own makes HCURSOR a different pointer type from HICON, so the compiler rejects one
// where the other is expected.
struct HCURSOR__;
using HCURSOR = HCURSOR__*;

// Puts low in bits 0 to 15 and high in bits 16 to 31. The step through DWORD keeps a set top bit
// from spreading into the upper half where WPARAM is 64 bits wide.
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
  return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high)));
}
// Coordinates packed here lose their sign: -1 is stored as the word 0xFFFF, so a receiver has to
// read each half as a signed 16-bit value. The pair (-1, -1) arrives as 0xFFFFFFFF, not as an
// LPARAM of -1 where that type is 64 bits wide.
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
  return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(low, high)));
}

// ---- dialog results and message boxes ----
inline constexpr int IDOK = 1;
// These numbers serve both as button ids and as dialog results, so a control that has nothing to
// do with closing should not reuse them.
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDCLOSE = 8;
inline constexpr int IDHELP = 9;
// Shared by controls that nobody looks up. AfxWindow leaves this id out of its parent's child
// table, where several such controls would overwrite one another.
inline constexpr int IDC_STATIC = -1;

// The button set is a number in the low four bits, not a combination of flags: MB_YESNOCANCEL (3)
// has the bits of both MB_OKCANCEL and MB_ABORTRETRYIGNORE. Mask with MB_TYPEMASK, then compare.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
// Several icon names share one value, so a switch over the icon field can list only one name of
// each group.
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONSTOP = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
// Contains the bits of 0x10 and 0x20 together, so a bare bit test for either of those icons would
// match a warning too.
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_DEFBUTTON1 = 0x000;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr UINT MB_SETFOREGROUND = 0x10000;
inline constexpr UINT MB_TOPMOST = 0x40000;
// The masks split a combined value: MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124, which
// gives type 0x4, icon 0x20 and default button 0x100.
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_DEFMASK = 0xF00;

// ---- window styles ----
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
// Uses the top bit. In CREATESTRUCT, where style is a signed LONG, a popup's style therefore reads
// as negative.
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Two bits, WS_BORDER and WS_DLGFRAME. A window with only a border passes a nonzero test, so
// compare (style & WS_CAPTION) with WS_CAPTION itself.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
// Same bit as WS_GROUP, and WS_MAXIMIZEBOX is the same as WS_TABSTOP. Whether the window is a
// child control or a framed window decides which meaning applies.
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Adds up to 0x00CF0000. WS_OVERLAPPED contributes no bit, so it can't be detected with a mask.
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// The low style word is reused by each window class: 0x40 is DS_SETFONT on a dialog,
// ES_AUTOVSCROLL on an edit and BS_ICON on a button. Know the class before testing these bits.
inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_CENTER = 0x0800;

// ---- control styles ----
inline constexpr DWORD ES_LEFT = 0x0000;
// Left alignment is the absence of this bit and the next.
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD ES_NUMBER = 0x2000;

// Button kinds are numbers within BS_TYPEMASK. BS_AUTOCHECKBOX (3) includes the bit of
// BS_DEFPUSHBUTTON (1), so mask and compare instead of testing bits.
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_CHECKBOX = 0x2;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_RADIOBUTTON = 0x4;
inline constexpr DWORD BS_GROUPBOX = 0x7;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
inline constexpr DWORD BS_OWNERDRAW = 0xB;
inline constexpr DWORD BS_TYPEMASK = 0xF;
inline constexpr DWORD BS_ICON = 0x40;
inline constexpr DWORD BS_FLAT = 0x8000;
// There are three states, and the third is nonzero too: compare with BST_CHECKED rather than
// treating the value as a truth value.
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;
inline constexpr UINT BST_INDETERMINATE = 2;

inline constexpr DWORD SS_LEFT = 0x0;
inline constexpr DWORD SS_CENTER = 0x1;
inline constexpr DWORD SS_RIGHT = 0x2;
inline constexpr DWORD SS_ICON = 0x3;
inline constexpr DWORD SS_ETCHEDHORZ = 0x10;
inline constexpr DWORD SS_NOPREFIX = 0x80;
inline constexpr DWORD SS_NOTIFY = 0x100;
inline constexpr DWORD SS_CENTERIMAGE = 0x200;
inline constexpr DWORD SS_SUNKEN = 0x1000;

// The kind sits in the low two bits, and CBS_DROPDOWNLIST is the union of the other two, so
// compare the whole field.
inline constexpr DWORD CBS_SIMPLE = 0x1;
inline constexpr DWORD CBS_DROPDOWN = 0x2;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x3;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x40;
inline constexpr DWORD CBS_SORT = 0x100;

inline constexpr DWORD LBS_NOTIFY = 0x1;
inline constexpr DWORD LBS_SORT = 0x2;
inline constexpr DWORD LBS_MULTIPLESEL = 0x8;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x800;
inline constexpr DWORD LBS_NOSEL = 0x4000;

inline constexpr DWORD DTS_UPDOWN = 0x1;
inline constexpr DWORD DTS_SHOWNONE = 0x2;
inline constexpr DWORD DTS_SHORTDATEFORMAT = 0x0;
inline constexpr DWORD DTS_LONGDATEFORMAT = 0x4;
// Includes the bit of DTS_UPDOWN, so a test for the spin button also matches a time picker.
inline constexpr DWORD DTS_TIMEFORMAT = 0x9;

// ---- notification codes (high word of WM_COMMAND's wParam) ----
inline constexpr int BN_CLICKED = 0;
// Codes are unique only within one control class: 1 is CBN_SELCHANGE, LBN_SELCHANGE and
// STN_DBLCLK. A handler needs the control id as well to know what happened.
inline constexpr int BN_DOUBLECLICKED = 5;
inline constexpr int EN_SETFOCUS = 0x100;
inline constexpr int EN_KILLFOCUS = 0x200;
inline constexpr int EN_CHANGE = 0x300;
inline constexpr int EN_MAXTEXT = 0x501;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_DBLCLK = 2;
inline constexpr int CBN_SETFOCUS = 3;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_EDITUPDATE = 6;
inline constexpr int CBN_DROPDOWN = 7;
inline constexpr int CBN_CLOSEUP = 8;
inline constexpr int CBN_SELENDOK = 9;
inline constexpr int CBN_SELENDCANCEL = 10;
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;
inline constexpr int STN_CLICKED = 0;
inline constexpr int STN_DBLCLK = 1;

// Command routing codes of OnCmdMsg.
inline constexpr int CN_COMMAND = 0;
// Negative, so it stays apart from the notification codes above, whereas CN_COMMAND shares 0 with
// BN_CLICKED.
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// Header of a WM_NOTIFY.
struct NMHDR {
  // Notifications with more data begin with this header, so a handler reads code first and only
  // then casts to the larger struct.
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
using LPNMHDR = NMHDR*;

// ---- messages beyond those platform/win defines ----
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETTEXT = 0x000C;
// wParam is the buffer size including the terminator, lParam the buffer.
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
// AfxWindow::Destroy doesn't send this; it detaches the objects and calls PostNcDestroy directly.
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
// Takes the place of the second button-down of a double click. The right button has no counterpart
// here, and AfxWindow reports its double click as another WM_RBUTTONDOWN.
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;

inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_CLICK = 0x00F5;

inline constexpr UINT CB_GETEDITSEL = 0x0140;
inline constexpr UINT CB_LIMITTEXT = 0x0141;
inline constexpr UINT CB_SETEDITSEL = 0x0142;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_FINDSTRING = 0x014C;
inline constexpr UINT CB_SELECTSTRING = 0x014D;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
// Indexes start at 0, so 0 is a valid answer and a failed lookup has to be recognised by this
// value.
inline constexpr int CB_ERR = -1;

inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_INSERTSTRING = 0x0181;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETSEL = 0x0185;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETSEL = 0x0187;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_GETSELCOUNT = 0x0190;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
inline constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
inline constexpr int LB_ERR = -1;

// ---- ShowWindow, SetWindowPos ----
inline constexpr int SW_HIDE = 0;
// Ordinals, not flags: pass just one. SW_SHOWNORMAL and SW_NORMAL are the same value, as are
// SW_SHOWMAXIMIZED and SW_MAXIMIZE.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOWDEFAULT = 10;
// Real bits, and the SWP_NO ones switch a part of the call off: with none of them set it moves,
// resizes and restacks the window.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
// The one wParam that AfxWindow sends with WM_SIZE, whatever state the window is in.
inline constexpr UINT SIZE_RESTORED = 0;

// ---- virtual keys ----
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
// The Alt key.
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
// Page Up; VK_NEXT is Page Down.
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;
// Function keys are consecutive, so F5 is VK_F1 + 4.
inline constexpr int VK_F5 = 0x74;
inline constexpr int VK_F12 = 0x7B;

// Modifier state: the high bit (a negative result) while the key is down.
SHORT GetKeyState(int virtualKey);

// Mouse message flags.
inline constexpr UINT MK_LBUTTON = 0x0001;
// Combined into the wParam of mouse messages: a left press with Shift held gives 0x5.
inline constexpr UINT MK_RBUTTON = 0x0002;
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;

// ---- timers ----
using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT_PTR idEvent, DWORD time);
// SetTimer flag: the timer keeps firing while the GUI thread waits (see AfxGui.h).
inline constexpr UINT TIMER_DURING_WAITS = 0x1;

// ---- creation ----
struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  void* hMenu;
  HWND hwndParent;
  // Height comes before width and y before x, which matters when the struct is filled by position.
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Pane ids of frames and splitters.
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
// Inclusive: the range holds 256 ids.
inline constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;

// Standard command ids.
inline constexpr UINT ID_APP_ABOUT = 0xE140;  // 57664
// These ids fit the low word of wParam but exceed 0x7FFF, so read them back as unsigned.
inline constexpr UINT ID_APP_EXIT = 0xE141;
inline constexpr UINT ID_FILE_NEW = 0xE100;
inline constexpr UINT ID_FILE_PRINT = 0xE107;
inline constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;
