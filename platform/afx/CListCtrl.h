#pragma once
// CListCtrl: a report list control, rows of texts under columns, each row with
// an image (of the small image list), item data, a check box (LVS_EX_CHECKBOXES)
// and its selection state. The rows live in a model of the control's own and
// are drawn on demand, so a list of 100,000 rows costs no widget per row; the
// operations are direct calls on that model, not messages.
//
// Notifications (first reflected to the control's object, ON_NOTIFY_REFLECT,
// then to the parent): NM_CLICK and NM_DBLCLK (NMITEMACTIVATE), NM_RCLICK then
// WM_CONTEXTMENU, LVN_COLUMNCLICK (NMLISTVIEW, iSubItem the column),
// NM_CUSTOMDRAW (NMLVCUSTOMDRAW) while rows are painted: the handler may set
// clrText / clrTextBk per row (CDDS_ITEMPREPAINT) and per cell
// (CDDS_ITEMPREPAINT | CDDS_SUBITEM) after asking for them at CDDS_PREPAINT.
//
// CListView is a view that is a list control (GetListCtrl).

#include "platform/afx/AfxNotify.h"
#include "platform/afx/CHeaderCtrl.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWnd.h"

#include <string>
#include <string_view>

class CImageList;
class CHeaderCtrl;
class AfxListWidget;

inline constexpr DWORD LVS_ICON = 0x0000;
inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SMALLICON = 0x0002;
inline constexpr DWORD LVS_LIST = 0x0003;
inline constexpr DWORD LVS_TYPEMASK = 0x0003;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_NOSORTHEADER = 0x8000;
inline constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
inline constexpr DWORD LVS_EX_SUBITEMIMAGES = 0x0002;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
inline constexpr DWORD LVS_EX_HEADERDRAGDROP = 0x0010;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;
inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) {
  return i << 12;
}
inline constexpr int LVNI_ALL = 0x0000;
inline constexpr int LVNI_FOCUSED = 0x0001;
inline constexpr int LVNI_SELECTED = 0x0002;
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVSIL_STATE = 2;
inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;
inline constexpr int LVIR_SELECTBOUNDS = 3;
inline constexpr UINT LVHT_NOWHERE = 0x0001;
inline constexpr UINT LVHT_ONITEMICON = 0x0002;
inline constexpr UINT LVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;

inline constexpr UINT LVCF_FMT = 0x0001;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr UINT LVCF_SUBITEM = 0x0008;
inline constexpr UINT LVCF_IMAGE = 0x0010;
inline constexpr UINT LVCF_ORDER = 0x0020;
inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;
inline constexpr int LVCFMT_JUSTIFYMASK = 0x0003;

inline constexpr UINT LVN_FIRST = static_cast<UINT>(-100);
inline constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
inline constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;
inline constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;

struct LVITEM {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  char* pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};
using LPLVITEM = LVITEM*;

struct LVCOLUMN {
  UINT mask;
  int fmt;
  int cx;
  char* pszText;  // UTF-8
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
};
using LPLVCOLUMN = LVCOLUMN*;

struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;

struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  int iSubItem;
};
using LPNMLVCUSTOMDRAW = NMLVCUSTOMDRAW*;

struct LVBKIMAGE {
  ULONG ulFlags;
  void* hbm;
  char* pszImage;
  UINT cchImageMax;
  int xOffsetPercent;
  int yOffsetPercent;
};
inline constexpr ULONG LVBKIF_SOURCE_NONE = 0x0000;
// pszImage names a picture file as "file://<path>"; it is drawn behind the rows.
inline constexpr ULONG LVBKIF_SOURCE_URL = 0x0002;

using PFNLVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

class CListCtrl : public CWnd {
 public:
  CListCtrl();
  ~CListCtrl() override;

  // A list control as a child window (LVS_REPORT is the only view).
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Puts a list control in the place of a dialog's placeholder item (DlgCustom
  // with the same id), which it replaces; the dialog's own control object is a
  // CListCtrl that DDX_Control or SubclassDlgItem can take over.
  static BOOL CreateInPlace(CWnd* pDialog, int nID, DWORD dwStyle = LVS_REPORT | LVS_SHOWSELALWAYS);

