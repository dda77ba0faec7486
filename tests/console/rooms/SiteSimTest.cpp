// CSiteManager against the central-server simulator, a second simulator on
// 127.0.0.2 running as a branch server, and a branch address whose listener
// never answers.
#include "console/rooms/SiteManager.h"

#include "console/queries/QueryFormat.h"
#include "console/queries/QueryManager.h"
#include "console/queries/QueryRoomUse.h"
#include "console/queries/QuerySiteStats.h"
#include "console/queries/QuerySiteUsage.h"
#include "console/rooms/SiteCascadeCalls.h"
#include "console/rooms/SiteUsageCalls.h"

#include "COMMON/SockWorker.h"
#include "console/core/Admin.h"
#include "platform/win/Sockets.h"
#include "tests/console/queries/FakeSites.h"
#include "tests/console/rooms/RoomsFakes.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <string>

namespace {

// Accepts connections into its backlog and never says a word.
class SilentListener {
 public:
  SilentListener(const char* ip, int port) {
    m_fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, ip, &a.sin_addr);
    const int on = 1;
    setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    m_ok = bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(m_fd, 4) == 0;
  }
  ~SilentListener() { close(m_fd); }
  bool ok() const { return m_ok; }

 private:
  int m_fd = -1;
  bool m_ok = false;
};

// The site dialogs' cascade answered by the site manager, as the binding table
// joins them (this console's own site from the frame host).
void UseSiteCascade(QueryLookups& l, CSiteManager& sites) {
  l.siteServers = [&sites](SiteServerList* q) {
    return AnswerSiteServers(sites, GetFrameHost()->GetCurrentSiteId(), q);
  };
  l.branchSites = [&sites](SiteBranchCall* q) {
    return AnswerBranchSites(sites, GetFrameHost()->GetCurrentSiteId(), q);
  };
}

class SiteSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_sim.ok()) << m_sim.error();
    ASSERT_TRUE(m_branch.ok()) << "branch: " << m_branch.error();
    ASSERT_TRUE(LogOnToSim(m_sock, m_admin, m_sim.port()));
    m_sites.SetUi(&m_ui);
    m_sites.SetBranchPort(m_branch.port());
  }
  void TearDown() override { m_sock.Close(); }

  SimClockGuard m_clock;
  RoomsHost m_host;
  RecordingUi m_ui;
  SimServerProcess m_sim{{"--demo"}};
  SimServerProcess m_branch{{"--host", "127.0.0.2", "--branch", "3"}};
  CSockWorker m_sock;
  CAdmin m_admin{&m_sock};
  CSiteManager m_sites{&m_sock};
};

TEST_F(SiteSimTest, SitesOfTheServerAndOfABranchServer) {
  ASSERT_EQ(m_sites.LoadSites(), 0) << m_sites.LastError();
  EXPECT_EQ(m_sites.SiteIds(1), (std::vector<int>{3, 4}));
  EXPECT_EQ(m_sites.SiteIds(2), (std::vector<int>{1001, 1002}));
  EXPECT_EQ(CSiteManager::SiteRowTexts(*m_sites.GetSite(1001))[0], "1");
  EXPECT_EQ(CSiteManager::SiteRowTexts(*m_sites.GetSite(1002))[4], "离线");
  EXPECT_EQ(m_sites.OnlineSiteIds(0), std::vector<int>{3});  // the top: branch servers of level 2

  // The branch server on 127.0.0.2 answers with its own reading rooms, which
  // take its address.
  ASSERT_EQ(m_sites.LoadBranchSites(3), 0) << m_sites.LastError();
  ASSERT_NE(m_sites.GetSite(3001), nullptr);
  EXPECT_EQ(m_sites.GetSiteName(3001), "城东一号阅览室");
  EXPECT_EQ(CSiteManager::SiteRowTexts(*m_sites.GetSite(3001))[3], "127.0.0.2");
  EXPECT_EQ(CSiteManager::SiteRowTexts(*m_sites.GetSite(3))[4], "在线");
  ASSERT_EQ(m_sites.LoadSitePcs(3001), 0) << m_sites.LastError();
  EXPECT_EQ(m_sites.SitePcs().size(), 2u);
  // Below the branch server the online view lists what it sent; the top
  // still lists this server's level-2 branch servers.
  EXPECT_EQ(m_sites.OnlineSiteIds(3), (std::vector<int>{3001, 3002}));
  EXPECT_EQ(m_sites.OnlineSiteIds(0), std::vector<int>{3});

  // Nobody listens on 127.0.0.3.
  ASSERT_NE(m_sites.LoadBranchSites(4), 0);
  EXPECT_EQ(m_sites.LastError(), "无法连接IP为127.0.0.3的支服务器");
  EXPECT_EQ(CSiteManager::SiteRowTexts(*m_sites.GetSite(4))[4], "离线");
  EXPECT_TRUE(m_sites.OnlineSiteIds(4).empty());
}

