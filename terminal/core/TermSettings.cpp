#include "terminal/core/TermSettings.h"

#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

#include <algorithm>

namespace {

struct Reader {
  const std::string& file;
  std::string Text(const char* section, const char* key, const std::string& def, std::size_t maxBytes) const {
    return CutToGbkLength(ReadProfileText(file, section, key, def), maxBytes);
  }
  int Int(const char* section, const char* key, int def) const { return ReadProfileInt(file, section, key, def); }
  bool Flag(const char* section, const char* key, bool def) const { return Int(section, key, def ? 1 : 0) != 0; }
};

}  // namespace

std::string NoticeLineBreaks(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

WrenSettings ReadWrenSettings(const std::string& iniFile) {
  const Reader r{iniFile};
  WrenSettings s;
  s.serverIp = r.Text("SERVER", "IP", s.serverIp, 19);
  s.serverPort = r.Int("SERVER", "PORT", s.serverPort);
  if (s.serverPort <= 0 || s.serverPort > 65535)
    s.serverPort = kDefaultTermPort;
  s.allowIpEdit = r.Flag("SERVER", "ALLOWIPEDIT", false);
  s.computerName = r.Text("SERVER", "COMPUTERNAME", "", 15);
  s.serialPort = r.Int("SCPORT", "PORT", 0);
  s.baud = r.Int("SCPORT", "BAUD", 9600);
  s.specialCard = r.Int("OPTION", "SPECIALCARD", 0) == 1;
  s.readCardMs = std::max(kMinReadCardMs, r.Int("OPTION", "READCARDTIME", 500));
  s.roomSn = r.Text("OPTION", "ROOMSN", "1", 127);
  s.uiMode = r.Int("OPTION", "UIMODE", 0);
  if (s.uiMode < 0 || s.uiMode > 3)
    s.uiMode = 0;
  s.url = r.Text("OPTION", "URL", s.url, 1023);
  s.noReserve = r.Int("OPTION", "NORESERVE", 1) != 0;
  s.soundOn = r.Int("OPTION", "SOUNDON", 0) == 1;
  s.reinTime = std::max(0, r.Int("OPTION", "REINTIME", 5));
  s.waitingTime = r.Int("OPTION", "WAITTINGTIME", 60);
  if (s.waitingTime <= 0)
    s.waitingTime = kOneYearSeconds;
  s.rejectUnregistered = r.Flag("OPTION", "未注册用户是否允许上机", false);
  s.cardOnlyMode = r.Int("OPTION", "认证模式", 0) == 1;
  s.photoDownload = r.Flag("OPTION", "照片模式", false);
  s.showPic = r.Int("OPTION", "SHOWPIC", 0) == 1;
  s.picturePath = r.Text("OPTION", "PICTUREPATH", s.picturePath, 259);
  s.picName = r.Text("OPTION", "PICNAME", "", 63);
  s.fileServerIp = r.Text("OPTION", "FILESERVERIP", s.serverIp, 19);
  s.filePicPath = r.Text("OPTION", "FILEPICPATH", s.filePicPath, 259);
  s.showCardNo = r.Int("OPTION", "SHOWCARDNO", 0) == 1;
  s.showPcName = r.Int("OPTION", "SHOWPCNAME", 0) == 1;
  s.showUsableMode = r.Int("OPTION", "SHOWUSABLEMODE", 0) == 1;
  s.freezeName = r.Text("OPTION", "FREEZENAME", s.freezeName, 127);
  s.rollMsg = r.Int("OPTION", "ROLLMSG", 0) == 1;
  s.bottomInfo = r.Text("OPTION", "BOTTOMINFO", s.bottomInfo, 127);
  s.className = r.Text("OPTION", "CLASSNAME", s.className, 31);
  s.classData = r.Flag("OPTION", "CLASSDATA", false);
  s.logonNameLabel = r.Text("OPTION", "LOGONNAME", s.logonNameLabel, 31);
  s.roomName = r.Text("OPTION", "ROOMNAME", s.roomName, 31);
  s.showCardNoOnNoUser = r.Int("OPTION", "显示卡号", 1) == 1;
  s.showIdentity = r.Flag("OPTION", "显示身份", false);
  s.showLogonName = r.Flag("OPTION", "显示登录名", true);
  s.iconMod = std::clamp(r.Int("OPTION", "ICONMOD", 7), 1, 64);
  s.textColor = r.Int("OPTION", "TEXTCOLOR", 0);
  s.textSize = std::clamp(r.Int("OPTION", "TEXTSIZE", 2), 0, 200);
  s.drag = r.Int("OPTION", "DRAG", 0) == 1;
  s.exitChord = r.Flag("OPTION", "EXITCHORD", true);
  s.leftNotice = NoticeLineBreaks(r.Text("NOTICE", "LEFTNOTICE", "", 1031));
  s.rightNotice = NoticeLineBreaks(r.Text("NOTICE", "RIGHTNOTICE", "", 1031));
  s.successBottom = r.Text("NOTICE", "刷卡成功底部提示", s.successBottom, 255);
  s.userCardIn = r.Text("DISPINFO", "USERCARDIN", s.userCardIn, 127);
  s.userCardOut = r.Text("DISPINFO", "USERCARDOUT", s.userCardOut, 127);
  return s;
}

void WriteServerIp(const std::string& iniFile, const std::string& host) {
  WritePrivateProfileStringA("SERVER", "IP", CutToGbkLength(host, 19).c_str(), iniFile.c_str());
}
