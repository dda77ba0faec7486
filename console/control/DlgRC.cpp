#include "console/control/DlgRC.h"

#include "console/control/ClientMsgManager.h"
#include "console/control/ControlDialogHelpers.h"
#include "console/control/ControlDialogs.h"
#include "console/control/FormatDisk.h"
#include "console/control/res/ControlResource.h"
#include "console/core/FrameHost.h"
#include "console/framework/ListSort.h"
#include "platform/win/CodePage.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

using namespace control_dialogs;

BEGIN_MESSAGE_MAP(CDlgRC, CDialog)
ON_CBN_SELCHANGE(1194, &CDlgRC::OnPositionChange)
END_MESSAGE_MAP()

CDlgRC::CDlgRC(CKelStruct<KELRCNAVI>* pItem, BOOL bCreate, LONG column, CNewsManager* pNews, std::string admin,
               CWnd* pParent)
    : CDialog(IDD_RC, pParent),
      m_pItem(pItem),
      m_bCreate(bCreate),
      m_column(column),
      m_type(pNews->GetColumnType(column)),
      m_pNews(pNews),
      m_admin(std::move(admin)) {}

BOOL CDlgRC::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_type == kColumnLinks) {
    Info("该栏目下不需要新建资源");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  const auto& it = *m_pItem;
  if (!m_bCreate)
    SetWindowText("修改资讯信息");
  SetDlgItemText(1405, m_type == 1 ? "图书名:" : m_type == 2 ? "期刊名:" : m_type == 4 ? "视频名:" : "资讯名称:");
  SetDlgItemText(1406, m_type == 2 ? "期刊号:" : "作者:");
  m_texts.Show(this, 1351, it[newsf::kItemName]);
  m_texts.Show(this, 1352, it[newsf::kItemLink]);
  m_texts.Show(this, 1353, it[newsf::kItemCover]);
  FillCombo(this, 1193, CCtrlLibManager::FillAgeCombo(m_bCreate ? 99 : it[newsf::kItemAge].Value()));
  FillCombo(this, 1194, Entries(CNewsManager::PositionNames(m_type), m_bCreate ? 1 : it[newsf::kItemPosition].Value()));
  FillSecond(m_type == 4 && !m_bCreate ? std::atoi(it[newsf::kItemAuthor].TextOrEmpty()) : 1);
  if (m_type != 4)
    m_texts.Show(this, 1354, it[newsf::kItemAuthor]);
  m_texts.Show(this, 1355, it[newsf::kItemPublisher]);
  SetDate(this, 1404, m_bCreate ? Today() : it[newsf::kItemDate].Value());
  m_texts.Show(this, 1358, it[newsf::kItemIntro]);
  m_texts.Show(this, 1003, it[newsf::kItemNote]);
  FillCombo(this, 1191, CNewsManager::FillReviewCombo(m_bCreate ? 2 : it[newsf::kItemReview].Value()));
  Enable(this, 1353, m_type != 8);
  Enable(this, 1354, m_type != 4);
  Enable(this, 1355, m_type != 4 && m_type != 8);
  return TRUE;
}

void CDlgRC::FillSecond(int selectData) {
  const bool videos = m_type == 4 && ComboData(this, 1194) != 1;
  FillCombo(this, 1195, Entries(CNewsManager::SecondCategories(videos ? 4 : 0), videos ? selectData : 0));
  Enable(this, 1195, videos);
}

void CDlgRC::OnPositionChange() {
  FillSecond(1);
}

void CDlgRC::OnOK() {
  ItemInput in;
  in.name = m_texts.Take(this, 1351);
  in.link = m_texts.Take(this, 1352);
  in.cover = m_texts.Take(this, 1353);
  in.age = static_cast<int>(ComboData(this, 1193));
  in.position = static_cast<int>(ComboData(this, 1194));
  in.second = static_cast<int>(ComboData(this, 1195));
  in.author = m_texts.Take(this, 1354);
  in.publisher = m_texts.Take(this, 1355);
  in.date = GetDate(this, 1404);
  in.intro = m_texts.Take(this, 1358);
  in.note = m_texts.Take(this, 1003);
  in.review = static_cast<int>(ComboData(this, 1191));
  std::string why;
  const bool applied = ApplyItemInput(*m_pItem, m_type, m_column, in, m_admin, &why);
  if (!StoredForNext(
          this, applied, why, m_bCreate, "创建资讯信息失败！",
          [&](std::string* m) { return m_pNews->SetItem(*m_pItem, m); }, m_onStored))
    return;
  *m_pItem = CKelStruct<KELRCNAVI>();
  for (int id : {1351, 1352, 1353, 1003})
    SetDlgItemText(id, "");
  FillCombo(this, 1193, CCtrlLibManager::FillAgeCombo(99));
  FillCombo(this, 1191, CNewsManager::FillReviewCombo(2));
  FocusOn(this, 1351);
}
