#include "platform/afx/CTreeCtrl.h"

#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxItemViews.h"
#include "platform/afx/AfxQt.h"
#include "platform/afx/AfxWindow.h"
#include "platform/afx/CImageList.h"
#include "platform/win/CodePage.h"

#include <QHeaderView>
#include <QSet>
#include <QTreeWidget>

#include <functional>

namespace {
constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelImageRole = Qt::UserRole + 2;
constexpr int kStateRole = Qt::UserRole + 3;
}  // namespace

// The widget of a tree control: a QTreeWidget that keeps the set of its live
// items, so that stale handles are refused.
class AfxTreeWidget : public QTreeWidget {
 public:
  explicit AfxTreeWidget(QWidget* parent, DWORD style) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(true);
    ApplyStyle(style);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* now, QTreeWidgetItem* before) { OnCurrentChanged(now, before); });
  }

  void ApplyStyle(DWORD style) {
    m_style = style;
    setRootIsDecorated((style & TVS_LINESATROOT) != 0);
    setItemsExpandable(true);
    setHorizontalScrollBarPolicy((style & TVS_NOHSCROLL) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  }

  HWND hwnd = nullptr;
  CImageList* imageList = nullptr;
  std::weak_ptr<void> imageToken;
  CImageList* Images() const { return imageToken.expired() ? nullptr : imageList; }
  QSet<QTreeWidgetItem*> live;
  int quiet = 0;  // >0: no selection notifications (deleting everything)

  QTreeWidgetItem* Item(HTREEITEM h) const {
    auto* it = reinterpret_cast<QTreeWidgetItem*>(h);
    return it && live.contains(it) ? it : nullptr;
  }
  static HTREEITEM Handle(QTreeWidgetItem* it) { return reinterpret_cast<HTREEITEM>(it); }

  void Forget(QTreeWidgetItem* it) {
    live.remove(it);
    for (int i = 0; i < it->childCount(); ++i)
      Forget(it->child(i));
  }

  void ApplyIcon(QTreeWidgetItem* it) {
    const int image = it->data(0, kImageRole).toInt();
    CImageList* images = Images();
    it->setIcon(0, images ? images->GetQIcon(image) : QIcon());
  }
  void ApplyIcons(QTreeWidgetItem* it) {
    ApplyIcon(it);
    for (int i = 0; i < it->childCount(); ++i)
      ApplyIcons(it->child(i));
  }

 protected:
  // The control keeps no caret until one is chosen: getting the focus selects nothing.
  void focusInEvent(QFocusEvent* e) override {
    const bool hadCurrent = currentItem() != nullptr;
    ++quiet;
    QTreeWidget::focusInEvent(e);
    if (!hadCurrent && currentItem())
      setCurrentItem(nullptr);
    --quiet;
  }

 private:
  void Fill(TVITEM& tv, QTreeWidgetItem* it) {
    tv = TVITEM{};
    tv.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    tv.hItem = Handle(it);
    if (!it)
      return;
    tv.lParam = static_cast<LPARAM>(it->data(0, kDataRole).toULongLong());
    tv.iImage = it->data(0, kImageRole).toInt();
    tv.iSelectedImage = it->data(0, kSelImageRole).toInt();
    tv.cChildren = it->childCount();
  }

  void OnCurrentChanged(QTreeWidgetItem* now, QTreeWidgetItem* before) {
    if (quiet > 0 || !hwnd)
      return;
    NMTREEVIEW nm{};
    nm.hdr.code = TVN_SELCHANGED;
    nm.action = TVC_UNKNOWN;
    Fill(nm.itemOld, before && live.contains(before) ? before : nullptr);
    Fill(nm.itemNew, now);
    AfxSendNotify(hwnd, &nm.hdr);
  }

  DWORD m_style = 0;
};

namespace {

int CompareText(const QString& a, const QString& b) {
  return GbkCompareNoCase(Utf8ToGbk(AfxS(a)), Utf8ToGbk(AfxS(b)));
}

}  // namespace

// ---- CTreeCtrl ----

CTreeCtrl::CTreeCtrl() = default;
CTreeCtrl::~CTreeCtrl() = default;

