// The client-control, information-push and inbox views in the real frame with
// the area's bindings and managers fed by a scripted channel: the library
// nodes and lists, the member colours, a refused command, the inbox filled by
// a push with open marking the message read, and the format-disk dialog.
#include "console/control/ClientMsgManager.h"
#include "console/control/ControlBindings.h"
#include "console/control/ControlDialogs.h"
#include "console/control/FormatDisk.h"
#include "console/control/Launchers.h"
#include "console/core/MgrBindings.h"
#include "console/core/MonitorModeCall.h"
#include "console/core/RoomsCalls.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "tests/console/control/ControlFakes.h"
#include "tests/console/support/FrameTestSupport.h"

#include <cstring>

namespace {

CKelStruct<KELCTRLCLASS> Library(LONG id, int type, int control, const char* name) {
  CKelStruct<KELCTRLCLASS> lib;
  lib[ctrlf::kLibId].SetValue(id);
  lib[ctrlf::kLibType].SetValue(type);
  lib[ctrlf::kLibLevel].SetValue(1);
  lib[ctrlf::kLibName].SetTextUtf8(name);
  lib[ctrlf::kLibControl].SetValue(control);
  lib[ctrlf::kLibAge].SetValue(99);
  return lib;
}

// The error record of a refused request.
std::vector<BYTE> Refusal(LONG code, const char* text) {
  CKelStruct<KelCommError> error;
  error[KelCommError::kCode].SetValue(code);
  error[KelCommError::kMessage].SetTextUtf8(text);
  std::vector<BYTE> packed;
  error.PackNew(packed);
  return packed;
}

class ControlViewTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    host.loggedIn = TRUE;
    host.allRights = true;
    m_lib.Channel().SetSender(m_channel.Sender());
    m_news.Channel().SetSender(m_channel.Sender());
    m_msg.SetSender([this](DWORD code, const std::vector<BYTE>& bytes) {
      m_sent.emplace_back(code, bytes);
      return TRUE;
    });
    auto allow = Library(1, kLibraryUrl, kControlAllow, "教学网站");
    auto deny = Library(2, kLibraryUrl, kControlDeny, "游戏网站");
    m_urlLibraries = Collection<KELCTRLCLASS>({&allow, &deny});
    m_channel.replies.push_back({true, 0, m_urlLibraries});
    ASSERT_TRUE(m_lib.LoadUrlLibraries());
    BindControlArea(m_bindings, &m_lib, &m_news, &m_msg);
    host.onCall = [this](MgrCall& call) { return m_bindings.Call(call); };
    LogOn();
  }

  void Select(const std::string& text) {
    HTREEITEM item = Find(text);
    ASSERT_NE(item, nullptr) << text;
    tree->GetTreeCtrl().SelectItem(item);
    Pump();
  }

  // A command of one manager, as the document hands it on.
  void Run(RookManagerId manager, UINT command) {
    MgrCall call;
    call.op = MgrOp::Command;
    call.manager = manager;
    call.command = command;
    call.view = list;
    m_bindings.Call(call);
  }

  CMgrBindings m_bindings;
  ScriptedChannel m_channel;
  std::vector<BYTE> m_urlLibraries;
  CCtrlLibManager m_lib{nullptr};
  CNewsManager m_news{nullptr};
  CClientMsgManager m_msg{nullptr};
  std::vector<std::pair<DWORD, std::vector<BYTE>>> m_sent;
};

TEST_F(ControlViewTest, LibraryNodesAndLists) {
  m_channel.replies.push_back({true, 0, m_urlLibraries});  // the list reloads at its open
  Select("允许库");
  EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"教学网站"}));
  EXPECT_EQ(ListColumn(3), (std::vector<std::string>{"允许"}));
  ASSERT_NE(Find("教学网站"), nullptr);  // the node's library children
  EXPECT_EQ(Find("游戏网站"), nullptr);

  // The rooms area's monitor lists ask for their mode texts.
  std::string text;
  ASSERT_TRUE(CallManager(MgrOp::CtrlLibGetLimitText, nullptr, 0x400 | 1, 2, &text));
  EXPECT_EQ(text, "只禁止【游戏网站】");

  Select("软件基本库");
  EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"应用软件", "工具软件", "游戏软件", "未分类"}));
  EXPECT_NE(Find("游戏软件"), nullptr);
}

