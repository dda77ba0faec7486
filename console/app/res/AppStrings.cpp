// The application's string table: the logon messages and the help pages.
#include "console/app/res/AppResource.h"
#include "platform/afx/AfxResources.h"

namespace {

// A help page is head, title, middle, body and tail joined in that order. This piece ends inside
// the open title element, so it is not valid HTML alone. The charset has to match the encoding of
// the Chinese literals below.
const char* const kHelpHead = "<html><head><meta charset=\"utf-8\"><title>";
// Closes the title and opens the body, with the style rules the page texts rely on. The heading
// colour #80A2CF is the logon dialog's 0xCFA280 with the bytes in HTML order.
const char* const kHelpMiddle =
    "</title><style>body{font-size:10pt;margin:10px;} h3{color:#80A2CF;} td{padding:2px 6px;}"
    " code{color:#A00000;}</style></head><body>";
const char* const kHelpTail = "</body></html>";

// A body fragment without html or body tags, as are the other page texts. In the format it
// explains, 1:1-10;2:11-30 means machines 1 to 10 of room 1 and 11 to 30 of room 2.
const char* const kMachineSeries =
    "<h3>机器系列格式说明</h3>"
    "<p>机器系列用来指定一个或多个机房中的一组机器，格式为：</p>"
    "<p><code>机房编号:起始机器编号-终止机器编号</code></p>"
    "<p>多个机房之间用分号 <code>;</code> 隔开，例如 <code>1:1-10;2:11-30</code> 表示 1 号机房的 1 至 10 号机器和"
    " 2 号机房的 11 至 30 号机器。</p>"
    "<p>只写机房编号表示该机房的全部机器，例如 <code>1;2</code> 表示 1 号和 2 号机房的全部机器。</p>";

const char* const kStudentSeries =
    "<h3>学号系列格式说明</h3>"
    "<p>学号系列用来指定一组用户，格式为：</p>"
    "<p><code>起始学号-终止学号</code></p>"
    "<p>多个系列之间用分号 <code>;</code> 隔开，例如 <code>2012001-2012009;2012021-2012029</code>。</p>"
    "<p>学号前缀相同时可以使用简写形式，例如 <code>001-009;021-029</code>。</p>";

const char* const kSystemOptions =
    "<h3>系统选项说明</h3>"
    "<p>系统选项决定服务端和各客户机的全局行为，修改后对所有机房生效：</p>"
    "<ul><li>上机计费、最低余额和预约相关的选项决定用户能否开通上机；</li>"
    "<li>客户机相关的选项决定学生机的锁定、提示和下机方式；</li>"
    "<li>数值选项的单位在各项旁边注明，超出范围的数值不能保存。</li></ul>"
    "<p>不清楚某一选项的作用时，请保持其默认值。</p>";

const char* const kCardOptions =
    "<h3>刷卡选项说明</h3>"
    "<p>刷卡选项决定刷卡端和管理端刷卡台的工作方式：</p>"
    "<ul><li>刷卡上机时是否先按卡号查找用户；</li>"
    "<li>刷卡后显示信息的停留时间；</li>"
    "<li>刷卡端使用的读卡器种类。</li></ul>"
    "<p>只有刷卡版的系统模式才能设置刷卡选项。</p>";

const char* const kModeNotes =
    "<h3>设置系统模式注意事项</h3>"
    "<ol><li>系统模式决定用户上机的方式，请在安装系统后确定，运行中尽量不要更改；</li>"
    "<li>更改系统模式会导致服务端重启，所有正在使用的客户机都会受到影响，请在没有用户上机时进行；</li>"
    "<li>只有名为 admin 的超级管理员可以更改系统模式；</li>"
    "<li>从刷卡版改为帐号版后，刷卡端将不能再开通上机。</li></ol>";

// The four modes carry the same names as radio buttons 1240 to 1243 in the mode dialog, so rename
// them in both places.
const char* const kSystemModes =
    "<h3>系统模式说明</h3>"
    "<table border=\"1\" cellspacing=\"0\">"
    "<tr><td>纯软件帐号版</td><td>用户在客户机上输入帐号和口令上机，客户机不装保护卡。</td></tr>"
    "<tr><td>纯软件刷卡版</td><td>用户在机房入口刷卡，由刷卡端分配机器，客户机不装保护卡。</td></tr>"
    "<tr><td>保护卡帐号版</td><td>用户输入帐号和口令上机，客户机的硬盘由保护卡保护。</td></tr>"
    "<tr><td>保护卡刷卡版</td><td>用户刷卡上机，客户机的硬盘由保护卡保护。</td></tr>"
    "</table>"
    "<p>帐号版与刷卡版的区别在于用户如何开通上机；保护卡与纯软件的区别只在客户机的安装方式。</p>";

}  // namespace

void RegisterAppStrings() {
  // The first message lists the six characters that SysLogonDlg.h names as refused by
  // IsValidAdminName; a change to that rule has to be made here too.
  AfxRegisterStrings({
      {IDS_INVALID_NAME, "无效的名字。有可能名字过长或为空，或含有下列字符\r\n%  *  \"  \\  /  '"},
      {IDS_BAD_LOGON, "用户名或口令不正确"},
      {IDS_HELP_HEAD, kHelpHead},
      {IDS_HELP_MIDDLE, kHelpMiddle},
      {IDS_HELP_TAIL, kHelpTail},
      {IDS_HELP_MACHINE_SERIES, kMachineSeries},
      {IDS_HELP_STUDENT_SERIES, kStudentSeries},
      {IDS_HELP_SYSTEM_OPTIONS, kSystemOptions},
      {IDS_HELP_CARD_OPTIONS, kCardOptions},
      {IDS_HELP_MODE_NOTES, kModeNotes},
      {IDS_HELP_SYSTEM_MODES, kSystemModes},
  });
}