TEST_F(SiteSimTest, ABranchServerThatNeverAnswersGoesOfflineWithinItsTimeOut) {
  ASSERT_EQ(m_sites.LoadSites(), 0) << m_sites.LastError();
  SilentListener silent("127.0.0.3", m_branch.port());
  ASSERT_TRUE(silent.ok());
  const auto start = std::chrono::steady_clock::now();
  // The link never comes up: the connect wait (5 s, one try) ends it.
  EXPECT_EQ(m_sites.LoadBranchSites(4), SITE_NO_CONNECT);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::seconds(30));  // bounded by the waits, never hanging
  EXPECT_EQ(m_sites.LastError(), "无法连接IP为127.0.0.3的支服务器");
  EXPECT_EQ(CSiteManager::SiteRowTexts(*m_sites.GetSite(4))[4], "离线");
  EXPECT_EQ(m_sites.GetSite(3001), nullptr);  // nothing came in

  // A branch server that takes the link but leaves the request unanswered.
  ASSERT_EQ(m_branch.Command("fault no_reply 2").rfind("ok", 0), 0u);
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(m_sites.LoadBranchSites(3), MACHINE_NO_REPLY);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(30));
  EXPECT_EQ(m_sites.LastError(), "获取IP为127.0.0.2的站点信息超时");
  EXPECT_EQ(CSiteManager::SiteRowTexts(*m_sites.GetSite(3))[4], "离线");
  EXPECT_EQ(m_sites.GetSite(3001), nullptr);
}

