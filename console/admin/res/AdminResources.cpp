// This area's dialog templates.
#include "console/admin/res/AdminResource.h"

#include "platform/afx/Afx.h"

namespace {

DlgItem Ok(const char* text = "确定") {
  return DlgDefButton(IDOK, text).InButtons();
}
DlgItem Cancel(const char* text = "取消") {
  return DlgButton(IDCANCEL, text).InButtons();
}

void RegisterAdminDialogs() {
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_ADMIN_RIGHTS, "权限设置", 300, 260,
                  {DlgStatic("管理员:"), DlgEdit(1157, ES_READONLY).SameRow(), DlgStatic("班级操作权限:"),
                   DlgCustom(1072, 90), DlgStatic("机房操作权限:"), DlgCustom(1073, 90), DlgCheck(1074, "允许预约设置"),
                   DlgCheck(1075, "允许课程设置").SameRow(), DlgCheck(1085, "允许查询").SameRow(),
                   DlgCheck(1076, "修改帐户密码"), DlgCheck(1077, "管理客户机").SameRow(), Ok(), Cancel()}));

  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_ADMIN_GENERAL, "常规", 220, 150,
      {DlgStatic("登录名:"), DlgEdit(1068, ES_READONLY).Limit(31).SameRow(), DlgStatic("真实姓名:"),
       DlgEdit(1157, ES_READONLY).SameRow(), DlgStatic("级别:"), DlgCombo(1176).Disabled().SameRow(),
       DlgStatic("说明:"), DlgEdit(1071).Limit(31).SameRow(), DlgStatic("登录模式:"), DlgCombo(1177).SameRow(),
       DlgStatic("同时登录机器数:"), DlgEdit(1072, ES_NUMBER).Limit(4).SameRow(), DlgStatic("登录有效期:"),
       DlgDatePicker(1161).SameRow(), Ok(), Cancel(), DlgButton(IDC_ADMIN_APPLY, "应用").InButtons()}));

  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_ADMIN_NEW, "新建管理员", 220, 170,
      {DlgStatic(
           "    除超级管理员admin外，管理员有高级与普通两种类型，高级管理员按功能设置权限，普通管理员按对象设置权限。")
           .Size(200, 24),
       DlgStatic("登录名:"), DlgEdit(1067).Limit(31).SameRow(), DlgStatic("真实名:"), DlgEdit(1068).Limit(31).SameRow(),
       DlgStatic("登录口令:"), DlgEdit(1028, ES_PASSWORD).Limit(14).SameRow(), DlgStatic("口令确认:"),
       DlgEdit(1069, ES_PASSWORD).Limit(14).SameRow(), DlgStatic("级别:"), DlgCombo(1070).Disabled().SameRow(),
       DlgStatic("说明:"), DlgEdit(1071).Limit(31).SameRow(), Ok("新建"), Cancel("关闭")}));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_ADMIN_PASSWORD, "管理员确认", 180, 60,
                  {DlgStatic("请输入您的口令："), DlgEdit(1002, ES_PASSWORD).Limit(14).SameRow(), Ok(), Cancel()}));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_ADMIN_SET_PASSWORD, "设置口令", 180, 90,
                  {DlgStatic("旧口令："), DlgEdit(1035, ES_PASSWORD).Limit(14).Disabled().SameRow(),
                   DlgStatic("新口令："), DlgEdit(1036, ES_PASSWORD).Limit(14).SameRow(), DlgStatic("新口令确认："),
                   DlgEdit(1037, ES_PASSWORD).Limit(14).SameRow(), Ok(), Cancel()}));
}