TEST_F(ControlViewTest, ALibraryWhoseKindChangesLeavesItsList) {
  m_channel.replies.push_back({true, 0, m_urlLibraries});
  Select("允许库");
  Select("教学网站");  // its URLs are asked for (no reply here: the list stays empty)
  auto changed = Library(1, kLibraryUrl, kControlDeny, "教学网站");
  std::vector<BYTE> one;
  changed.PackNew(one);
  auto deny = Library(2, kLibraryUrl, kControlDeny, "游戏网站");
  m_channel.replies.clear();
  m_channel.replies.push_back({true, 0, one});                                          // 0x310002
  m_channel.replies.push_back({true, 0, Collection<KELCTRLCLASS>({&changed, &deny})});  // the list's reload
  seams->DriveModal(458, [](CDialog& dlg) {
    EXPECT_EQ(dlg.GetWindowText(), "修改网址库");
    static_cast<CComboBox*>(dlg.GetDlgItem(1191))->SetCurSel(0);  // 禁止
    AfxTestClick(&dlg, IDOK);
  });
  Run(RookManagerId::CtrlLib, 44009);
  Pump();
  EXPECT_EQ(tree->GetTreeCtrl().GetItemText(tree->GetTreeCtrl().GetSelectedItem()), "允许库");
  EXPECT_TRUE(ListColumn(1).empty());
  EXPECT_EQ(Find("教学网站"), nullptr);
  EXPECT_EQ(m_lib.FindLibrary(1, kLibraryUrl)->fields[ctrlf::kLibControl].Value(), kControlDeny);
}

TEST_F(ControlViewTest, AFailedCreateKeepsTheEditorOpenWithItsInput) {
  m_channel.replies.push_back({true, 0, m_urlLibraries});
  Select("禁止库");
  const std::vector<BYTE> refusal = Refusal(0x1000008, "名称已存在");
  m_channel.replies.clear();
  m_channel.replies.push_back({true, 0x1000008, refusal});
  std::string kept, control;
  bool stillOpen = false;
  seams->DriveModal(458, [&](CDialog& dlg) {
    // Created under 禁止库: the kind is preset and cannot change.
    auto* kind = static_cast<CComboBox*>(dlg.GetDlgItem(1191));
    control = kind->GetLBText(kind->GetCurSel());
    EXPECT_FALSE(dlg.GetDlgItem(1191)->IsWindowEnabled());
    dlg.SetDlgItemText(1157, "游戏网站");
    AfxTestClick(&dlg, IDOK);
    stillOpen = dlg.IsWindowVisible() != FALSE;
    kept = dlg.GetDlgItemText(1157);
    AfxTestClick(&dlg, IDCANCEL);
  });
  Run(RookManagerId::CtrlLib, 44007);
  EXPECT_EQ(control, "禁止");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(kept, "游戏网站");
  EXPECT_EQ(seams->LastMessageBoxText(), "创建网址库失败！\n名称已存在");
  ASSERT_FALSE(m_channel.sent.empty());
  CKelStruct<KELCTRLCLASS> arg;
  const auto& bytes = m_channel.sent.back().second;
  ASSERT_EQ(arg.Unpack(bytes.data(), static_cast<DWORD>(bytes.size())), bytes.size());
  EXPECT_EQ(arg[ctrlf::kLibControl].Value(), kControlDeny);
  EXPECT_EQ(arg[ctrlf::kLibAge].Value(), 99);
  EXPECT_FALSE(arg[ctrlf::kLibId].IsPresent());
}

TEST_F(ControlViewTest, ARefusedDeleteSaysWhy) {
  CKelStruct<KELCTRLURL> a, b;
  a[ctrlf::kUrlId].SetValue(11);
  a[ctrlf::kUrlLibrary].SetValue(1);
  a[ctrlf::kUrlDomain].SetTextUtf8("www.edu.cn");
  b[ctrlf::kUrlId].SetValue(12);
  b[ctrlf::kUrlLibrary].SetValue(1);
  b[ctrlf::kUrlDomain].SetTextUtf8("www.nlc.cn");
  m_channel.replies.push_back({true, 0, m_urlLibraries});
  Select("允许库");
  m_channel.replies.push_back({true, 0, Collection<KELCTRLURL>({&a, &b})});
  Select("教学网站");
  ASSERT_EQ(ListColumn(1), (std::vector<std::string>{"www.edu.cn", "www.nlc.cn"}));
  list->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  list->GetListCtrl().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  const std::vector<BYTE> refusal = Refusal(0x1000009, "该网址正被使用");
  m_channel.replies.push_back({true, 0, {}});               // the first goes
  m_channel.replies.push_back({true, 0x1000009, refusal});  // the second is refused
  seams->DriveModal(211, [](CDialog& dlg) { AfxTestClick(&dlg, IDOK); });
  Run(RookManagerId::CtrlLib, 44004);
  EXPECT_EQ(seams->LastMessageBoxText(), "以下网址未能删除：\n2:www.nlc.cn：该网址正被使用");
  EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"www.nlc.cn"}));
}