// The server / branch-server / reading-room combos of dialog 1375 over the site
// manager: this server's rooms, the rooms the branch server on 127.0.0.2 sends,
// and a branch server nobody answers for.
TEST_F(SiteSimTest, TheSiteCascadeAcrossTwoServers) {
  QueryLookups l;
  UseSiteCascade(l, m_sites);
  QUERYCOND cond{};
  const std::vector<std::string> servers = {kOwnServerText, "城东分中心", "城西分中心"};

  CQStaUserRec own(&cond, kSiteUsageDetails, l, 7);  // the console's own site
  EXPECT_EQ(ComboTexts(own.combos[IDC_Q_SERVER]), servers);
  EXPECT_EQ(own.combos[IDC_Q_SERVER].sel, 0);
  EXPECT_EQ(ComboTexts(own.combos[IDC_Q_BRANCH]), servers);
  EXPECT_EQ(ComboTexts(own.combos[IDC_Q_READROOM]), (std::vector<std::string>{"图书馆电子阅览室", "社区电子阅览室"}));
  EXPECT_TRUE(own.combos[IDC_Q_READROOM].enabled);
  own.combos[IDC_Q_BRANCH].sel = 1;  // the branch server answers with its own rooms
  own.OnComboChanged(IDC_Q_BRANCH);
  EXPECT_EQ(ComboTexts(own.combos[IDC_Q_READROOM]), (std::vector<std::string>{"城东一号阅览室", "城东二号阅览室"}));
  EXPECT_EQ(CSiteManager::SiteRowTexts(*m_sites.GetSite(3))[4], "在线");

  // A reading room of the branch server as the node: its server, its rooms, the room kept.
  CQStaUserRec node(&cond, kSiteUsageDetails, l, 3002);
  EXPECT_EQ(node.combos[IDC_Q_SERVER].sel, 1);
  EXPECT_EQ(ComboTexts(node.combos[IDC_Q_BRANCH]), std::vector<std::string>{"城东分中心"});
  EXPECT_EQ(node.combos[IDC_Q_READROOM].sel, 1);
  EXPECT_FALSE(node.combos[IDC_Q_READROOM].enabled);
  node.times[IDC_Q_BEGIN] = node.times[IDC_Q_END] = QueryDayStart(std::time(nullptr));
  ASSERT_TRUE(node.OnOK()) << node.message;
  EXPECT_EQ(node.Args().siteId, 3002);

  // Nobody answers on 127.0.0.3: the server alone, no rooms, asked once, and OK says why.
  const int loads = node.Cascade().Loads();
  node.combos[IDC_Q_SERVER].sel = 2;
  node.OnComboChanged(IDC_Q_SERVER);
  EXPECT_EQ(node.Cascade().Loads(), loads + 1);
  EXPECT_EQ(ComboTexts(node.combos[IDC_Q_BRANCH]), std::vector<std::string>{"城西分中心"});
  EXPECT_TRUE(node.combos[IDC_Q_READROOM].items.empty());
  EXPECT_EQ(CSiteManager::SiteRowTexts(*m_sites.GetSite(4))[4], "离线");
  EXPECT_FALSE(node.OnOK());
  EXPECT_EQ(node.message, std::string("无法连接IP为127.0.0.3的支服务器\n") + kNoReadingRoomText);

  // A branch server that stops answering: no rooms left from its last answer, within the waits.
  ASSERT_EQ(m_branch.Command("fault no_reply 2").rfind("ok", 0), 0u);
  const auto start = std::chrono::steady_clock::now();
  CQUserStatDlg stats(&cond, l, 3001);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(stats.combos[IDC_Q_SERVER].sel, 1);
  EXPECT_TRUE(stats.combos[IDC_Q_READROOM].items.empty());
  EXPECT_EQ(CSiteManager::SiteRowTexts(*m_sites.GetSite(3))[4], "离线");
  EXPECT_FALSE(stats.OnOK());
  EXPECT_EQ(stats.message, std::string("获取IP为127.0.0.2的站点信息超时\n") + kNoReadingRoomText);
}

// The utilisation chart of 35064 for the demo's community reading room on the
// known day: the per-minute record from the server's machine-use records, the
// series of the school day, and a dropped link shown instead of a curve.
class ChartUi : public IQueryUi {
 public:
  void RunRoomUseChart(CStatRoomUseModel& model) override {
    series = model.Series();
    notice = model.Notice();
    if (then)
      then(model);
  }
  BOOL GetCurrentNode(TREENODEREC* node) override {
    node->ItemData = 1002;
    return TRUE;
  }
  void Message(const std::string& text) override { messages.push_back(text); }
  RoomUseSeries series;
  std::string notice;
  std::vector<std::string> messages;
  std::function<void(CStatRoomUseModel&)> then;
};