AfxTreeWidget* CTreeCtrl::Tree() const {
  return dynamic_cast<AfxTreeWidget*>(GetWidget());
}

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (GetSafeHwnd() || !pParentWnd || !pParentWnd->GetWidget() || !AfxIsGuiThread())
    return FALSE;
  auto* w = new AfxTreeWidget(pParentWnd->GetWidget(), dwStyle);
  AttachNewWidget(w, static_cast<int>(AfxKind::Window), static_cast<int>(nID), pParentWnd, dwStyle);
  w->hwnd = GetSafeHwnd();
  new AfxViewportInput(w, w->hwnd, false);
  w->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  w->setVisible((dwStyle & WS_VISIBLE) != 0);
  return TRUE;
}

HTREEITEM CTreeCtrl::InsertItem(const char* lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                    hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(const char* lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, const char* lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  AfxTreeWidget* t = Tree();
  if (!t)
    return nullptr;
  QTreeWidgetItem* parent = nullptr;
  if (hParent && hParent != TVI_ROOT) {
    parent = t->Item(hParent);
    if (!parent)
      return nullptr;
  }
  auto* item = new QTreeWidgetItem();
  item->setText(0, AfxQ(lpszItem ? lpszItem : ""));
  item->setData(0, kImageRole, (nMask & TVIF_IMAGE) ? nImage : 0);
  item->setData(0, kSelImageRole, (nMask & TVIF_SELECTEDIMAGE) ? nSelectedImage : 0);
  item->setData(0, kDataRole, static_cast<qulonglong>((nMask & TVIF_PARAM) ? lParam : 0));
  item->setData(0, kStateRole, (nMask & TVIF_STATE) ? (nState & nStateMask) : 0u);
  const int count = parent ? parent->childCount() : t->topLevelItemCount();
  int at = count;
  if (hInsertAfter == TVI_FIRST) {
    at = 0;
  } else if (hInsertAfter == TVI_SORT) {
    at = 0;
    while (at < count) {
      QTreeWidgetItem* other = parent ? parent->child(at) : t->topLevelItem(at);
      if (CompareText(other->text(0), item->text(0)) > 0)
        break;
      ++at;
    }
  } else if (hInsertAfter != TVI_LAST && hInsertAfter) {
    QTreeWidgetItem* after = t->Item(hInsertAfter);
    const int idx = after ? (parent ? parent->indexOfChild(after) : t->indexOfTopLevelItem(after)) : -1;
    if (idx >= 0)
      at = idx + 1;
  }
  t->live.insert(item);
  if (parent)
    parent->insertChild(at, item);
  else
    t->insertTopLevelItem(at, item);
  t->ApplyIcon(item);
  if ((nMask & TVIF_STATE) && (nState & nStateMask & TVIS_EXPANDED))
    item->setExpanded(true);
  return AfxTreeWidget::Handle(item);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
  AfxTreeWidget* t = Tree();
  if (!t)
    return FALSE;
  if (hItem == TVI_ROOT || hItem == nullptr)
    return DeleteAllItems();
  QTreeWidgetItem* it = t->Item(hItem);
  if (!it)
    return FALSE;
  t->Forget(it);
  delete it;
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
  AfxTreeWidget* t = Tree();
  if (!t)
    return FALSE;
  ++t->quiet;
  t->live.clear();
  t->clear();
  --t->quiet;
  return TRUE;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  if (!it)
    return FALSE;
  it->setData(0, kDataRole, static_cast<qulonglong>(dwData));
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  return it ? static_cast<DWORD_PTR>(it->data(0, kDataRole).toULongLong()) : 0;
}

std::string CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  return it ? AfxS(it->text(0)) : std::string();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, const char* lpszItem) {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  if (!it)
    return FALSE;
  it->setText(0, AfxQ(lpszItem ? lpszItem : ""));
  return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  if (!it)
    return FALSE;
  nImage = it->data(0, kImageRole).toInt();
  nSelectedImage = it->data(0, kSelImageRole).toInt();
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  if (!it)
    return FALSE;
  it->setData(0, kImageRole, nImage);
  it->setData(0, kSelImageRole, nSelectedImage);
  t->ApplyIcon(it);
  return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  if (!it)
    return 0;
  UINT s = it->data(0, kStateRole).toUInt() & ~(TVIS_EXPANDED | TVIS_SELECTED);
  if (it->isExpanded())
    s |= TVIS_EXPANDED;
  if (t->currentItem() == it)
    s |= TVIS_SELECTED;
  return s & nStateMask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  if (!it)
    return FALSE;
  if (nStateMask & TVIS_EXPANDED)
    it->setExpanded((nState & TVIS_EXPANDED) != 0);
  if ((nStateMask & TVIS_SELECTED) && (nState & TVIS_SELECTED))
    t->setCurrentItem(it);
  const UINT keep = it->data(0, kStateRole).toUInt() & ~nStateMask;
  it->setData(0, kStateRole, keep | (nState & nStateMask & ~(TVIS_EXPANDED | TVIS_SELECTED)));
  QFont f = it->font(0);
  f.setBold((it->data(0, kStateRole).toUInt() & TVIS_BOLD) != 0);
  it->setFont(0, f);
  return TRUE;
}

