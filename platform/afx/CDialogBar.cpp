#include "platform/afx/CDialogBar.h"

#include "platform/afx/AfxControlFactory.h"
#include "platform/afx/AfxQt.h"
#include "platform/afx/CDialog.h"

#include <QHBoxLayout>
#include <QToolBar>
#include <QWidget>

CDialogBar::CDialogBar() = default;
CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
  const DialogTemplate* tmpl = AfxFindDialogTemplate(nIDTemplate);
  if (!tmpl || !CreateBarWindow(pParentWnd, nStyle | WS_VISIBLE, nID))
    return FALSE;
  m_nIDTemplate = nIDTemplate;
  auto* bar = static_cast<QToolBar*>(GetWidget());
  auto* panel = new QWidget(bar);
  panel->setFont(QFont(AfxQ(tmpl->fontName), tmpl->fontSize));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(6);
  // Group boxes of a bar template would only frame their items: the items go in the row.
  std::vector<const DlgItem*> items;
  for (const DlgItem& it : tmpl->items) {
    if (it.kind == DlgKind::GroupBox) {
      for (const DlgItem& inner : it.items)
        items.push_back(&inner);
    } else {
      items.push_back(&it);
    }
  }
  for (const DlgItem* it : items) {
    if (it->kind == DlgKind::Spacer) {
      row->addSpacing(it->height);
      continue;
    }
    QWidget* w = AfxCreateControl(*it, panel, pParentWnd, nullptr, nullptr);
    // A static without a width takes the room that is left, as the bar's caption does.
    const bool stretch = it->kind == DlgKind::Static && it->width == 0 && it->id != IDC_STATIC;
    row->addWidget(w, stretch ? 1 : 0);
  }
  bar->addWidget(panel);
  return TRUE;
}
