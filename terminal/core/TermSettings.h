#pragma once
// The terminal's settings: WRENCARD.ini beside the program. Read once at start-up;
// texts are UTF-8 here (the file may be GBK, Chinese key names included) and cut
// at their GBK byte limits. Two keys are our own: SERVER/ALLOWIPEDIT lets the
// server-address dialog write a new address (off: the configured server stays),
// OPTION/EXITCHORD 0 switches the Shift+Ctrl+F12 exit off.

#include <string>

inline constexpr char kWrenIniName[] = "WRENCARD.ini";
inline constexpr int kDefaultTermPort = 10403;
inline constexpr int kMinReadCardMs = 50;
inline constexpr int kOneYearSeconds = 31536000;

struct WrenSettings {
  // SERVER
  std::string serverIp = "192.168.0.1";  // at most 19 bytes
  int serverPort = kDefaultTermPort;
  bool allowIpEdit = false;
  // SCPORT
  int serialPort = 0;
  int baud = 9600;
  // OPTION
  bool specialCard = false;
  int readCardMs = 500;
  std::string roomSn = "1";  // at most 127 bytes
  int uiMode = 0;            // 0 idle, 1 web page, 2 web band, 3 machine board
  std::string url = "http://127.0.0.1/";
  bool noReserve = true;
  bool soundOn = false;
  int reinTime = 5;
  int waitingTime = 60;             // seconds a result stays; 0 in the file = one year
  bool rejectUnregistered = false;  // 未注册用户是否允许上机
  bool cardOnlyMode = false;        // 认证模式 1
  bool photoDownload = false;       // 照片模式
  bool showPic = false;
  std::string picturePath = ".\\";
  std::string picName;
  std::string fileServerIp;  // default: serverIp
  std::string filePicPath = ".\\";
  bool showCardNo = false;
  bool showPcName = false;
  bool showUsableMode = false;
  std::string freezeName = "注意透支会冻结卡";
  bool rollMsg = false;
  std::string bottomInfo = "欢   迎    您    到    本    机    房    上    机";  // at most 127 bytes
  std::string className = "班级";
  bool classData = false;
  std::string logonNameLabel = "用户名";
  std::string roomName = "机   房";
  bool showCardNoOnNoUser = true;  // 显示卡号
  bool showIdentity = false;       // 显示身份
  bool showLogonName = true;       // 显示登录名
  int iconMod = 7;
  int textColor = 0;
  int textSize = 2;
  bool drag = false;
  bool exitChord = true;
  std::string computerName;  // SERVER/COMPUTERNAME: registers under this name instead of the host name
  // NOTICE
  std::string leftNotice;  // "\n" pairs become line breaks; at most 1031 bytes
  std::string rightNotice;
  std::string successBottom = "刷  卡  成  功，请  按  系  统  提  示  上  机";
  // DISPINFO
  std::string userCardIn = "请使用您的上机卡";
  std::string userCardOut = "刷卡退出";
};

WrenSettings ReadWrenSettings(const std::string& iniFile);
// After a connection that worked: SERVER/IP := host.
void WriteServerIp(const std::string& iniFile, const std::string& host);
// The two-character sequences backslash-n as line breaks.
std::string NoticeLineBreaks(const std::string& text);