TEST_F(SiteSimTest, UtilisationChartOfAKnownDay) {
  CQueryDialogModel::SetClock([] { return static_cast<std::time_t>(1727755200); });  // 2024-10-01 12:00 +08
  ChartUi ui;
  CQueryManager mgr{nullptr};
  mgr.SetUi(&ui);
  QueryLookups l;
  UseSiteCascade(l, m_sites);
  l.lessonPeriods = [] {
    LessonPeriodList p;
    p.periods = {{"第1节", 8 * 60, 8 * 60 + 45}, {"第6节", 14 * 60 + 55, 15 * 60 + 40}};
    return p;
  };
  l.siteUtilisation = [this](SiteUtilisationCall* q) -> BOOL {
    q->result = m_sites.QueryUtilisation({q->day, q->day, 0, std::string(), q->siteId});
    q->error = m_sites.LastError();
    if (q->result == 0)
      m_sites.Utilisation().PackNew(q->record);
    return TRUE;
  };
  mgr.SetLookups(l);
  ui.then = [this](CStatRoomUseModel& m) {
    m.SelectDay(20241002);  // nothing used that day
    EXPECT_EQ(m.Series().values, std::vector<int>(8, 0));
    m_sock.Close();
    m.SelectDay(20241001);
    EXPECT_FALSE(m.Series().ok);
    EXPECT_FALSE(m.Notice().empty());
  };
  EXPECT_TRUE(mgr.OnCommand(35064));
  CQueryDialogModel::SetClock(nullptr);
  ASSERT_TRUE(ui.series.ok) << ui.notice;
  EXPECT_EQ(ui.series.labels, (std::vector<std::string>{"8", "9", "10", "11", "12", "13", "14", "15"}));
  EXPECT_EQ(ui.series.values, (std::vector<int>{30, 50, 100, 80, 20, 40, 90, 60}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SiteSimTest, SaveAndDeleteWithTheIdRules) {
  ASSERT_EQ(m_sites.LoadSites(), 0);
  EXPECT_EQ(CSiteManager::SiteId(2, 12, 7), 12007);
  EXPECT_EQ(CSiteManager::SiteNumber(2, 12007), 7);
  EXPECT_EQ(CSiteManager::SiteId(1, 12, 7), 7);
  EXPECT_EQ(CSiteManager::OnlineIdText(12345678),
            "1234560"
            "78");
  EXPECT_EQ(CSiteManager::OnlineIdText(1001), "1001");
  CKelStruct<KELSTATION> site;
  site[0].SetValue(CSiteManager::SiteId(2, 12, 7));
  site[1].SetTextUtf8("第七阅览室");
  site[3].SetValue(6);
  site[5].SetValue(2);
  site[6].SetValue(1);
  ASSERT_EQ(m_sites.SaveSite(site), 0) << m_sites.LastError();
  EXPECT_EQ(CSiteManager::SiteRowTexts(*m_sites.GetSite(12007))[0], "7");
  ASSERT_EQ(m_sites.LoadSites(), 0);
  EXPECT_NE(m_sites.GetSite(12007), nullptr);
  EXPECT_EQ(m_sites.DeleteSite(12007), 0);
  EXPECT_EQ(m_sites.DeleteSite(12007), 0x100000C);
  EXPECT_EQ(m_sites.LastError(), "no such site");  // the error record's message
  CKelStruct<KELSTATION> bad;
  bad[0].SetValue(9);
  EXPECT_EQ(m_sites.SaveSite(bad), 0x1000002);  // no name: refused, nothing cached
  EXPECT_EQ(m_sites.GetSite(9), nullptr);
}

TEST_F(SiteSimTest, UsageQueriesOfASite) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  CSiteManager::UsageQuery q;
  q.begin = q.end = (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
  q.siteId = 1001;
  ASSERT_EQ(m_sites.QueryUsageRecords(q), 0) << m_sites.LastError();
  ASSERT_EQ(m_sites.UsageRecords().size(), 1u);
  EXPECT_EQ(m_sites.UsageRecords().at(0)[3].TextUtf8(), "陈晨");
  ASSERT_EQ(m_sites.QueryWebVisits(q), 0);
  EXPECT_EQ(m_sites.WebVisits().at(0)[4].TextUtf8(), "www.example.org");
  ASSERT_EQ(m_sites.QueryUsageStats(q), 0);
  EXPECT_EQ(m_sites.UsageStats().at(0)[3].Value(), 1);  // today's one use
  ASSERT_EQ(m_sites.QueryUtilisation(q), 0);
  EXPECT_EQ(m_sites.Utilisation()[0].Value(), 3);  // the site's PCs
  q.end = q.begin - 1;
  EXPECT_EQ(m_sites.QueryUsageRecords(q), 0x1000002);
  EXPECT_TRUE(m_sites.UsageRecords().empty());
  EXPECT_EQ(m_sites.LastError(), "begin after end");
  EXPECT_EQ(CSiteManager::QueryByComboItems(24).size(), 7u);
  EXPECT_EQ(CSiteManager::QueryByComboItems(23).size(), 6u);
}

// The list of the query area, as the tests read it.
class QueryListUi : public IQueryUi {
 public:
  BOOL HasList() override { return TRUE; }
  void SetLayout(int l, int, const std::vector<QueryColumn>&) override {
    layout = l;
    cells.clear();
    caption.clear();
  }
  void SetCell(int row, int column, const std::string& text) override { cells[{row, column}] = text; }
  void SetCaption(const std::string& text) override { caption = text; }
  void Message(const std::string& text) override { messages.push_back(text); }
  BOOL RunDialog(CQueryDialogModel& model) override {
    if (prepare)
      prepare(model);
    return model.OnOK();
  }
  std::string Cell(int r, int c) const {
    auto it = cells.find({r, c});
    return it == cells.end() ? "<none>" : it->second;
  }
  std::function<void(CQueryDialogModel&)> prepare;
  int layout = -1;
  std::map<std::pair<int, int>, std::string> cells;
  std::string caption;
  std::vector<std::string> messages;
};

// The site cascade and the site usage queries of the query area, answered by
// the site manager as the binding table joins them.
QueryLookups SiteLookups(CSiteManager& sites) {
  QueryLookups l;
  UseSiteCascade(l, sites);
  l.siteUsage = [&sites](SiteUsageCall* q) { return AnswerSiteUsageCall(sites, q); };
  l.siteUsageStats = l.siteUsage;
  return l;
}

// The query commands of the reading rooms, from the dialog through the site
// manager to the list, as the binding table joins them.
TEST_F(SiteSimTest, DetailsAndWebVisitsThroughTheQueryManager) {
  QueryListUi ui;
  CQueryManager mgr{nullptr};
  mgr.SetUi(&ui);
  mgr.SetLookups(SiteLookups(m_sites));
  std::string search;
  int by = 0;
  ui.prepare = [&](CQueryDialogModel& m) {
    m.times[IDC_Q_BEGIN] = QueryDayStart(std::time(nullptr));
    m.times[IDC_Q_END] = QueryDayEnd(std::time(nullptr));
    m.combos[IDC_Q_READROOM].sel = 0;
    auto& kinds = m.combos[IDC_Q_KIND];
    for (std::size_t i = 0; i < kinds.items.size(); ++i)
      if (kinds.items[i].data == static_cast<DWORD>(by))
        kinds.sel = static_cast<int>(i);
    m.edits[IDC_Q_SEARCH] = search;
  };

  EXPECT_TRUE(mgr.OnCommand(35002));
  EXPECT_EQ(ui.layout, 12);
  EXPECT_EQ(ui.Cell(0, 6), "陈晨");
  EXPECT_EQ(ui.Cell(0, 9), "127.0.1.1");
  EXPECT_EQ(ui.Cell(0, 4), "Y001_01");
  EXPECT_EQ(ui.caption.rfind("上机记录查询明细 记录数:1 条件: 站点:图书馆电子阅览室 ", 0), 0u) << ui.caption;

  // A hostile name finds nobody and leaves the server's rows as they are.
  search = "陈晨' OR '1'='1";
  by = 2;
  EXPECT_TRUE(mgr.OnCommand(35002));
  EXPECT_EQ(ui.Cell(0, 6), "<none>");
  EXPECT_TRUE(ui.messages.empty());

  search = "example.org";
  by = 5;
  EXPECT_TRUE(mgr.OnCommand(35061));
  EXPECT_EQ(ui.layout, 101);
  EXPECT_EQ(ui.Cell(0, 2), "www.example.org");
  EXPECT_EQ(ui.Cell(0, 10), "80");

  // Refused without the right; nothing asked of the server.
  m_host.refused.insert({0, 1028, 1});
  EXPECT_FALSE(mgr.OnCommand(35061));
  EXPECT_EQ(ui.messages.back(), kNoRightText);
  EXPECT_EQ(ui.Cell(0, 2), "www.example.org");
  m_host.refused.clear();

  // A failure of the server keeps the last rows and shows its text.
  ui.prepare = [&](CQueryDialogModel& m) {
    m.combos[IDC_Q_READROOM].sel = 0;
    m.times[IDC_Q_BEGIN] = QueryDayStart(std::time(nullptr));
    m.times[IDC_Q_END] = m.times[IDC_Q_BEGIN];
  };
  m_sock.Close();
  const std::size_t said = ui.messages.size();
  EXPECT_TRUE(mgr.OnCommand(35061));
  ASSERT_EQ(ui.messages.size(), said + 1);
  EXPECT_NE(ui.messages.back(), kNoRightText);
  EXPECT_EQ(ui.Cell(0, 2), "www.example.org");
}

// The usage statistics of a reading room, summed by the server from its use
// records, from the dialog through the site manager to the list.
TEST_F(SiteSimTest, UsageStatisticsThroughTheQueryManager) {
  QueryListUi ui;
  CQueryManager mgr{nullptr};
  mgr.SetUi(&ui);
  mgr.SetLookups(SiteLookups(m_sites));
  // Noon of a day some days back, and its "%d-%d-%d".
  const std::time_t noon = QueryDayStart(std::time(nullptr)) + 12 * 3600;
  auto back = [noon](int days) { return noon - days * 86400; };
  auto dayText = [](std::time_t t) {
    const int ymd = QueryYmdOf(t);
    return std::to_string(ymd / 10000) + "-" + std::to_string(ymd / 100 % 100) + "-" + std::to_string(ymd % 100);
  };
  ui.prepare = [&](CQueryDialogModel& m) {
    m.times[IDC_Q_BEGIN] = QueryDayStart(back(4));
    m.times[IDC_Q_END] = QueryDayEnd(back(2));
  };

  // The demo's library room: 4 days back two uses of 20 minutes by one card,
  // 2 days back one use of two hours, nothing 3 days back.
  EXPECT_TRUE(mgr.OnCommand(35027));
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
  EXPECT_EQ(ui.layout, 13);
  const std::vector<std::vector<std::string>> want = {{dayText(back(4)), "1", "2", "0小时40分"},
                                                      {dayText(back(2)), "1", "1", "2小时0分"},
                                                      {"<none>", "<none>", "<none>", "<none>"},
                                                      {"总合计", "2", "3", "2小时40分"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(ui.Cell(r, c + 1), want[r][c]) << r << "," << c;
  EXPECT_EQ(ui.caption.rfind("上机统计 记录数:2 条件: 站点:图书馆电子阅览室 ", 0), 0u) << ui.caption;

  // Refused without the right of the machine statistics; nothing asked.
  m_host.refused.insert({0, 1028, 6});
  EXPECT_FALSE(mgr.OnCommand(35063));
  EXPECT_EQ(ui.messages.back(), kNoRightText);
  m_host.refused.clear();

  // A dropped connection shows the site manager's text and keeps the rows.
  m_sock.Close();
  EXPECT_TRUE(mgr.OnCommand(35027));
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_NE(ui.messages.back(), kNoRightText);
  EXPECT_EQ(ui.Cell(3, 4), "2小时40分");
}

}  // namespace