  // ---- columns ----
  int InsertColumn(int nCol, const LVCOLUMN* pColumn);
  int InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                   int nSubItem = -1);
  BOOL DeleteColumn(int nCol);
  // pszText (with cchTextMax) receives at most cchTextMax - 1 bytes.
  BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
  BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int cx);
  CHeaderCtrl* GetHeaderCtrl() const;

  // ---- rows ----
  // The new row's index (a row past the end is appended); -1 on failure.
  int InsertItem(int nItem, const char* lpszItem);
  int InsertItem(int nItem, const char* lpszItem, int nImage);
  int InsertItem(const LVITEM* pItem);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL SetItemText(int nItem, int nSubItem, const char* lpszText);
  BOOL SetItemText(int nItem, int nSubItem, std::string_view text);
  std::string GetItemText(int nItem, int nSubItem) const;
  int GetItemText(int nItem, int nSubItem, char* lpszText, int nLen) const;
  BOOL SetItem(const LVITEM* pItem);
  BOOL SetItem(int nItem, int nSubItem, UINT nMask, const char* lpszItem, int nImage, UINT nState, UINT nStateMask,
               LPARAM lParam);
  BOOL GetItem(LVITEM* pItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(int nItem) const;
  // LVIS_SELECTED, LVIS_FOCUSED and the state image (check box); nItem -1: every row.
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetItemState(int nItem, UINT nMask) const;
  BOOL SetCheck(int nItem, BOOL fCheck = TRUE);
  BOOL GetCheck(int nItem) const;

  // ---- selection ----
  UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  // The next row after nItem (-1: from the start) with the flags (LVNI_SELECTED, LVNI_FOCUSED).
  int GetNextItem(int nItem, int nFlags) const;
  int GetSelectionMark() const;

  // ---- geometry and hit tests (client co-ordinates, header included) ----
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  int HitTest(LVHITTESTINFO* pHitTestInfo) const;
  int SubItemHitTest(LVHITTESTINFO* pInfo) const;
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
  BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
  int GetTopIndex() const;
  int GetCountPerPage() const;

  // ---- looks ----
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  CImageList* GetImageList(int nImageList) const;
  DWORD SetExtendedStyle(DWORD dwNewStyle);
  DWORD GetExtendedStyle() const;
  BOOL SetBkImage(LVBKIMAGE* plvbkImage);
  BOOL SetTextColor(COLORREF cr);
  COLORREF GetTextColor() const;
  BOOL SetTextBkColor(COLORREF cr);
  COLORREF GetTextBkColor() const;
  BOOL SetBkColor(COLORREF cr);
  BOOL RedrawItems(int nFirst, int nLast);
  BOOL Update(int nItem) { return RedrawItems(nItem, nItem); }

  // Sorts the rows with a comparison of their item data, as LVM_SORTITEMS does;
  // the selection and the focus move with their rows.
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);

  // ---- owner drawing (LVS_OWNERDRAWFIXED) ----
  // Draws one row; rcItem spans every column and hDC is a CPainterDC. The base
  // draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // The rows' height (itemHeight, in pixels); the base keeps the font's.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  // Lays the rows out again, asking MeasureItem anew.
  void RemeasureItems();

 protected:
  friend class CListView;
  AfxListWidget* List() const;

 private:
  mutable HWND m_lastHwnd = nullptr;
  mutable AfxListWidget* m_lastList = nullptr;
};

class CListView : public CView {
 public:
  CListView();
  ~CListView() override;
  CListCtrl& GetListCtrl() { return m_list; }
  const CListCtrl& GetListCtrl() const { return m_list; }

 protected:
  // The window's styles (LVS_*) before the control is made.
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  QWidget* CreateViewWidget(QWidget* parent) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

 private:
  CListCtrl m_list;
};