void RegisterCardTermDialogs() {
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_CARDTERM_NEW, "新建刷卡端", 220, 130,
      {DlgStatic(
           "    新建刷卡端机器名后，再设置此刷卡端管理的机房，用户在此刷卡端刷卡时只会分配此刷卡端管理的机房里的机器。")
           .Size(200, 24),
       DlgStatic("刷卡端类型:"), DlgCombo(1191).SameRow(), DlgStatic("计算机名:"), DlgEdit(1157).Limit(31).SameRow(),
       DlgStatic("刷卡端IP:"), DlgIpAddress(1085).SameRow(), DlgStatic("收费系数:", 1076),
       DlgEdit(1075).Limit(6).Disabled().SameRow(), Ok(), Cancel()}));

  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_CARDTERM_ROOMS, "设置管理机房", 220, 220,
      {DlgStatic("    给此刷卡端管理的机房打上钩，用户在此刷卡端刷卡后只会分配这些机房的机器。").Size(200, 16),
       DlgStatic("计算机名:"), DlgEdit(1157, ES_READONLY).Limit(31).SameRow(), DlgCustom(1079, 120), Ok(), Cancel()}));
}

void RegisterSysParamDialogs() {
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_SYS_OPTIONS, "系统选项", 280, 300,
      {DlgCheck(1046, "禁止客户端向管理员发消息。"),
       DlgCheck(1047, "客户端发生异常时自动停止计费").SameRow(),
       DlgCheck(1048, "客户端不需登录"),
       DlgCheck(1056, "不需登录时无登录界面").SameRow(),
       DlgCheck(1049, "客户端注销时自动关机"),
       DlgCheck(1050, "网络故障时不锁定客户机").SameRow(),
       DlgStatic("自动取消预约时间(分钟):"),
       DlgEdit(1055, ES_NUMBER).Disabled().SameRow(),
       DlgStatic("预约结束提醒时间(分钟):"),
       DlgEdit(1057, ES_NUMBER).Disabled().SameRow(),
       DlgStatic("预约提前生效时间(分钟):"),
       DlgEdit(1058, ES_NUMBER).Disabled().SameRow(),
       DlgStatic("通知余额不足时间(分钟):"),
       DlgEdit(1054, ES_NUMBER).SameRow(),
       DlgStatic("异常自动恢复时间(分钟):"),
       DlgEdit(1053, ES_NUMBER).SameRow(),
       DlgStatic("自动同步时间:"),
       DlgEdit(1159, ES_NUMBER).Limit(2).SameRow(),
       DlgStatic("时").SameRow(),
       DlgEdit(1160, ES_NUMBER).Limit(2).SameRow(),
       DlgStatic("分").SameRow(),
       DlgStatic("上机记录保存天数:").Hidden(),
       DlgEdit(1051, ES_NUMBER).Limit(3).Hidden().SameRow(),
       DlgStatic("用户最大透支额(元):").Hidden(),
       DlgEdit(1052).Limit(7).Hidden().SameRow(),
       DlgStatic("每天机房关闭时间:").Hidden(),
       DlgEdit(1157, ES_NUMBER).Limit(2).Hidden().SameRow(),
       DlgEdit(1158, ES_NUMBER).Limit(2).Hidden().SameRow(),
       DlgGroupBox("上网监控模式", {DlgRadio(1363, "单库监控模式").Group(), DlgRadio(1364, "分级监控模式").SameRow(),
                                    DlgRadio(1365, "多库监控模式").SameRow(), DlgStatic("监控模式："),
                                    DlgCombo(1161).SameRow(), DlgCheck(1181, "周末不监控")}),
       DlgStatic("系统选项说明", 1238, SS_NOTIFY),
       Ok(),
       Cancel()}));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_CARD_OPTIONS, "刷卡选项", 220, 130,
                  {DlgCheck(1212, "只需进入机房刷卡(单向刷卡)"), DlgCheck(1217, "预约用户免刷卡").Hidden(),
                   DlgStatic("刷卡后未上机不计费时间(分钟):"), DlgEdit(1214, ES_NUMBER).Limit(4).SameRow(),
                   DlgStatic("分配机器的方法:"), DlgCombo(1191).SameRow(), DlgStatic("刷卡选项说明", 1239, SS_NOTIFY),
                   Ok(), Cancel()}));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_READER_PORT, "刷卡器设置", 200, 100,
                  {DlgStatic("    本配置用于设置串口输入的刷卡器的COM端口和波特率，对于键盘口输入的刷卡器，无需设置。")
                       .Size(180, 24),
                   DlgStatic("COM端口:"), DlgEdit(1157, ES_NUMBER).SameRow(), DlgStatic("波特率:"),
                   DlgEdit(1158, ES_NUMBER).SameRow(), Ok("确认"), Cancel()}));

  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_SUPER_PASSWORD, "设置超级密码", 240, 200,
      {DlgStatic("该密码用于在网络故障时卸载客户端，如果用当前密码没法卸载，在客户端输入846后，会显示一个种子，用该种子"
                 "匹配的历史密码卸载。")
           .Size(220, 24),
       DlgStatic("", 1278), DlgCustom(1276, 100), DlgButton(1275, "设置新密码").InButtonsLeft(), Cancel("关闭")}));

  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_PERIOD_EDIT, "修改节次", 200, 110,
      {DlgStatic("节次名:"), DlgEdit(1157).SameRow(), DlgStatic("开始时间"), DlgEdit(1043, ES_NUMBER).SameRow(),
       DlgStatic("点").SameRow(), DlgEdit(1044, ES_NUMBER).SameRow(), DlgStatic("分").SameRow(), DlgStatic("结束时间"),
       DlgEdit(1045, ES_NUMBER).SameRow(), DlgStatic("点").SameRow(), DlgEdit(1046, ES_NUMBER).SameRow(),
       DlgStatic("分").SameRow(), Ok("确认"), Cancel()}));
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_TERM_INIT, "学期初始化设置", 240, 110,
      {DlgStatic("学期名称"), DlgEdit(1157).SameRow(), DlgStatic("从"), DlgDatePicker(1161).SameRow(),
       DlgStatic("日开始").SameRow(), DlgStatic("到"), DlgDatePicker(1194).SameRow(), DlgStatic("日结束").SameRow(),
       DlgCheck(1181, "删除上学期的上机日志"), DlgButton(1274, "学期初始化").InButtons(), Cancel("关闭")}));
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_PERIOD_COUNT, "修改每日课时数", 180, 60,
                  {DlgStatic("每日课时数为:"), DlgEdit(1157, ES_NUMBER).SameRow(), Ok("确认"), Cancel()}));
}