TEST_F(ControlViewTest, InformationPushColumnsItemsAndPreview) {
  CKelStruct<KELRCNAVICLASS> books, links;
  books[newsf::kColId].SetValue(1);
  books[newsf::kColType].SetValue(1);
  books[newsf::kColName].SetTextUtf8("新书推荐");
  books[newsf::kColOrder].SetValue(1);
  books[newsf::kColReview].SetValue(2);
  links[newsf::kColId].SetValue(5);
  links[newsf::kColType].SetValue(kColumnLinks);
  links[newsf::kColName].SetTextUtf8("网址导航");
  links[newsf::kColOrder].SetValue(2);
  links[newsf::kColReview].SetValue(1);
  CKelStruct<KELRCNAVI> a, b, other;
  for (auto* it : {&a, &b, &other}) {
    (*it)[newsf::kItemColumn].SetValue(1);
    (*it)[newsf::kItemDate].SetValue(20240101);
  }
  a[newsf::kItemId].SetValue(1);
  a[newsf::kItemName].SetTextUtf8("三体");
  b[newsf::kItemId].SetValue(2);
  b[newsf::kItemName].SetTextUtf8("活着");
  other[newsf::kItemId].SetValue(3);
  other[newsf::kItemColumn].SetValue(5);
  m_channel.replies.push_back({true, 0, Collection<KELRCNAVICLASS>({&books, &links})});
  m_channel.replies.push_back({true, 0, Collection<KELRCNAVI>({&a, &b, &other})});
  ASSERT_TRUE(m_news.LoadColumns());
  ASSERT_TRUE(m_news.LoadItems());

  Select("资讯信息管理");
  EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"新书推荐", "网址导航"}));
  EXPECT_EQ(ListColumn(4), (std::vector<std::string>{"已审查", "未审查"}));
  Select("新书推荐");
  EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"三体", "活着"}));  // the other column's item is not listed

  std::vector<std::vector<std::string>> spawned;
  SetSpawnerForTest([&spawned](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return 0;
  });
  host.ini["SERVER/IP"] = "127.0.0.1";
  host.ini["SERVER/PORT"] = "10403";
  MgrCall call;
  call.op = MgrOp::Command;
  call.manager = RookManagerId::News;
  call.command = 42008;
  call.view = list;
  m_bindings.Call(call);  // no row selected: nothing
  list->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  list->GetListCtrl().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  m_bindings.Call(call);  // two rows: nothing
  EXPECT_TRUE(spawned.empty());
  list->GetListCtrl().SetItemState(1, 0, LVIS_SELECTED);
  m_bindings.Call(call);
  SetSpawnerForTest(nullptr);
  ASSERT_EQ(spawned.size(), 1u);
  ASSERT_EQ(spawned[0].size(), 2u);
  EXPECT_EQ(spawned[0][0], GetProgramDirectory() + "Dovrel/Dovrel");
  EXPECT_EQ(spawned[0][1], "KEL:\\Client?IP=127.0.0.1&PORT=10403&TAB=1");

  // A links column takes no items: the item editor says so and closes.
  Select("网址导航");
  call.command = 42003;
  seams->DriveModal(1072, [](CDialog&) {});
  m_bindings.Call(call);
  EXPECT_EQ(seams->LastMessageBoxText(), "该栏目下不需要新建资源");
}

TEST_F(ControlViewTest, EditorsSendTheTextsTheyDidNotChangeAsTheyCame) {
  CKelStruct<KELRCNAVICLASS> books;
  books[newsf::kColId].SetValue(1);
  books[newsf::kColType].SetValue(1);
  books[newsf::kColName].SetTextUtf8("新书推荐");
  books[newsf::kColOrder].SetValue(1);
  books[newsf::kColReview].SetValue(2);
  // An introduction of 1,300 GBK bytes and texts with line breaks.
  std::string intro;
  while (intro.size() < 1300)
    intro += "介绍";
  intro += "\r\n末行";
  CKelStruct<KELRCNAVI> item;
  item[newsf::kItemColumn].SetValue(1);
  item[newsf::kItemDate].SetValue(20240101);
  item[newsf::kItemId].SetValue(1);
  item[newsf::kItemName].SetTextUtf8("三体");
  item[newsf::kItemLink].SetTextUtf8("http://lib.example.cn/santi");
  item[newsf::kItemIntro].SetTextUtf8(intro);
  item[newsf::kItemNote].SetTextUtf8("第一行\r\n第二行");
  item[newsf::kItemReview].SetValue(2);
  m_channel.replies.push_back({true, 0, Collection<KELRCNAVICLASS>({&books})});
  m_channel.replies.push_back({true, 0, Collection<KELRCNAVI>({&item})});
  ASSERT_TRUE(m_news.LoadColumns());
  ASSERT_TRUE(m_news.LoadItems());
  Select("资讯信息管理");
  Select("新书推荐");
  list->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);

  auto sentItem = [this]() {
    CKelStruct<KELRCNAVI> sent;
    EXPECT_FALSE(m_channel.sent.empty());
    if (!m_channel.sent.empty())
      sent.Unpack(m_channel.sent.back().second.data(), static_cast<DWORD>(m_channel.sent.back().second.size()));
    return sent;
  };
  // 修改 and 确定 without an edit: every text goes back whole.
  std::vector<BYTE> stored;
  item.PackNew(stored);
  m_channel.replies.push_back({true, 0, stored});
  seams->DriveModal(1072, [](CDialog& dlg) { AfxTestClick(&dlg, IDOK); });
  Run(RookManagerId::News, 42007);
  CKelStruct<KELRCNAVI> sent = sentItem();
  EXPECT_EQ(GbkToUtf8(sent[newsf::kItemIntro].TextOrEmpty()), intro);
  EXPECT_EQ(GbkToUtf8(sent[newsf::kItemNote].TextOrEmpty()), "第一行\r\n第二行");
  EXPECT_EQ(GbkToUtf8(sent[newsf::kItemName].TextOrEmpty()), "三体");

  // A name typed anew is sent; the texts left alone still come back whole.
  const std::size_t before = m_channel.sent.size();
  list->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  m_channel.replies.push_back({true, 0, stored});
  seams->DriveModal(1072, [](CDialog& dlg) {
    dlg.SetDlgItemText(1351, "三体（典藏版）");
    AfxTestClick(&dlg, IDOK);
  });
  Run(RookManagerId::News, 42007);
  ASSERT_EQ(m_channel.sent.size(), before + 1);
  sent = sentItem();
  EXPECT_EQ(GbkToUtf8(sent[newsf::kItemName].TextOrEmpty()), "三体（典藏版）");
  EXPECT_EQ(GbkToUtf8(sent[newsf::kItemIntro].TextOrEmpty()), intro);
  EXPECT_EQ(GbkToUtf8(sent[newsf::kItemNote].TextOrEmpty()), "第一行\r\n第二行");
}

