#include "console/queries/QueryFtDialogs.h"

#include "console/queries/QueryFormat.h"
#include "console/queries/QueryRows.h"
#include "platform/win/CodePage.h"

namespace {

constexpr UINT kTemplates[] = {1066, 1045, 1065, 1060, 1061};
const char* const kCaptions[] = {"个性化机时明细查询", "个性化机时明细查询", "个性化机时统计", "加减机时明细",
                                 "个性化机时合计"};

}  // namespace

CQueryFtModel::CQueryFtModel(QUERYCOND* cond, const QueryLookups& lookups, FtDialog which)
    : CQueryDialogModel(kTemplates[static_cast<int>(which)], kCaptions[static_cast<int>(which)], cond), m_which(which) {
  const bool grants = which == FtDialog::Grants || which == FtDialog::GrantSums;
  combos[grants ? IDC_Q_TIMEKIND : IDC_Q_KIND] =
      QueryComboWithFirst("机时类别：", which == FtDialog::GrantSums ? "" : "全部机时类别", 0, lookups.timeKinds);
  if (grants)
    combos[IDC_Q_ADMIN] = QueryAdminCombo(lookups);
  if (which == FtDialog::GrantSums) {
    QueryCombo mode;
    mode.label = "选择统计类别:";
    mode.items = {{"按机时类别统计", 1}, {"按管理员统计", 2}};
    mode.sel = 0;
    combos[IDC_Q_FTMODE] = mode;
  }
  if (which == FtDialog::Current)
    edits[IDC_Q_TEXT] = "";
  if (which == FtDialog::Grants)
    edits[IDC_Q_USER] = "";
  if (which != FtDialog::Current)
    PresetPeriod();
}

BOOL CQueryFtModel::OnOK() {
  const std::int32_t b = QueryYmdOf(times[IDC_Q_BEGIN]);
  const std::int32_t e = QueryYmdOf(times[IDC_Q_END]);
  switch (m_which) {
    case FtDialog::Current: {
      const QueryCombo& kind = combos[IDC_Q_KIND];
      CURFTCOND rec{};
      rec.kindId = kind.Selected() ? static_cast<std::int32_t>(kind.Selected()->data) : 0;
      CopyToGbkField(rec.logonName, edits[IDC_Q_TEXT]);
      SetRecord(rec);
      CopyToGbkField(m_cond->text1, edits[IDC_Q_TEXT]);
      CopyToGbkField(m_cond->text2, kind.Text());
      return TRUE;
    }
    case FtDialog::UseDetails:
    case FtDialog::UseStatistics: {
      if (!PeriodDaysOk("开始时间应小于结束时间!"))
        return FALSE;
      const QueryCombo& kind = combos[IDC_Q_KIND];
      const std::int32_t id = kind.Selected() ? static_cast<std::int32_t>(kind.Selected()->data) : 0;
      if (m_which == FtDialog::UseDetails)
        SetRecord(PERFTCOND{b, e, id, {}});
      else
        SetRecord(FTSTATCOND{b, e, id});
      StorePeriod();
      CopyToGbkField(m_cond->text1, kind.Text());
      return TRUE;
    }
    case FtDialog::Grants:
    case FtDialog::GrantSums: {
      if (!PeriodOk(kPeriodText))
        return FALSE;
      const QueryCombo& kind = combos[IDC_Q_TIMEKIND];
      const std::int32_t id = kind.Selected() ? static_cast<std::int32_t>(kind.Selected()->data) : 0;
      const std::string admin = combos[IDC_Q_ADMIN].Text();
      if (m_which == FtDialog::Grants) {
        FTDEPCOND rec{};
        rec.beginDate = b, rec.endDate = e, rec.kindId = id;
        CopyToGbkField(rec.logonName, edits[IDC_Q_USER]);
        CopyToGbkField(rec.adminName, admin);
        SetRecord(rec);
        CopyToGbkField(m_cond->text1, edits[IDC_Q_USER]);
        CopyToGbkField(m_cond->text2, admin);
        m_cond->selector = id;
      } else {
        FTSUMCOND rec{};
        rec.beginDate = b, rec.endDate = e, rec.kindId = id;
        rec.mode = combos[IDC_Q_FTMODE].sel == 1 ? 2 : 1;
        CopyToGbkField(rec.adminName, admin);
        SetRecord(rec);
        CopyToGbkField(m_cond->text1, rec.mode == 2 ? "按管理员统计" : "按机时类别统计");
        CopyToGbkField(m_cond->text2, (kind.Text() + " " + admin));
      }
      StorePeriod();
      return TRUE;
    }
  }
  return FALSE;
}
