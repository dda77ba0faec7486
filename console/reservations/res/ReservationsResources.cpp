// This area's dialog templates.
#include "console/reservations/res/ReservationsResource.h"

#include "platform/afx/Afx.h"

namespace {

DlgItem Ok(const char* text = "确定") {
  return DlgDefButton(IDOK, text).InButtons();
}
DlgItem Cancel(const char* text = "取消") {
  return DlgButton(IDCANCEL, text).InButtons();
}

std::vector<DlgItem> Cat(std::initializer_list<std::vector<DlgItem>> parts) {
  std::vector<DlgItem> all;
  for (const auto& p : parts)
    all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Begin and end hour and minute, 1043..1046.
std::vector<DlgItem> TimeEdits(bool sameRow) {
  DlgItem label = DlgStatic("开始时间:");
  if (sameRow)
    label.SameRow();
  return {label,
          DlgEdit(1043, ES_NUMBER).Limit(2).SameRow(),
          DlgStatic(":").SameRow(),
          DlgEdit(1044, ES_NUMBER).Limit(2).SameRow(),
          DlgStatic("结束时间:").SameRow(),
          DlgEdit(1045, ES_NUMBER).Limit(2).SameRow(),
          DlgStatic(":").SameRow(),
          DlgEdit(1046, ES_NUMBER).Limit(2).SameRow()};
}

void RegisterPrecontractDialogs() {
  AfxRegisterDialogTemplate(DlgTemplate(IDD_PRE_EDIT, "新建或修改预约", 330, 330,
                                        Cat({{
                                                 DlgStatic("开始:"),
                                                 DlgCombo(996).Size(110, 0).SameRow(),
                                                 DlgCombo(995).Size(50, 0).SameRow(),
                                                 DlgStatic("周期:").SameRow(),
                                                 DlgCombo(1053).Size(60, 0).SameRow(),
                                                 DlgStatic("结束:"),
                                                 DlgCombo(994).Size(110, 0).SameRow(),
                                                 DlgCombo(1000).Size(50, 0).SameRow(),
                                                 DlgStatic("开始节次:"),
                                                 DlgCombo(999).Size(70, 0).SameRow(),
                                                 DlgStatic("结束节次:").SameRow(),
                                                 DlgCombo(998).Size(70, 0).SameRow(),
                                                 DlgCheck(997, "使用绝对时间"),
                                             },
                                             TimeEdits(true),
                                             {DlgRadio(1068, "仅显示课程班"),
                                              DlgRadio(1324, "仅显示教学班").SameRow(),
                                              DlgRadio(1325, "仅显示物理班").SameRow(),
                                              DlgStatic("班级组:"),
                                              DlgCombo(1186).Size(100, 0).SameRow(),
                                              DlgStatic("班级:").SameRow(),
                                              DlgCombo(1187).Size(100, 0).SameRow(),
                                              DlgStatic("预约机器:"),
                                              DlgEdit(1055).Limit(31).Size(150, 0).SameRow(),
                                              DlgButton(1218, "自动分配").SameRow(),
                                              DlgStatic("格式说明", 1236, SS_NOTIFY).SameRow(),
                                              DlgButton(1296, "扩展信息"),
                                              DlgLine(1297),
                                              DlgRadio(1066, "班级预约").Group(),
                                              DlgRadio(1067, "个人预约").SameRow(),
                                              DlgStatic("收费(元):").SameRow(),
                                              DlgEdit(1056).Limit(7).SameRow(),
                                              DlgCheck(1065, "客户端免登录").SameRow(),
                                              DlgStatic("预约结束处理方式:"),
                                              DlgCombo(1192).Size(80, 0).SameRow(),
                                              DlgStatic("课程:").SameRow(),
                                              DlgCombo(1026).Size(100, 0).SameRow(),
                                              DlgStatic("上网管理:"),
                                              DlgCombo(1027).Size(100, 0).SameRow(),
                                              DlgStatic("运行程序:").SameRow(),
                                              DlgCombo(1028).Size(100, 0).SameRow(),
                                              DlgStatic("学院:"),
                                              DlgCombo(1190).Size(100, 0).SameRow(),
                                              DlgStatic("教师:").SameRow(),
                                              DlgCombo(1191).Size(100, 0).SameRow(),
                                              DlgStatic("说明:"),
                                              DlgEdit(1048).Limit(31).Size(250, 0).SameRow(),
                                              Ok("预约"),
                                              Cancel("关闭")}})));

  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_PRE_AUTO, "自动分配机器", 330, 240,
      {DlgStatic("    选择一个机房，并且指定这个机房的机器分配数量；如一个机房的机器不够，先分配一个机房确定后，"
                 "可再选择自动分配机器，从另一个机房分配机器。")
           .Size(310, 24),
       DlgCustom(1079, 110), DlgStatic("选择机房:"), DlgStatic("", 1233).Size(120, 0).SameRow(),
       DlgStatic("分配机器数:"), DlgEdit(1157, ES_NUMBER).Limit(4).SameRow(), DlgCheck(993, "整个机房").SameRow(),
       DlgButton(1286, "添加").SameRow(), DlgStatic("", 1234).Size(200, 0), DlgDefButton(IDOK, "关闭").InButtons()}));

  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_PRE_TEMPORARY, "临时预约", 300, 220,
      Cat({{
               DlgStatic("    "
                         "临时预约主要用于在紧急情况下使用计算机。临时预约所预约的机器都是免登录的，学生可用Public登录"
                         "客户机。"
                         "临时预约创建后可在预约管理栏中看到，预约时间到之后就可以生效。")
                   .Size(280, 32),
               DlgStatic("班级组:"),
               DlgCombo(1186).Size(100, 0).SameRow(),
               DlgStatic("班级:").SameRow(),
               DlgCombo(1187).Size(100, 0).SameRow(),
               DlgStatic("课程:"),
               DlgCombo(1026).Size(100, 0).SameRow(),
           },
           TimeEdits(false),
           {DlgStatic("预约机器:"), DlgEdit(1055).Limit(31).SameRow(), DlgStatic("格式说明", 1234, SS_NOTIFY).SameRow(),
            DlgStatic("上网管理:"), DlgCombo(1027).Size(100, 0).SameRow(), DlgStatic("运行程序:").SameRow(),
            DlgCombo(1028).Size(100, 0).SameRow(), DlgStatic("预约结束:"), DlgCombo(1192).Size(80, 0).SameRow(),
            Ok("确认"), Cancel()}})));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_PRE_END_TIME, "修改预约结束时间", 200, 90,
                  {DlgStatic("当前结束时间:"), DlgEdit(1314, ES_READONLY).Limit(2).SameRow(), DlgStatic(":").SameRow(),
                   DlgEdit(1315, ES_READONLY).Limit(2).SameRow(), DlgStatic("新的结束时间:"),
                   DlgEdit(1201, ES_NUMBER).Limit(2).SameRow(), DlgStatic(":").SameRow(),
                   DlgEdit(1316, ES_NUMBER).Limit(2).SameRow(), Ok(), Cancel()}));

  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_PRE_INFO, "机器预约信息", 300, 200,
                  {DlgCustom(1014, 120),
                   DlgStatic("    按【中止预约】将中止列表中无用户登录的机器的预约，已有用户登录的计算机不能中止预约。")
                       .Size(280, 16),
                   Ok("中止预约"), Cancel()}));
}