TEST_F(ControlViewTest, TheColumnEditorStaysOpenForTheNextColumn) {
  m_channel.replies.push_back({true, 0, Collection<KELRCNAVICLASS>({})});
  ASSERT_TRUE(m_news.LoadColumns());
  Select("资讯信息管理");
  CKelStruct<KELRCNAVICLASS> stored;
  stored[newsf::kColId].SetValue(1);
  stored[newsf::kColType].SetValue(1);
  stored[newsf::kColName].SetTextUtf8("新书推荐");
  stored[newsf::kColOrder].SetValue(7);
  std::vector<BYTE> one;
  stored.PackNew(one);
  m_channel.replies.push_back({true, 0, one});
  std::string order, name;
  seams->DriveModal(1071, [&](CDialog& dlg) {
    dlg.SetDlgItemText(1350, "新书推荐");
    dlg.SetDlgItemText(1196, "7");
    AfxTestClick(&dlg, IDOK);
    order = dlg.GetDlgItemText(1196);
    name = dlg.GetDlgItemText(1350);
    dlg.SetDlgItemText(1196, "0");  // refused by the range check, nothing sent
    AfxTestClick(&dlg, IDOK);
    AfxTestClick(&dlg, IDCANCEL);
  });
  MgrCall call;
  call.op = MgrOp::Command;
  call.manager = RookManagerId::News;
  call.command = 42002;
  call.view = list;
  const std::size_t before = m_channel.sent.size();
  m_bindings.Call(call);
  EXPECT_EQ(order, "8");
  EXPECT_EQ(name, "");
  EXPECT_EQ(m_channel.sent.size(), before + 1);
  EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"新书推荐"}));
  EXPECT_NE(Find("新书推荐"), nullptr);
}

TEST_F(ControlViewTest, ARefusedCommandSaysSo) {
  host.allRights = false;
  m_channel.replies.push_back({true, 0, m_urlLibraries});
  Select("允许库");
  Run(RookManagerId::CtrlLib, 44007);
  EXPECT_EQ(seams->LastMessageBoxText(), "当前管理员不能进行本操作！");
  EXPECT_TRUE(seams->ModalDialogs().empty());
}

