// The card desk's dialog templates.
#include "console/carddesk/res/CardDeskResource.h"

#include "platform/afx/Afx.h"

void RegisterCardDeskResources() {
  const DlgItem ok = DlgDefButton(IDOK, "确定").InButtons();
  const DlgItem cancel = DlgButton(IDCANCEL, "取消").InButtons();

  // OK is hidden: a swipe or Enter confirms.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_CARD_USER_DEP, "用户存退款", 220, 100,
                  {DlgStatic("请输入用户名：", IDC_DESK_LABEL), DlgEdit(IDC_DESK_NUMBER).Limit(31).SameRow(),
                   DlgStatic("", IDC_DESK_TEXT).Size(200, 36), DlgDefButton(IDOK, "确定").InButtons().Hidden(),
                   DlgButton(IDCANCEL, "关闭").InButtons()}));

  AfxRegisterDialogTemplate(DlgTemplate(IDD_CARD_USER_LOGIN, "账户开通/刷卡上机", 320, 250,
                                        {DlgStatic("证件类型:"),
                                         DlgCombo(IDC_CARD_KIND, CBS_DROPDOWN).Limit(31).SameRow(),
                                         DlgStatic("证件号:").SameRow(),
                                         DlgEdit(IDC_ID_NUMBER).Limit(19).SameRow(),
                                         DlgStatic("登录用户名:"),
                                         DlgEdit(IDC_LOGON_NAME).Limit(31).SameRow(),
                                         DlgStatic("刷卡号:").SameRow(),
                                         DlgEdit(IDC_CARD_NO).Limit(19).SameRow(),
                                         DlgStatic("性别:"),
                                         DlgCombo(IDC_SEX).SameRow(),
                                         DlgStatic("姓名:").SameRow(),
                                         DlgEdit(IDC_TRUE_NAME).Limit(31).SameRow(),
                                         DlgStatic("监护人姓名:"),
                                         DlgEdit(IDC_GUARDIAN).Limit(31).SameRow(),
                                         DlgStatic("出生日期:"),
                                         DlgEdit(IDC_YEAR, ES_NUMBER).Limit(4).SameRow(),
                                         DlgStatic("年").SameRow(),
                                         DlgEdit(IDC_MONTH, ES_NUMBER).Limit(2).SameRow(),
                                         DlgStatic("月").SameRow(),
                                         DlgEdit(IDC_DAY, ES_NUMBER).Limit(2).SameRow(),
                                         DlgStatic("日").SameRow(),
                                         DlgStatic("联系电话:"),
                                         DlgEdit(IDC_TELEPHONE).Limit(23).SameRow(),
                                         DlgStatic("发证机关:"),
                                         DlgEdit(IDC_AUTHORITY).Limit(31).SameRow(),
                                         DlgStatic("家庭住址:"),
                                         DlgEdit(IDC_ADDRESS).Limit(63).Size(220, 0).SameRow(),
                                         DlgStatic("指定机器:", IDC_MACHINE_LABEL),
                                         DlgEdit(IDC_MACHINE).Limit(31).SameRow(),
                                         DlgCustom(IDC_PHOTO, 90),
                                         DlgButton(IDC_PHOTO_BROWSE, "上传照片<<").InButtonsLeft(),
                                         ok,
                                         cancel}));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_IC_TRANSFER, "IC卡转帐", 200, 130,
                  {DlgStatic("等待用户刷卡", IDC_TRANSFER_STATUS).Size(180, 0), DlgStatic("卡号:"),
                   DlgEdit(IDC_DESK_NUMBER, ES_READONLY).Limit(18).SameRow(), DlgStatic("姓名:"),
                   DlgEdit(IDC_TRUE_NAME, ES_READONLY).Limit(31).SameRow(), DlgStatic("现额(元):"),
                   DlgEdit(IDC_CARD_AMOUNT, ES_READONLY).Limit(7).SameRow(), DlgStatic("转帐金额(元):"),
                   DlgEdit(IDC_TRANSFER_AMOUNT).Limit(7).SameRow(), ok, DlgButton(IDCANCEL, "关闭").InButtons()}));

  AfxRegisterDialogTemplate(DlgTemplate(IDD_CARD_SEL_ROOM, "选择查看机房", 170, 60,
                                        {DlgStatic("机房:"), DlgCombo(IDC_ROOM_COMBO).SameRow(), ok, cancel}));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_ADD_THIS_TIME, "上机续时", 170, 80,
                  {DlgStatic("姓名:"), DlgEdit(IDC_EXTEND_NAME, ES_READONLY).Limit(31).SameRow(),
                   DlgStatic("续时(分钟):"), DlgEdit(IDC_DESK_TEXT, ES_NUMBER).Limit(5).SameRow(), ok, cancel}));
}
