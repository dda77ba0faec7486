/*
 * Builds help pages from string resources, writes them into a private temporary folder and opens
 * the viewer on them. The methods for single pages differ in file name, title, body and size, and
 * go through ShowHelpPage, which has WriteHelpPage make the file. The topics page joins six of the
 * bodies and is written directly. When the folder or the file cannot be made, no window opens.
 */
#include "console/app/HelpPages.h"

#include "console/app/HtmlHelpDlg.h"
#include "console/app/RookManagerApp.h"
#include "console/app/res/AppResource.h"
#include "platform/afx/Afx.h"
#include "platform/win/Files.h"
#include "platform/win/Profile.h"

#include <cstdlib>

#include <filesystem>
#include <mutex>
#include <vector>

namespace {

std::mutex g_folderLock;
std::string g_folder;  // guarded by g_folderLock

}  // namespace

// Inserted text is not scanned again, so a "%s" inside an argument stays as it is. With the folder
// "/tmp/x/" as a, "%sPCFormat.htm" gives "/tmp/x/PCFormat.htm"; a fifth "%s" would be copied
// unchanged.
std::string FormatHelpPage(const std::string& format, const std::string& a, const std::string& b, const std::string& c,
                           const std::string& d) {
  const std::string* args[] = {&a, &b, &c, &d};
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && next < 4) {
      out += *args[next++];
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

// The folder is reused while it still exists; if it was deleted in the meantime, a new one is
// made. A failure is not remembered, so the next call tries again.
std::string GetHelpFolder() {
  std::lock_guard<std::mutex> lock(g_folderLock);
  if (!g_folder.empty() && PathIsDirectory(g_folder))
    return g_folder;
  // A folder of our own (mkdtemp: a fresh name, mode 0700), never fixed names in
  // the shared temporary folder.
  char temp[260] = {};
  GetTempPathA(sizeof(temp), temp);
  std::string pattern = std::string(temp) + "rookhelp-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable buffer that ends in a null
  // byte.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data()))
    return std::string();
  g_folder = std::string(buf.data()) + "/";
  return g_folder;
}

void RemoveHelpFolder() {
  std::lock_guard<std::mutex> lock(g_folderLock);
  if (g_folder.empty())
    return;
  std::error_code ec;
  // The error_code form reports a failed removal through ec instead of throwing.
  std::filesystem::remove_all(g_folder, ec);
  g_folder.clear();
}

std::string WriteHelpPage(const char* fileFormat, const char* titleFormat, UINT bodyId) {
  const std::string folder = GetHelpFolder();
  if (folder.empty())
    return std::string();
  const std::string path = FormatHelpPage(fileFormat, folder, "", "", "");
  // The title stands in the format between the first and second "%s", so it lands between the head
  // and middle texts.
  const std::string page = FormatHelpPage(titleFormat, AfxLoadString(IDS_HELP_HEAD), AfxLoadString(IDS_HELP_MIDDLE),
                                          AfxLoadString(bodyId), AfxLoadString(IDS_HELP_TAIL));
  if (!ReplaceFileContents(path, page))
    return std::string();
  return path;
}

void CRookManagerApp::ShowHelpPage(CWnd* pOwner, const char* fileFormat, const char* titleFormat, UINT bodyId,
                                   int widthEm, int heightEm) {
  std::string path;
  {
    // The inner block ends the wait cursor before the modal viewer opens.
    CWaitCursor wait;
    path = WriteHelpPage(fileFormat, titleFormat, bodyId);
  }
  if (!path.empty())
    ShowHtmlHelpPage(pOwner ? pOwner : m_pMainWnd, path, widthEm, heightEm);
}

void CRookManagerApp::ShowMachineSeriesHelp(CWnd* pOwner) {
  ShowHelpPage(pOwner, "%sPCFormat.htm", "%s机器系列格式说明%s%s%s", IDS_HELP_MACHINE_SERIES, 22, 17);
}

void CRookManagerApp::ShowStudentNoSeriesHelp(CWnd* pOwner) {
  ShowHelpPage(pOwner, "%sUserFormat.htm", "%s学号系列格式说明%s%s%s", IDS_HELP_STUDENT_SERIES, 22, 17);
}

// Several pages share the name UserFormat.htm: each call writes the file again, so it holds the
// page shown last.
void CRookManagerApp::ShowSystemOptionsHelp(CWnd* pOwner) {
  ShowHelpPage(pOwner, "%sUserFormat.htm", "%s系统选项说明%s%s%s", IDS_HELP_SYSTEM_OPTIONS, 22, 21);
}

void CRookManagerApp::ShowCardOptionsHelp(CWnd* pOwner) {
  ShowHelpPage(pOwner, "%sUserFormat.htm", "%s刷卡选项说明%s%s%s", IDS_HELP_CARD_OPTIONS, 22, 22);
}

void CRookManagerApp::ShowSystemModeHelp(CWnd* pOwner) {
  ShowHelpPage(pOwner, "%sUserFormat.htm", "%s系统模式说明%s%s%s", IDS_HELP_SYSTEM_MODES, 22, 24);
}

void CRookManagerApp::ShowModeSettingNotesHelp(CWnd* pOwner) {
  ShowHelpPage(pOwner, "%sUserFormat.htm", "%s设置系统模式注意事项%s%s%s", IDS_HELP_MODE_NOTES, 22, 17);
}

void CRookManagerApp::OnHelpTopics() {
  // No help file viewer here: the topics are the console's help pages on one page.
  std::string body;
  for (UINT id : {IDS_HELP_SYSTEM_MODES, IDS_HELP_MODE_NOTES, IDS_HELP_SYSTEM_OPTIONS, IDS_HELP_CARD_OPTIONS,
                  IDS_HELP_MACHINE_SERIES, IDS_HELP_STUDENT_SERIES})
    body += AfxLoadString(id);
  const std::string folder = GetHelpFolder();
  if (folder.empty())
    return;
  const std::string path = folder + "Help.htm";
  const std::string page =
      AfxLoadString(IDS_HELP_HEAD) + "帮助主题" + AfxLoadString(IDS_HELP_MIDDLE) + body + AfxLoadString(IDS_HELP_TAIL);
  if (ReplaceFileContents(path, page))
    ShowHtmlHelpPage(m_pMainWnd, path, 40, 30);
}