TEST_F(ControlViewTest, TheInboxFillsFromPushesAndOpenMarksRead) {
  std::vector<BYTE> bytes(304, 0);
  const std::int32_t head[4] = {3, 11, 0, 1728964800};
  std::memcpy(bytes.data(), head, sizeof head);
  std::memcpy(bytes.data() + 16, "s2023101", 8);
  const std::string text = Utf8ToGbk("耳机没有声音");
  std::memcpy(bytes.data() + 48, text.data(), text.size());
  NETNOTIFY n{};
  n.code = 0x120001;
  n.length = 304;
  n.data = bytes.data();
  EXPECT_TRUE(m_msg.OnServerNotify(&n));

  MgrCall show;
  show.op = MgrOp::ClientMsgShowMessages;
  show.view = list;
  list->SetLayout(21, 4);
  ASSERT_TRUE(m_bindings.Call(show));
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"s2023101"}));
  EXPECT_EQ(ListColumn(3), (std::vector<std::string>{"耳机没有声音"}));

  list->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  // Closed with 关闭: read all the same, and nothing is sent.
  seams->DriveModal(190, [](CDialog& dlg) { AfxTestClick(&dlg, IDCANCEL); });
  MgrCall open;
  open.op = MgrOp::ClientMsgOpenMessage;
  open.view = list;
  ASSERT_TRUE(m_bindings.Call(open));
  EXPECT_EQ(m_msg.FindMessage(11)->readFlag, 1);
  EXPECT_TRUE(m_sent.empty());

  // Reply: the text typed goes out with the administrator's name.
  list->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  seams->DriveModal(225, [](CDialog& dlg) {
    dlg.SetDlgItemText(1029, "马上来");
    AfxTestClick(&dlg, IDOK);
  });
  Run(RookManagerId::ClientMsg, 35602);
  ASSERT_EQ(m_sent.size(), 1u);
  ASSERT_EQ(m_sent[0].second.size(), sizeof(CLIENTMSG));
  CLIENTMSG sent{};
  std::memcpy(&sent, m_sent[0].second.data(), sizeof sent);
  EXPECT_STREQ(sent.userName, "admin");
  EXPECT_EQ(GbkFieldToUtf8(sent.text), "马上来");
}

// A message from a user, as the server pushes it.
void PushMessage(CClientMsgManager& msg, std::int32_t machine, std::int32_t id, const char* user, const char* words) {
  std::vector<BYTE> bytes(304, 0);
  const std::int32_t head[4] = {machine, id, 0, 1728964800};
  std::memcpy(bytes.data(), head, sizeof head);
  std::memcpy(bytes.data() + 16, user, std::strlen(user));
  const std::string text = Utf8ToGbk(words);
  std::memcpy(bytes.data() + 48, text.data(), text.size());
  NETNOTIFY n{};
  n.code = 0x120001;
  n.length = 304;
  n.data = bytes.data();
  msg.OnServerNotify(&n);
}

TEST_F(ControlViewTest, ReplyFromTheOpenedMessageKeepsItsRowAndAsksTheRight) {
  PushMessage(m_msg, 3, 11, "s2023101", "耳机没有声音");
  PushMessage(m_msg, 4, 12, "s2023102", "打印机卡纸");
  MgrCall show;
  show.op = MgrOp::ClientMsgShowMessages;
  show.view = list;
  list->SetLayout(21, 4);
  ASSERT_TRUE(m_bindings.Call(show));
  const std::vector<std::string> users = ListColumn(0);
  const int row = users[0] == "s2023102" ? 0 : 1;
  MgrCall open;
  open.op = MgrOp::ClientMsgOpenMessage;
  open.view = list;

  // 回复 in the opened message: the list is refilled in between, the reply
  // still goes to the message chosen.
  list->GetListCtrl().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  seams->DriveModal(190, [](CDialog& dlg) { AfxTestClick(&dlg, IDOK); });
  seams->DriveModal(225, [](CDialog& dlg) {
    dlg.SetDlgItemText(1029, "马上来");
    AfxTestClick(&dlg, IDOK);
  });
  ASSERT_TRUE(m_bindings.Call(open));
  ASSERT_EQ(m_sent.size(), 1u);
  CLIENTMSG sent{};
  std::memcpy(&sent, m_sent[0].second.data(), sizeof sent);
  EXPECT_EQ(sent.messageId, 12);
  EXPECT_EQ(sent.machineId, 4);
  EXPECT_EQ(GbkFieldToUtf8(sent.text), "马上来");

  // Without the right of 回复 the reply dialog does not open.
  host.allRights = false;
  m_sent.clear();
  const std::size_t dialogs = seams->ModalDialogs().size();
  list->GetListCtrl().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  seams->DriveModal(190, [](CDialog& dlg) { AfxTestClick(&dlg, IDOK); });
  ASSERT_TRUE(m_bindings.Call(open));
  EXPECT_EQ(seams->LastMessageBoxText(), "当前管理员不能进行本操作！");
  EXPECT_EQ(seams->ModalDialogs().size(), dialogs + 1);  // the message only
  EXPECT_TRUE(m_sent.empty());
}

