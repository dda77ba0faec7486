// This area's dialog templates and strings.
#include "console/users/res/UsersResource.h"

#include "platform/afx/Afx.h"

// Builds each template as a list of items and registers it under its dialog id. Items marked
// SameRow continue the row of the item before them, so a label and its edit have to stay
// neighbours in the list. Control numbers are reused between dialogs and need to be unique only
// within one.
void RegisterUsersResources() {
  // Shared by the templates whose buttons read "确定" and "取消". Dialogs that save or merely close
  // build their own pair with other captions.
  const DlgItem ok = DlgDefButton(IDOK, "确定").InButtons();
  const DlgItem cancel = DlgButton(IDCANCEL, "取消").InButtons();

  // The radio ids are not consecutive: the amount edit has 1023, between 1022 and 1024. A radio
  // range from 1022 to 1025 would therefore take in the edit. The amount has no ES_NUMBER because
  // a decimal point must be possible; seven characters hold 9999.99.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_BALANCE, "存退款", 200, 150,
      {DlgStatic("选择对象:"), DlgListBox(IDC_TARGETS, LBS_NOSEL).Size(180, 60), DlgRadio(IDC_RADIO_1, "存款"),
       DlgRadio(IDC_RADIO_2, "退款").SameRow(), DlgRadio(IDC_RADIO_3, "罚款").SameRow(), DlgStatic("金额(元):"),
       DlgEdit(IDC_AMOUNT).Limit(7).SameRow(), ok, cancel}));

  // The number edits take digits only, so a minus sign cannot be typed and the direction comes
  // from the two radio buttons. Here the radios mean add and subtract, not deposit and refund as
  // in IDD_BALANCE.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_FREE_TIME, "加减个性化机时", 210, 170,
      {DlgStatic("选择对象:"), DlgListBox(IDC_TARGETS, LBS_NOSEL).Size(190, 50), DlgStatic("类别:"),
       DlgCombo(IDC_COMBO).SameRow(), DlgRadio(IDC_RADIO_1, "增加"), DlgRadio(IDC_RADIO_2, "减少").SameRow(),
       DlgStatic("有效期:"), DlgEdit(IDC_VALIDITY, ES_NUMBER).SameRow(), DlgStatic("天").SameRow(),
       DlgStatic("机时数:"), DlgEdit(IDC_HOURS, ES_NUMBER).SameRow(), DlgStatic("小时").SameRow(),
       DlgEdit(IDC_MINUTES, ES_NUMBER).SameRow(), DlgStatic("分钟").SameRow(), ok, cancel}));

  // Target list and amount have the ids and the limit of IDD_BALANCE, but there is no direction to
  // choose, only a category.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_CONSUME, "其它消费", 200, 140,
      {DlgStatic("选择对象:"), DlgListBox(IDC_TARGETS, LBS_NOSEL).Size(180, 60), DlgStatic("消费类别:"),
       DlgCombo(IDC_COMBO).SameRow(), DlgStatic("金额(元):"), DlgEdit(IDC_AMOUNT).Limit(7).SameRow(), ok, cancel}));

  // This list box lacks LBS_NOSEL, unlike the target lists, so that an entry can be picked for
  // "修改" or "删除". There is no IDOK: the work is done by the three buttons, and IDCANCEL only
  // closes.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_CONSUME_TYPE_SET, "消费类别设置", 200, 150,
      {DlgStatic("类别名称:"), DlgEdit(IDC_TEXT_1157).SameRow(), DlgListBox(IDC_CONSUME_TYPES).Size(180, 90),
       DlgButton(IDC_CONSUME_ADD, "添加").InButtons(), DlgButton(IDC_CONSUME_MODIFY, "修改").InButtons(),
       DlgButton(IDC_CONSUME_DELETE, "删除").InButtons(), DlgButton(IDCANCEL, "关闭").InButtons()}));

  // IDC_TEXT_1157 is the read-only description here, while in the next template the same id is the
  // edit for the quota.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_USER_IDENT, "用户身份设置", 190, 110,
                                        {DlgEdit(IDC_TEXT_1157, ES_READONLY | ES_MULTILINE).Size(170, 40),
                                         DlgStatic("身份："), DlgCombo(IDC_COMBO).SameRow(), ok, cancel}));

  // The description sits on IDC_TEXT_1158 because IDC_TEXT_1157 takes the quota. The quota is
  // entered in whole megabytes; the template does not itself hold it to the 0 to 100000 of
  // DISKQUOTABODY.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_DISK_SPACE, "分配磁盘空间", 200, 120,
                  {DlgEdit(IDC_TEXT_1158, ES_READONLY | ES_MULTILINE).Size(180, 36), DlgStatic("请选择用户身份："),
                   DlgCombo(IDC_COMBO).SameRow(), DlgStatic("分配空间大小："),
                   DlgEdit(IDC_TEXT_1157, ES_NUMBER).SameRow(), DlgStatic("MB").SameRow(), ok, cancel}));

  // The 31 corresponds to the 32-byte name fields of the records less their NUL.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_USER_FIND, "查找用户", 190, 80,
                                        {DlgStatic("选择类别:"), DlgCombo(IDC_COMBO).SameRow(), DlgStatic("关键字:"),
                                         DlgEdit(IDC_FIND_KEY).Limit(31).SameRow(), ok, cancel}));

  // IDC_TARGETS is a custom control here, not a list box, so list-box messages do not apply to it.
  // The prompt has an id of its own, which lets the dialog address it.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_USER_SELECT, "选择您要的用户", 360, 160,
      {DlgStatic("请从下面列表中选择一个用户：", IDC_SELECT_PROMPT), DlgCustom(IDC_TARGETS, 110), ok, cancel}));

  // The limit equals that of the name in IDD_CLASS_CREATE, so a class name of full length can be
  // searched for.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_CLASS_FIND, "查找班级", 170, 60,
                  {DlgStatic("班级名:"), DlgEdit(IDC_CLASS_NAME).Limit(31).SameRow(), ok, cancel}));

  // Uses the key id and limit of IDD_USER_FIND, but offers no choice of what the key means.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_CUR_USER_FIND, "查找当前登录用户", 170, 60,
                                        {DlgStatic("用户名:"), DlgEdit(IDC_FIND_KEY).Limit(31).SameRow(), ok, cancel}));

  // Some ids have another role here than their names say: IDC_RADIO_1 is the edit of the daily
  // limit in yuan and IDC_AMOUNT that of the free minutes. Rates and money lack ES_NUMBER so that
  // a decimal point can be typed. The limit of ten admits 9999999.99 but also 9999999999, which
  // ParseMoneyText refuses for its ten digits, so the limit does not replace parsing. Each period
  // is split into hour and minute edits.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_FEE_ADD, "新建收费标准", 260, 230,
      {DlgStatic("收费类别名:"),
       DlgEdit(IDC_TEXT_1157).Limit(31).SameRow(),
       DlgStatic("最小收费时间(分钟):"),
       DlgEdit(IDC_FEE_MIN_CHARGE, ES_NUMBER).SameRow(),
       DlgStatic("收费单位(分钟):"),
       DlgEdit(IDC_FEE_UNIT, ES_NUMBER).SameRow(),
       DlgStatic("上机收费标准(元/小时):"),
       DlgEdit(IDC_FEE_RATE).Limit(6).SameRow(),
       DlgStatic("上网收费标准(元/小时):"),
       DlgEdit(IDC_FEE_NET_RATE).Limit(6).SameRow().Disabled(),
       DlgGroupBox("多费率时间段", {DlgStatic("时段1:"),          DlgEdit(IDC_FEE_P1_SH, ES_NUMBER).SameRow(),
                                    DlgStatic(":").SameRow(),     DlgEdit(IDC_FEE_P1_SM, ES_NUMBER).SameRow(),
                                    DlgStatic("至").SameRow(),    DlgEdit(IDC_FEE_P1_EH, ES_NUMBER).SameRow(),
                                    DlgStatic(":").SameRow(),     DlgEdit(IDC_FEE_P1_EM, ES_NUMBER).SameRow(),
                                    DlgStatic("费率:").SameRow(), DlgEdit(IDC_FEE_P1_RATE).Limit(6).SameRow(),
                                    DlgStatic("时段2:"),          DlgEdit(IDC_FEE_P2_SH, ES_NUMBER).SameRow(),
                                    DlgStatic(":").SameRow(),     DlgEdit(IDC_FEE_P2_SM, ES_NUMBER).SameRow(),
                                    DlgStatic("至").SameRow(),    DlgEdit(IDC_FEE_P2_EH, ES_NUMBER).SameRow(),
                                    DlgStatic(":").SameRow(),     DlgEdit(IDC_FEE_P2_EM, ES_NUMBER).SameRow(),
                                    DlgStatic("费率:").SameRow(), DlgEdit(IDC_FEE_P2_RATE).Limit(6).SameRow()}),
       DlgStatic("日消费限额(元):"),
       DlgEdit(IDC_RADIO_1).Limit(10).SameRow(),
       DlgStatic("免费时间(分钟):"),
       DlgEdit(IDC_AMOUNT, ES_NUMBER).SameRow(),
       DlgStatic("透支额(元):"),
       DlgEdit(IDC_FEE_OVERDRAFT).Limit(10).SameRow(),
       DlgStatic("身份:"),
       DlgCombo(IDC_COMBO).SameRow(),
       DlgDefButton(IDOK, "确定").InButtons(),
       DlgButton(IDCANCEL, "关闭").InButtons()}));

  // IDC_RADIO_1 is in minutes here but in yuan in IDD_FEE_ADD: an entry of 90 means an hour and a
  // half in this dialog and 90 yuan in that one. Both limits are therefore digits only. The rule
  // name is read-only, and the site name starts empty under its own id.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_FEE_MODIFY, "修改上机规则", 200, 130,
      {DlgStatic("规则名称:"), DlgEdit(IDC_TEXT_1157, ES_READONLY).SameRow(), DlgStatic("所属站点："),
       DlgStatic("", IDC_SITE_NAME).SameRow(), DlgStatic("每日上机限时(分钟):"),
       DlgEdit(IDC_RADIO_1, ES_NUMBER).SameRow(), DlgStatic("每次上机限时(分钟):"),
       DlgEdit(IDC_RADIO_2, ES_NUMBER).SameRow(), DlgStatic("身份:"), DlgCombo(IDC_COMBO).SameRow(), ok, cancel}));

  // Six characters is also the longest text ParseCoefficientText accepts, for instance "1000.5".
  // ES_NUMBER is absent because it would shut out the decimal point.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_FEE_COEF, "收费系数设置", 190, 130,
                                        {DlgListBox(IDC_TARGETS, LBS_NOSEL).Size(170, 60), DlgStatic("收费系数:"),
                                         DlgEdit(IDC_COEF).Limit(6).SameRow(), ok, cancel}));

  // Name and note stop at 31, in line with the 32-byte fields of TIMEKIND. The default time has
  // two edits though the record has one count of minutes: 1 hour and 30 minutes stand for 90.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_FT_KIND, "新建机时类别", 200, 150,
      {DlgStatic("编号:"), DlgEdit(IDC_KIND_NUMBER, ES_NUMBER).SameRow(), DlgStatic("名称:"),
       DlgEdit(IDC_KIND_NAME).Limit(31).SameRow(), DlgStatic("说明:"), DlgEdit(IDC_KIND_NOTE).Limit(31).SameRow(),
       DlgStatic("机房类别:"), DlgCombo(IDC_KIND_ROOM).SameRow(), DlgStatic("缺省有效期:"),
       DlgEdit(IDC_KIND_DAYS, ES_NUMBER).SameRow(), DlgStatic("天").SameRow(), DlgStatic("缺省机时数:"),
       DlgEdit(IDC_KIND_HOURS, ES_NUMBER).SameRow(), DlgStatic("小时").SameRow(),
       DlgEdit(IDC_KIND_MINUTES, ES_NUMBER).SameRow(), DlgStatic("分钟").SameRow(), ok,
       DlgButton(IDCANCEL, "关闭").InButtons()}));

  // Caption and title are empty, so whoever opens the dialog has to supply them. IDOK reads "保存"
  // here: confirming means saving the text, and IDCANCEL leaves without it.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_USER_ERR_INFO, "", 300, 200,
                  {DlgStatic("", IDC_ERR_TITLE), DlgEdit(IDC_ERR_TEXT, ES_MULTILINE | ES_READONLY).Size(290, 160),
                   DlgDefButton(IDOK, "保存").InButtons(), DlgButton(IDCANCEL, "关闭").InButtons()}));

  // This button and the path edit below go into all three import templates. The path is marked
  // SameRow, so it must directly follow the button in each list.
  const DlgItem browse = DlgButton(IDC_IMPORT_BROWSE, "浏览...");
  // Disabled, so the path is chosen with the browse button and not typed.
  const DlgItem path = DlgEdit(IDC_IMPORT_PATH).Limit(255).Disabled().SameRow().Size(230, 12);
  // The password choices do not stand in the order of their ids: the row shows 1247, 1249, 1251,
  // 1248, and 1250 is not among them. Code must therefore go by the id, never by position or by
  // counting up from the first.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_ACC_FROM_FILE, "从文件导入帐户", 420, 260,
      {DlgStatic(
           "    本系统支持从文件导入帐户，帐户文件格式为【逗号分隔值文件】。文件中每行记录的字段按照下面的列表头排列。"
           "其中【班级组】，【班级】，【学号】为必填字段，不能为空。其余字段允许为空。注意，"
           "【如果密码为空，可选择以下之一种作为密码】。")
           .Size(400, 30),
       browse, path, DlgCustom(IDC_IMPORT_LIST, 120), DlgButton(IDC_SAMPLE_1, "帐户文件举例1"),
       DlgButton(IDC_SAMPLE_2, "帐户文件举例2").SameRow(), DlgRadio(IDC_PW_NUMBER, "用学号作密码"),
       DlgRadio(IDC_PW_RANDOM, "生成随机密码").SameRow(), DlgRadio(IDC_PW_FILE, "采用文件中的密码").SameRow(),
       DlgRadio(IDC_PW_CARD, "用卡号作密码").SameRow(), DlgStatic("收费类别:"), DlgCombo(IDC_FEE_CLASS).SameRow(),
       DlgStatic("假日收费类别:").SameRow(), DlgCombo(IDC_HOLIDAY_FEE).SameRow(), ok, cancel}));

  // The caption is empty because it depends on the kind of value; ValueImportModeOf holds one for
  // each mode. The check box stands for the choice that RunValueImport takes as byCard, whether
  // the key is a card number or a logon name.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_USER_JS_FROM_FILE, "", 360, 220,
                  {browse, path, DlgCustom(IDC_IMPORT_LIST, 130), DlgCheck(IDC_BY_CARD, "使用卡号导入"), ok, cancel}));

  // Has no password or fee controls, since the accounts must exist before they can join a further
  // class. Only the first of the two sample buttons is present.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_EXPORT_LOGIC, "从文件导入逻辑班", 360, 240,
      {DlgStatic(
           "    "
           "本系统支持一个学生属于多个班，除原始班之外的其余班级称之为逻辑班。逻辑班帐户文件格式为【逗号分隔值文件】。"
           "文件中每行记录的字段按照下面的列表头排列。【班级组】，【班级】，【学号】都不能为空。")
           .Size(340, 30),
       DlgStatic("注意！导入逻辑班帐户之前，用户帐户必须已经存在于原始班中。"), browse, path,
       DlgCustom(IDC_IMPORT_LIST, 120), DlgButton(IDC_SAMPLE_1, "逻辑班帐户文件举例"), ok, cancel}));

  // The text stops at 31, matching the 32-byte text of VIOLATIONREC. There is no IDOK: adding and
  // deleting take effect at once on their own buttons, so closing with IDCANCEL does not take them
  // back.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_VIOLATIONS, "用户违纪记录", 300, 200,
                  {DlgStatic("", IDC_VIOLATION_USER).Size(280, 10), DlgCustom(IDC_VIOLATION_LIST, 110),
                   DlgStatic("这里输入违纪内容"), DlgEdit(IDC_TEXT_1157).Limit(31).SameRow(),
                   DlgButton(IDC_VIOLATION_ADD, "添加").InButtons(),
                   DlgButton(IDC_VIOLATION_DELETE, "删除").InButtons(), DlgButton(IDCANCEL, "关闭").InButtons()}));

  // The limit of 19 matches the 20-byte cardNo of CLOSINGNOTE less its NUL. Only the card number
  // can be edited; the two names show whose card it is.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_CARD_NO, "卡号设置", 200, 100,
                  {DlgStatic("用户名:"), DlgEdit(IDC_TEXT_1157, ES_READONLY).Limit(31).SameRow(),
                   DlgStatic("真实姓名:"), DlgEdit(IDC_CARD_TRUE_NAME).Limit(31).Disabled().SameRow(),
                   DlgStatic("卡号:"), DlgEdit(IDC_CARD_NUMBER).Limit(19).SameRow(), ok, cancel}));

  // The limits bound the number of digits, not the date: month 13 or 31 February can still be
  // typed, so the three parts have to be checked together afterwards.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_ACC_CHECK, "与一卡通系统对帐", 200, 80,
      {DlgStatic("对帐截止日期:"), DlgEdit(IDC_CHECK_YEAR, ES_NUMBER).Limit(4).SameRow(), DlgStatic("年").SameRow(),
       DlgEdit(IDC_CHECK_MONTH, ES_NUMBER).Limit(2).SameRow(), DlgStatic("月").SameRow(),
       DlgEdit(IDC_CHECK_DAY, ES_NUMBER).Limit(2).SameRow(), DlgStatic("日").SameRow(), ok, cancel}));

  // As in IDD_USER_ERR_INFO, IDOK is the save button and IDCANCEL leaves without saving.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_DESTROY_INFO, "销户信息", 420, 220,
                                        {DlgCustom(IDC_DESTROY_LIST, 170), DlgDefButton(IDOK, "保存").InButtons(),
                                         DlgButton(IDCANCEL, "关闭").InButtons()}));

  // The default button is IDC_CLASS_CREATE and not IDOK, so Enter creates the group without
  // running the standard OK handling, which would end the dialog.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_GROUP_CREATE, "新建班级组", 200, 90,
                  {DlgStatic("名称:"), DlgEdit(IDC_TEXT_1157).Limit(31).SameRow(), DlgStatic("说明:"),
                   DlgEdit(IDC_CLASS_NOTE).Limit(31).SameRow(), DlgDefButton(IDC_CLASS_CREATE, "新建").InButtons(),
                   DlgButton(IDCANCEL, "关闭").InButtons()}));
  // The name has its own id, IDC_CLASS_NAME_NEW, whereas the property page of a class uses
  // IDC_TEXT_1157. The group is a combo here because a new class still has to be given one.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_CLASS_CREATE, "新建班级", 200, 110,
                  {DlgStatic("班级名称:"), DlgEdit(IDC_CLASS_NAME_NEW).Limit(31).SameRow(), DlgStatic("所属班级组:"),
                   DlgCombo(IDC_CLASS_GROUP).SameRow(), DlgStatic("说明:"), DlgEdit(IDC_CLASS_NOTE).Limit(31).SameRow(),
                   DlgDefButton(IDC_CLASS_CREATE, "新建").InButtons(), DlgButton(IDCANCEL, "关闭").InButtons()}));
  AfxRegisterDialogTemplate(DlgTemplate(IDD_GROUP_PROP, "常规", 200, 90,
                                        {DlgStatic("名称:"), DlgEdit(IDC_TEXT_1157).Limit(31).SameRow(),
                                         DlgStatic("说明:"), DlgEdit(IDC_CLASS_NOTE).Limit(31).SameRow(), ok, cancel}));
  // The group is shown in a read-only edit under a different id than the combo of
  // IDD_CLASS_CREATE, so this page cannot move a class to another group.
  AfxRegisterDialogTemplate(DlgTemplate(IDD_CLASS_PROP, "常规", 200, 110,
                                        {DlgStatic("名称:"), DlgEdit(IDC_TEXT_1157).Limit(31).SameRow(),
                                         DlgStatic("所属班级组:"), DlgEdit(IDC_CLASS_GROUP_NAME, ES_READONLY).SameRow(),
                                         DlgStatic("说明:"), DlgEdit(IDC_CLASS_NOTE).Limit(31).SameRow(), ok, cancel}));
  // Limited to 19 like the card number in IDD_CARD_NO, not to 31 like the other logon names.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_USER_PROP, "换卡", 200, 70,
                  {DlgStatic("新用户名:"), DlgEdit(IDC_NEW_LOGON).Limit(19).SameRow(), ok, cancel}));

  // The shared tail of both user-creation templates; a change here shows in both. The password
  // edits stop at 14, as in IDD_SET_PASSWORD, so a password of full length can be entered in
  // either place. The buttons stand last, which is why this list is appended to the heads and not
  // put before them.
  const std::vector<DlgItem> common = {DlgStatic("用户口令:"),
                                       DlgEdit(IDC_CREATE_PASSWORD, ES_PASSWORD).Limit(14).SameRow(),
                                       DlgStatic("口令确认:").SameRow(),
                                       DlgEdit(IDC_CREATE_CONFIRM, ES_PASSWORD).Limit(14).SameRow(),
                                       DlgStatic("真实姓名:"),
                                       DlgEdit(IDC_CREATE_TRUE_NAME).Limit(31).SameRow(),
                                       DlgStatic("班级组:"),
                                       DlgCombo(IDC_CREATE_GROUP).SameRow(),
                                       DlgStatic("班级:").SameRow(),
                                       DlgCombo(IDC_CREATE_CLASS).SameRow(),
                                       DlgStatic("身份:"),
                                       DlgCombo(IDC_CREATE_IDENTITY).SameRow(),
                                       DlgStatic("用户类别:").SameRow(),
                                       DlgCombo(IDC_CREATE_CATEGORY).SameRow(),
                                       DlgStatic("收费类别:"),
                                       DlgCombo(IDC_CREATE_FEE).SameRow(),
                                       DlgStatic("假日收费类别:").SameRow(),
                                       DlgCombo(IDC_CREATE_HOLIDAY_FEE).SameRow(),
                                       DlgStatic("说明:"),
                                       DlgEdit(IDC_CREATE_NOTE).Limit(31).SameRow(),
                                       DlgDefButton(IDC_CREATE_GO, "新建").InButtons(),
                                       DlgButton(IDCANCEL, "关闭").InButtons()};
  // The head for creating a series: prefix, first number, suffix length and count. Nine digits
  // keep the start number within 32 bits (999999999), and three allow at most 999 users. The
  // prefix alone may be 31 long, so its limit does not bound the finished name with its suffix.
  std::vector<DlgItem> batch = {DlgStatic("   只建1个用户时,前缀就是用户名,带 * 的项目在批量创建用户时填写 "),
                                DlgStatic("前缀:"),
                                DlgEdit(IDC_CREATE_NAME).Limit(31).SameRow(),
                                DlgStatic("后缀起始编号(*):"),
                                DlgEdit(IDC_CREATE_START, ES_NUMBER).Limit(9).SameRow(),
                                DlgStatic("后缀长度(*):").SameRow(),
                                DlgEdit(IDC_CREATE_DIGITS, ES_NUMBER).Limit(2).SameRow(),
                                DlgStatic("新建个数(*):").SameRow(),
                                DlgEdit(IDC_CREATE_COUNT, ES_NUMBER).Limit(3).SameRow(),
                                DlgCheck(IDC_CREATE_RANDOM, "生成随机口令")};
  // Head and tail end up in one dialog, so an id added to either must not occur in the other.
  batch.insert(batch.end(), common.begin(), common.end());
  AfxRegisterDialogTemplate(DlgTemplate(IDD_USER_CREATE, "新建用户", 320, 220, batch));
  // The head for a single user has a card number in place of the suffix fields and no check box
  // for a random password. Code shared by both dialogs must not expect those controls here.
  std::vector<DlgItem> one = {DlgStatic("用户名:"), DlgEdit(IDC_CREATE_NAME).Limit(31).SameRow(),
                              DlgStatic("卡号:").SameRow(), DlgEdit(IDC_CREATE_CARD).Limit(19).SameRow()};
  one.insert(one.end(), common.begin(), common.end());
  AfxRegisterDialogTemplate(DlgTemplate(IDD_USER_CREATE_ONE, "新建用户", 320, 200, one));

  // Used by the one-setting dialogs below. LBS_NOSEL makes the list purely informative: it shows
  // who is affected, and nobody can be left out by clicking.
  const DlgItem targets = DlgListBox(IDC_TARGETS, LBS_NOSEL).Size(180, 50);
  // Kind and operation are two independent choices, each in a group box of its own, and both value
  // boxes are there whichever kind is chosen. The hour and minute limits admit 9999 and 99,
  // together 600039 minutes, so minutes above 59 can be entered. The subsidy edit lacks ES_NUMBER
  // to allow a decimal point.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_SET_TIME, "加减机时/补助", 210, 190,
      {DlgStatic("选择对象:"), targets,
       DlgGroupBox("类别", {DlgRadio(IDC_SET_TIME, "上机机时"), DlgRadio(IDC_SET_SUBSIDY, "补助金额").SameRow()}),
       DlgGroupBox("操作", {DlgRadio(IDC_RADIO_1, "增加"), DlgRadio(IDC_RADIO_2, "减少").SameRow()}),
       DlgGroupBox("上机机时", {DlgEdit(IDC_HOURS, ES_NUMBER).Limit(4), DlgStatic("小时").SameRow(),
                                DlgEdit(IDC_MINUTES, ES_NUMBER).Limit(2).SameRow(), DlgStatic("分钟").SameRow()}),
       DlgGroupBox("补助金额",
                   {DlgStatic("金额:"), DlgEdit(IDC_SET_MONEY).Limit(10).SameRow(), DlgStatic("元").SameRow()}),
       ok, cancel}));
  // IDC_SET_PASSWORD has the same number, 1028, as IDC_SET_HOLIDAY_FEE in the next template, so
  // the two could not share a dialog.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_SET_PASSWORD, "口令设置", 200, 130,
                  {DlgStatic("选择对象:"), targets, DlgStatic("新口令:"),
                   DlgEdit(IDC_SET_PASSWORD, ES_PASSWORD).Limit(14).SameRow(), DlgStatic("口令确认:"),
                   DlgEdit(IDC_SET_CONFIRM, ES_PASSWORD).Limit(14).SameRow(), ok, cancel}));
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_SET_FEE, "收费类别设置", 200, 130,
                  {DlgStatic("选择对象:"), targets, DlgStatic("收费类别:"), DlgCombo(IDC_SET_FEE).SameRow(),
                   DlgStatic("假日收费类别:"), DlgCombo(IDC_SET_HOLIDAY_FEE).SameRow(), ok, cancel}));
  // Group and class combos have the same ids as in IDD_ADD_TO_OTHER, so the same code can address
  // them in both dialogs.
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_SET_CLASS, "班级设置", 200, 130,
                  {DlgStatic("选择对象:"), targets, DlgStatic("目标班级组:"), DlgCombo(IDC_SET_GROUP).SameRow(),
                   DlgStatic("目标班级:"), DlgCombo(IDC_SET_CLASS).SameRow(), ok, cancel}));
  // IDC_COMBO holds categories here, but kinds or identities in other dialogs, so its entries make
  // sense only together with the dialog id.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_SET_CATEGORY, "用户类别设置", 200, 110,
      {DlgStatic("选择对象:"), targets, DlgStatic("用户类别:"), DlgCombo(IDC_COMBO).SameRow(), ok, cancel}));
  // IDC_RADIO_1 is the disabling choice and IDC_RADIO_2 the lifting one; exchanging the ids would
  // reverse the effect without any change on the screen.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_SET_ENABLE, "禁用和解禁", 200, 120,
      {DlgStatic("选择对象:"), targets,
       DlgGroupBox("操作", {DlgRadio(IDC_RADIO_1, "挂失"), DlgRadio(IDC_RADIO_2, "解挂").SameRow()}), ok, cancel}));
  // The series is free text of at most 31 characters. The template does not check its format; the
  // button beside it is there to explain it.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_SET_DISABLED_PC, "禁用机器设置", 200, 110,
      {DlgStatic("选择对象:"), targets, DlgStatic("禁用机器系列:"), DlgEdit(IDC_SET_SERIES).Limit(31).SameRow(),
       DlgButton(IDC_SET_SERIES_HELP, "格式说明"), ok, cancel}));
  // The users stand in IDC_SET_USERS (1210), not in IDC_TARGETS (1014), so code that fills the
  // shared target list does not reach this one.
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_ADD_TO_OTHER, "加入其他班", 220, 170,
      {DlgStatic("    加入其他班功能用来解决学生选课问题，可将任意学生合成一个逻辑班，可以针对这个逻辑班进行预约。")
           .Size(200, 20),
       DlgStatic("选择用户:"), DlgListBox(IDC_SET_USERS, LBS_NOSEL).Size(200, 50), DlgStatic("目标班级组:"),
       DlgCombo(IDC_SET_GROUP).SameRow(), DlgStatic("目标班级(逻辑班):"), DlgCombo(IDC_SET_CLASS).SameRow(), ok,
       cancel}));
}