BOOL CTreeCtrl::GetItem(TVITEM* pItem) const {
  if (!pItem)
    return FALSE;
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(pItem->hItem) : nullptr;
  if (!it)
    return FALSE;
  if (pItem->mask & TVIF_TEXT) {
    if (pItem->pszText && pItem->cchTextMax > 0) {
      const std::string s = AfxS(it->text(0));
      const size_t n = std::min<size_t>(s.size(), static_cast<size_t>(pItem->cchTextMax - 1));
      std::copy_n(s.data(), n, pItem->pszText);
      pItem->pszText[n] = '\0';
    }
  }
  if (pItem->mask & TVIF_IMAGE)
    pItem->iImage = it->data(0, kImageRole).toInt();
  if (pItem->mask & TVIF_SELECTEDIMAGE)
    pItem->iSelectedImage = it->data(0, kSelImageRole).toInt();
  if (pItem->mask & TVIF_PARAM)
    pItem->lParam = static_cast<LPARAM>(it->data(0, kDataRole).toULongLong());
  if (pItem->mask & TVIF_STATE)
    pItem->state = GetItemState(pItem->hItem, pItem->stateMask ? pItem->stateMask : 0xFFFFFFFFu);
  pItem->cChildren = it->childCount();
  return TRUE;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
  AfxTreeWidget* t = Tree();
  return t && t->topLevelItemCount() > 0 ? AfxTreeWidget::Handle(t->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
  AfxTreeWidget* t = Tree();
  if (!t)
    return nullptr;
  if (hItem == TVI_ROOT || hItem == nullptr)
    return GetRootItem();
  QTreeWidgetItem* it = t->Item(hItem);
  return it && it->childCount() > 0 ? AfxTreeWidget::Handle(it->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  if (!it)
    return nullptr;
  QTreeWidgetItem* parent = it->parent();
  const int idx = parent ? parent->indexOfChild(it) : t->indexOfTopLevelItem(it);
  const int count = parent ? parent->childCount() : t->topLevelItemCount();
  if (idx < 0 || idx + 1 >= count)
    return nullptr;
  return AfxTreeWidget::Handle(parent ? parent->child(idx + 1) : t->topLevelItem(idx + 1));
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  if (!it)
    return nullptr;
  QTreeWidgetItem* parent = it->parent();
  const int idx = parent ? parent->indexOfChild(it) : t->indexOfTopLevelItem(it);
  if (idx <= 0)
    return nullptr;
  return AfxTreeWidget::Handle(parent ? parent->child(idx - 1) : t->topLevelItem(idx - 1));
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  return it && it->parent() ? AfxTreeWidget::Handle(it->parent()) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
  switch (nCode) {
    case TVGN_ROOT:
      return GetRootItem();
    case TVGN_NEXT:
      return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS:
      return GetPrevSiblingItem(hItem);
    case TVGN_PARENT:
      return GetParentItem(hItem);
    case TVGN_CHILD:
      return GetChildItem(hItem);
    case TVGN_CARET:
      return GetSelectedItem();
    default:
      return nullptr;
  }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  return it && it->childCount() > 0 ? TRUE : FALSE;
}

BOOL CTreeCtrl::IsValidItem(HTREEITEM hItem) const {
  AfxTreeWidget* t = Tree();
  return t && t->Item(hItem) ? TRUE : FALSE;
}

UINT CTreeCtrl::GetCount() const {
  AfxTreeWidget* t = Tree();
  return t ? static_cast<UINT>(t->live.size()) : 0;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->currentItem() : nullptr;
  return it && t->live.contains(it) ? AfxTreeWidget::Handle(it) : nullptr;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
  AfxTreeWidget* t = Tree();
  if (!t)
    return FALSE;
  if (!hItem) {
    t->setCurrentItem(nullptr);
    return TRUE;
  }
  QTreeWidgetItem* it = t->Item(hItem);
  if (!it)
    return FALSE;
  // The caret's parents open so that it can be seen, as the control does.
  for (QTreeWidgetItem* p = it->parent(); p; p = p->parent())
    p->setExpanded(true);
  t->setCurrentItem(it);
  return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  if (!it)
    return FALSE;
  switch (nCode & 0x3) {
    case TVE_EXPAND:
      it->setExpanded(true);
      break;
    case TVE_COLLAPSE:
      it->setExpanded(false);
      break;
    case TVE_TOGGLE:
      it->setExpanded(!it->isExpanded());
      break;
    default:
      return FALSE;
  }
  return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  if (!it)
    return FALSE;
  for (QTreeWidgetItem* p = it->parent(); p; p = p->parent())
    p->setExpanded(true);
  t->scrollToItem(it);
  return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  AfxTreeWidget* t = Tree();
  if (pFlags)
    *pFlags = TVHT_NOWHERE;
  if (!t)
    return nullptr;
  const QPoint vp = QPoint(pt.x, pt.y) - t->viewport()->pos();
  QTreeWidgetItem* it = t->itemAt(vp);
  if (!it)
    return nullptr;
  if (pFlags)
    *pFlags = TVHT_ONITEM;
  return AfxTreeWidget::Handle(it);
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL) const {
  AfxTreeWidget* t = Tree();
  QTreeWidgetItem* it = t ? t->Item(hItem) : nullptr;
  if (!it || !lpRect)
    return FALSE;
  QRect r = t->visualItemRect(it);
  if (!r.isValid())
    return FALSE;
  r.translate(t->viewport()->pos());
  *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) {
  AfxTreeWidget* t = Tree();
  if (!t)
    return FALSE;
  QTreeWidgetItem* it = (hItem == TVI_ROOT || !hItem) ? t->invisibleRootItem() : t->Item(hItem);
  if (!it)
    return FALSE;
  QList<QTreeWidgetItem*> kids = it->takeChildren();
  std::stable_sort(kids.begin(), kids.end(),
                   [](QTreeWidgetItem* a, QTreeWidgetItem* b) { return CompareText(a->text(0), b->text(0)) < 0; });
  it->addChildren(kids);
  return TRUE;
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  AfxTreeWidget* t = Tree();
  if (!t || nImageListType != static_cast<int>(TVSIL_NORMAL))
    return nullptr;
  CImageList* old = t->Images();
  t->imageList = pImageList;
  t->imageToken = pImageList ? pImageList->Token() : std::weak_ptr<void>();
  if (pImageList && pImageList->IsCreated()) {
    const CSize sz = pImageList->GetIconSize();
    t->setIconSize(QSize(sz.cx, sz.cy));
  }
  for (int i = 0; i < t->topLevelItemCount(); ++i)
    t->ApplyIcons(t->topLevelItem(i));
  return old;
}

CImageList* CTreeCtrl::GetImageList(UINT nImageList) const {
  AfxTreeWidget* t = Tree();
  return t && nImageList == TVSIL_NORMAL ? t->Images() : nullptr;
}

// ---- CTreeView ----

CTreeView::CTreeView() = default;

CTreeView::~CTreeView() {
  AfxDetachAlias(&m_tree);
}

BOOL CTreeView::PreCreateWindow(CREATESTRUCT&) {
  return TRUE;
}

QWidget* CTreeView::CreateViewWidget(QWidget* parent) {
  CREATESTRUCT cs{};
  cs.style = static_cast<LONG>(WS_CHILD | WS_VISIBLE);
  if (!PreCreateWindow(cs))
    return nullptr;
  return new AfxTreeWidget(parent, static_cast<DWORD>(cs.style));
}

int CTreeView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CView::OnCreate(lpCreateStruct) == -1)
    return -1;
  if (auto* t = dynamic_cast<AfxTreeWidget*>(GetWidget())) {
    t->hwnd = GetSafeHwnd();
    new AfxViewportInput(t, t->hwnd, false);
  }
  AfxAttachAlias(&m_tree, GetSafeHwnd());
  return 0;
}