void RegisterDoorRuleDialogs() {
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_DOOR_RULE, "新建门禁准入规则", 260, 240,
      {DlgStatic("编号:"),
       DlgEdit(1331, ES_NUMBER).Limit(6).SameRow(),
       DlgStatic("名称:"),
       DlgEdit(1326).Limit(31).SameRow(),
       DlgStatic("适用身份:"),
       DlgCombo(1327).SameRow(),
       DlgStatic("适用部门:"),
       DlgCombo(1328).SameRow(),
       DlgStatic("适用机房类型:"),
       DlgCombo(1188).SameRow(),
       DlgGroupBox("适用用户组", {DlgCheck(1181, "限制组用户"), DlgStatic("课程班组:"), DlgCombo(1186).SameRow(),
                                  DlgStatic("课程班:"), DlgCombo(1187).SameRow()}),
       DlgStatic("优先级:"),
       DlgCombo(1194).SameRow(),
       DlgStatic("进入限制:"),
       DlgCombo(1195).SameRow(),
       DlgGroupBox("允许进入时间", {DlgStatic("从"), DlgEdit(1329, ES_NUMBER).Limit(2).SameRow(),
                                    DlgStatic(":").SameRow(), DlgEdit(1330, ES_NUMBER).Limit(2).SameRow(),
                                    DlgStatic("到").SameRow(), DlgEdit(1159, ES_NUMBER).Limit(2).SameRow(),
                                    DlgStatic(":").SameRow(), DlgEdit(1160, ES_NUMBER).Limit(2).SameRow()}),
       DlgStatic("说明:"),
       DlgEdit(1003).Limit(31).SameRow(),
       Ok(),
       Cancel()}));
}

}  // namespace

void RegisterAdminResources() {
  RegisterAdminDialogs();
  RegisterCardTermDialogs();
  RegisterSysParamDialogs();
  RegisterDoorRuleDialogs();
}