TEST_F(ControlViewTest, TheCommandRowsOfTheArea) {
  const CCommandTable& table = m_bindings.Commands();
  const struct {
    UINT id;
    std::vector<int> popups;
    int group;
  } cases[] = {
      {35601, {18}, -1},       {35602, {18}, 1027}, {35603, {18}, -1},       {44001, {72, 73}, 1027},
      {44004, {73}, 1027},     {44005, {73}, -1},   {44006, {73}, 1027},     {44007, {74}, 1027},
      {44008, {72}, 1027},     {44009, {72}, 1027}, {44202, {83}, 1027},     {44203, {84}, 1027},
      {44204, {84}, 1027},     {44205, {84}, 1027}, {44206, {85}, 1027},     {44207, {86}, 1027},
      {44208, {85}, 1027},     {44209, {86}, 1027}, {44210, {89}, 1027},     {42002, {76}, 1027},
      {42003, {77, 78}, 1027}, {42004, {76}, 1027}, {42005, {76, 77}, 1027}, {42006, {78}, 1027},
      {42007, {78}, 1027},     {42008, {78}, -1},
  };
  for (const auto& c : cases) {
    const CommandRow* row = table.Find(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(row->popups, c.popups) << c.id;
    EXPECT_EQ(row->right.group, c.group) << c.id;
    if (c.group >= 0) {
      EXPECT_EQ(row->right.bit, 2) << c.id;
    }
    EXPECT_FALSE(row->text.empty()) << c.id;
  }
  // The inbox's 回复 from its menu row: one selected message, the right asked.
  const CommandRow* reply = table.Find(35602);
  CommandContext ctx;
  ctx.popup = 18;
  ctx.fromList = true;
  ctx.selectedRows = 2;
  EXPECT_FALSE(CCommandTable::Enabled(*reply, ctx, [](int, int, int) { return true; }));
  ctx.selectedRows = 1;
  EXPECT_TRUE(CCommandTable::Enabled(*reply, ctx, [](int, int, int) { return true; }));
  EXPECT_FALSE(CCommandTable::Enabled(*reply, ctx, [](int, int g, int b) { return !(g == 1027 && b == 2); }));
}

TEST_F(ControlViewTest, AddingMembersStoresTheCheckedCandidates) {
  CKelStruct<KELPROGRAM> office, tool;
  for (auto* p : {&office, &tool}) {
    (*p)[ctrlf::kProgCategory].SetValue(0x20000);
    (*p)[ctrlf::kProgKind].SetValue(1);
  }
  office[ctrlf::kProgId].SetValue(1);
  office[ctrlf::kProgProduct].SetTextUtf8("文字处理");
  tool[ctrlf::kProgId].SetValue(2);
  tool[ctrlf::kProgProduct].SetTextUtf8("打包工具");
  m_channel.replies.push_back({true, 0, Collection<KELPROGRAM>({&office, &tool})});
  ASSERT_TRUE(m_lib.LoadPrograms());
  m_channel.replies.push_back({true, 0, Collection<KELCTRLSW>({})});
  ASSERT_TRUE(m_lib.LoadLibraryMembers());
  auto lib = Library(4, kLibrarySoftware, kControlAllow, "教学软件");
  m_channel.replies.push_back({true, 0, Collection<KELCTRLCLASS>({&lib})});
  ASSERT_TRUE(m_lib.LoadSoftwareLibraries());
  m_lib.m_nMemberLibrary = 4;

  // The server's stored member for the one checked row.
  CKelStruct<KELCTRLSW> stored;
  stored[ctrlf::kMemId].SetValue(9);
  stored[ctrlf::kMemLibrary].SetValue(4);
  stored[ctrlf::kMemType].SetValue(kMemberSoftware);
  stored[ctrlf::kMemObject].SetValue(2);
  std::vector<BYTE> one;
  stored.PackNew(one);
  m_channel.replies.push_back({true, 0, one});
  int rowsAfter = -1;
  seams->DriveModal(1372, [&rowsAfter](CDialog& dlg) {
    auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(1014));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    // A click on the first column's header sorts the rows by it (打 before 文 in code page 936 order).
    NMLISTVIEW nm{};
    nm.hdr.hwndFrom = list->GetSafeHwnd();
    nm.hdr.idFrom = 1014;
    nm.hdr.code = LVN_COLUMNCLICK;
    nm.iSubItem = 0;
    dlg.SendMessage(WM_NOTIFY, 1014, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(list->GetItemText(0, 0), "打包工具");
    EXPECT_EQ(list->GetItemData(0), 2u);
    list->SetCheck(0, TRUE);
    AfxTestClick(&dlg, IDOK);
    rowsAfter = list->GetItemCount();
    AfxTestClick(&dlg, IDCANCEL);
  });
  Run(RookManagerId::CtrlLib, 44205);
  EXPECT_EQ(rowsAfter, 1);  // the added program left the candidates
  ASSERT_FALSE(m_channel.sent.empty());
  EXPECT_EQ(m_channel.sent.back().first, 0x330002u);
  CKelStruct<KELCTRLSW> arg;
  const auto& bytes = m_channel.sent.back().second;
  ASSERT_EQ(arg.Unpack(bytes.data(), static_cast<DWORD>(bytes.size())), bytes.size());
  EXPECT_FALSE(arg[ctrlf::kMemId].IsPresent());
  EXPECT_EQ(arg[ctrlf::kMemLibrary].Value(), 4);
  EXPECT_EQ(arg[ctrlf::kMemObject].Value(), 2);
  EXPECT_EQ(ServerText(arg[ctrlf::kMemName]), "打包工具");
}

TEST_F(ControlViewTest, SelectedSoftwareGoesToTheChosenLibrary) {
  CKelStruct<KELPROGRAM> tool;
  tool[ctrlf::kProgId].SetValue(2);
  tool[ctrlf::kProgCategory].SetValue(0x40000);
  tool[ctrlf::kProgKind].SetValue(1);
  tool[ctrlf::kProgProduct].SetTextUtf8("压缩工具");
  m_channel.replies.push_back({true, 0, Collection<KELPROGRAM>({&tool})});
  ASSERT_TRUE(m_lib.LoadPrograms());
  auto lib = Library(4, kLibrarySoftware, kControlDeny, "游戏软件");
  m_channel.replies.push_back({true, 0, Collection<KELCTRLCLASS>({&lib})});
  ASSERT_TRUE(m_lib.LoadSoftwareLibraries());
  list->SetLayout(97, 9);
  list->SetCellText(0, 0, "1");
  list->GetListCtrl().SetItemData(0, 2);
  list->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  CKelStruct<KELCTRLSW> stored;
  stored[ctrlf::kMemId].SetValue(1);
  stored[ctrlf::kMemLibrary].SetValue(4);
  std::vector<BYTE> one;
  stored.PackNew(one);
  m_channel.replies.push_back({true, 0, one});
  std::string title, object;
  seams->DriveModal(1374, [&](CDialog& dlg) {
    title = dlg.GetWindowText();
    object = static_cast<CListBox*>(dlg.GetDlgItem(1382))->GetText(0);
    AfxTestClick(&dlg, IDOK);
  });
  Run(RookManagerId::CtrlLib, 44208);
  EXPECT_EQ(title, "添加 到指定库");
  EXPECT_EQ(object, "压缩工具");
  ASSERT_FALSE(m_channel.sent.empty());
  EXPECT_EQ(m_channel.sent.back().first, 0x330002u);
  CKelStruct<KELCTRLSW> arg;
  const auto& bytes = m_channel.sent.back().second;
  ASSERT_EQ(arg.Unpack(bytes.data(), static_cast<DWORD>(bytes.size())), bytes.size());
  EXPECT_EQ(arg[ctrlf::kMemLibrary].Value(), 4);
  EXPECT_EQ(arg[ctrlf::kMemObject].Value(), 2);
  EXPECT_EQ(ServerText(arg[ctrlf::kMemName]), "压缩工具");
}

TEST_F(ControlViewTest, InstalledSoftwareOfAMachine) {
  CKelStruct<KELPCSWINFO> a;
  a[ctrlf::kProgId].SetValue(1);
  a[ctrlf::kProgKind].SetValue(1);
  a[16].SetTextUtf8("文字处理");
  a[19].SetValue(5);
  m_channel.replies.push_back({true, 0, Collection<KELPCSWINFO>({&a})});
  TargetChoice choice;
  choice.ids = {3};
  choice.names = {"PC103"};
  std::string count;
  int rows = -1;
  seams->DriveModal(1373, [&](CDialog& dlg) {
    count = dlg.GetDlgItemText(1157);
    rows = static_cast<CListCtrl*>(dlg.GetDlgItem(1380))->GetItemCount();
    dlg.EndDialog(IDCANCEL);  // Esc: the dialog has no buttons
  });
  MgrCall call;
  call.op = MgrOp::CtrlLibShowInstalledSoftware;
  call.SetData(&choice);
  ASSERT_TRUE(m_bindings.Call(call));
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(count, "PC103   软件总数:1");
  ASSERT_FALSE(m_channel.sent.empty());
  EXPECT_EQ(m_channel.sent.back().first, 0x342001u);
}

TEST_F(ControlViewTest, FormatDiskDialogDefaultsToD) {
  TargetChoice choice;
  choice.names = {"PC101", "PC102"};
  choice.ids = {1, 2};
  MgrCall call;
  call.op = MgrOp::ControlFormatDisk;
  call.SetData(&choice);
  seams->DriveModal(429, [](CDialog& dlg) { AfxTestClick(&dlg, IDOK); });
  ASSERT_TRUE(m_bindings.Call(call));
  EXPECT_EQ(choice.text, "D");
  ASSERT_EQ(m_sent.size(), 2u);
  EXPECT_EQ(m_sent[1].first, 0x220006u);
  const BYTE expected[40] = {2, 0, 0, 0, 0x00, 0x08, 0, 0, 'D'};
  ASSERT_EQ(m_sent[1].second.size(), 40u);
  EXPECT_EQ(std::memcmp(m_sent[1].second.data(), expected, 40), 0);

  // Cancel sends nothing; nor does a call without targets, which asks nothing.
  m_sent.clear();
  seams->DriveModal(429, [](CDialog& dlg) { AfxTestClick(&dlg, IDCANCEL); });
  EXPECT_FALSE(m_bindings.Call(call));
  TargetChoice none;
  call.SetData(&none);
  EXPECT_FALSE(m_bindings.Call(call));
  EXPECT_TRUE(m_sent.empty());
}

TEST_F(ControlViewTest, MessagesToMachines) {
  TargetChoice choice;
  choice.names = {"多媒体教室"};
  choice.ids = {4, 5, 6};
  choice.room = true;
  MgrCall call;
  call.op = MgrOp::ClientMsgSendMessage;
  call.SetData(&choice);
  seams->DriveModal(189, [](CDialog& dlg) {
    EXPECT_EQ(dlg.GetDlgItemText(1013), "目标机房");
    dlg.SetDlgItemText(1029, "下课了");
    AfxTestClick(&dlg, IDOK);
  });
  ASSERT_TRUE(m_bindings.Call(call));
  ASSERT_EQ(m_sent.size(), 3u);
  CLIENTMSG sent{};
  std::memcpy(&sent, m_sent[2].second.data(), sizeof sent);
  EXPECT_EQ(sent.machineId, 6);
  EXPECT_STREQ(sent.userName, "admin");
  EXPECT_EQ(GbkFieldToUtf8(sent.text), "下课了");
}

TEST_F(ControlViewTest, TemporaryMonitorModesForTheRoomsArea) {
  // The restriction choices: the libraries of the type that deny or allow, the
  // levels, and the current entry preselected only when it is offered.
  struct Case {
    int list;
    std::int64_t current;
    std::size_t count;
    int selected;
    const char* second;
  } cases[] = {
      {0, 2000000001LL, 3, 1, "只允许【教学网站】"},
      {0, 1000000002LL, 3, 2, "只允许【教学网站】"},
      {2, 0, 3, 0, "允许【教学网站】以及该级别下的库"},
      {1, 2000000005LL, 11, 10, "禁止到1级库"},
      {1, -1, 11, -1, "禁止到1级库"},
  };
  for (const Case& c : cases) {
    MonitorModeCall call;
    call.type = kLibraryUrl;
    call.list = c.list;
    call.current = c.current;
    ASSERT_TRUE(CallManager(MgrOp::CtrlLibFillMonitorCombo, nullptr, 0, 0, &call));
    ASSERT_EQ(call.entries.size(), c.count) << c.list;
    EXPECT_EQ(call.entries[0], (std::pair<std::string, std::int64_t>{"不限制", 0}));
    EXPECT_EQ(call.entries[1].first, c.second);
    EXPECT_EQ(call.selected, c.selected) << c.list << " " << c.current;
  }
  // A library id whose allow code is beyond a signed 32-bit value keeps its code.
  auto big = Library(900000000, kLibraryUrl, kControlAllow, "大编号库");
  auto allow = Library(1, kLibraryUrl, kControlAllow, "教学网站");
  m_channel.replies.push_back({true, 0, Collection<KELCTRLCLASS>({&allow, &big})});
  ASSERT_TRUE(m_lib.LoadUrlLibraries());
  MonitorModeCall wide;
  wide.current = 2900000000LL;
  ASSERT_TRUE(CallManager(MgrOp::CtrlLibFillMonitorCombo, nullptr, 0, 0, &wide));
  ASSERT_EQ(wide.entries.size(), 3u);
  EXPECT_EQ(wide.entries[2].second, 2900000000LL);
  EXPECT_EQ(wide.selected, 2);

  MonitorModeCall software;
  software.type = kLibrarySoftware;
  ASSERT_TRUE(CallManager(MgrOp::CtrlLibFillMonitorCombo, nullptr, 0, 0, &software));
  EXPECT_EQ(software.entries.size(), 1u);  // no software library is loaded

  // The requests: the block as it is, 0x2200C9 or 0x2200CA by type, the status back.
  const std::int32_t block[13] = {2, 1, 0x402, 1, 1729000000};
  MonitorModeCall send;
  std::memcpy(send.block.data(), block, sizeof block);
  m_channel.replies.push_back({true, 0, {}});
  ASSERT_TRUE(CallManager(MgrOp::CtrlLibSendTempMode, nullptr, 0, 0, &send));
  EXPECT_EQ(send.status, 0);
  ASSERT_FALSE(m_channel.sent.empty());
  EXPECT_EQ(m_channel.sent.back().first, 0x2200C9u);
  EXPECT_EQ(m_channel.sent.back().second, std::vector<BYTE>(send.block.begin(), send.block.end()));
  send.type = 2;
  m_channel.replies.push_back({true, 0x100000C, Refusal(0x100000C, "没有该机房")});
  ASSERT_TRUE(CallManager(MgrOp::CtrlLibSendTempMode, nullptr, 0, 0, &send));
  EXPECT_EQ(m_channel.sent.back().first, 0x2200CAu);
  EXPECT_EQ(send.status, 0x100000C);
  ASSERT_TRUE(CallManager(MgrOp::CtrlLibSendTempMode, nullptr, 0, 0, &send));  // no reply
  EXPECT_EQ(send.status, 0x1000001);
}
}  // namespace