void RegisterHolidayDialogs() {
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_HOLIDAY_SET, "假日类别设置", 240, 180,
                  {DlgCustom(1257, 110), DlgButton(1232, "添加").SameRow(), DlgButton(1234, "修改").SameRow(),
                   DlgButton(1233, "删除").SameRow(), DlgStatic("", 1258).Size(220, 0), Cancel("关闭")}));
  AfxRegisterDialogTemplate(DlgTemplate(IDD_HOLIDAY_ADD, "添加假日类型", 280, 200,
                                        {DlgRadio(1259, "周假日").Group(),
                                         DlgRadio(1260, "法定假日").SameRow(),
                                         DlgRadio(1181, "星期天").Group(),
                                         DlgRadio(1182, "星期一").SameRow(),
                                         DlgRadio(1183, "星期二").SameRow(),
                                         DlgRadio(1184, "星期三").SameRow(),
                                         DlgRadio(1185, "星期四"),
                                         DlgRadio(1186, "星期五").SameRow(),
                                         DlgRadio(1187, "星期六").SameRow(),
                                         DlgStatic("说明:"),
                                         DlgEdit(1158).Limit(31).SameRow(),
                                         DlgLine(),
                                         DlgStatic("假日名称:"),
                                         DlgEdit(1157).Limit(31).SameRow(),
                                         DlgStatic("从"),
                                         DlgCombo(1191).Size(40, 0).SameRow(),
                                         DlgStatic("月").SameRow(),
                                         DlgCombo(1192).Size(40, 0).SameRow(),
                                         DlgStatic("日 到").SameRow(),
                                         DlgCombo(1041).Size(40, 0).SameRow(),
                                         DlgStatic("月").SameRow(),
                                         DlgCombo(1194).Size(40, 0).SameRow(),
                                         DlgStatic("日").SameRow(),
                                         DlgStatic("说明:"),
                                         DlgEdit(1159).Limit(31).SameRow(),
                                         Ok(),
                                         Cancel()}));
}

void RegisterCourseDialogs() {
  for (const auto& [id, caption] : {std::pair<UINT, const char*>{IDD_COURSE_NEW, "新建课程"},
                                    std::pair<UINT, const char*>{IDD_COURSE_CHANGE, "修改课程"}}) {
    AfxRegisterDialogTemplate(DlgTemplate(
        id, caption, 220, 120,
        {DlgStatic("编号:"), DlgEdit(1159).Limit(20).SameRow(), DlgStatic("名称:"), DlgEdit(1157).Limit(31).SameRow(),
         DlgStatic("授课次数:"), DlgEdit(1158, ES_NUMBER).Limit(6).SameRow(), DlgStatic("次").SameRow(),
         DlgStatic("说明:"), DlgEdit(1003).Limit(30).SameRow(), Ok("确认"), Cancel()}));
  }
}

}  // namespace

void RegisterReservationsResources() {
  RegisterPrecontractDialogs();
  RegisterCourseDialogs();
  RegisterHolidayDialogs();
}
