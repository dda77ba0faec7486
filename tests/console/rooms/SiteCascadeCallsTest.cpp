// The site dialogs' cascade as the site manager answers it: this server's own
// list, a branch server's answer replacing what it sent before, a failure
// offering nothing, and the kind the request carries.
#include "console/rooms/SiteCascadeCalls.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Fields used here: 0 the id, 1 the name, 2 the address, 5 the kind, where 1 marks a branch server
// and 2 a reading room.
CKelStruct<KELSTATION> Site(int id, const char* name, const char* ip, int kind) {
  CKelStruct<KELSTATION> s;
  s[0].SetValue(id);
  s[1].SetTextUtf8(name);
  s[2].SetTextUtf8(ip);
  s[5].SetValue(kind);
  return s;
}

// Keys are positions from 0, not site ids, so GetSite(3001) below finds its record only because
// the manager takes the id from field 0.
std::vector<BYTE> Collection(const std::vector<CKelStruct<KELSTATION>>& sites) {
  CKelSMap<int, KELSTATION> map;
  for (std::size_t i = 0; i < sites.size(); ++i)
    map[static_cast<int>(i)] = sites[i];
  std::vector<BYTE> out;
  map.PackNew(out);
  return out;
}

SiteBranchCall Call(int server, int loadKind, int siteKind) {
  SiteBranchCall c;
  c.serverId = server;
  c.loadKind = loadKind;
  c.siteKind = siteKind;
  return c;
}

std::vector<int> Ids(const SiteBranchCall& call) {
  std::vector<int> out;
  for (const ObjectNameList::Entry& e : call.sites)
    out.push_back(e.id);
  return out;
}

}  // namespace

TEST(SiteCascadeCalls, OwnListBranchAnswersAndAFailure) {
  CSiteManager sites(nullptr);
  // Answers any request with the same two sites, so the manager needs no socket.
  sites.SetSender([](DWORD, const void*, DWORD, BOOL, DWORD, BOOL, CMachine::Reply* r) -> BOOL {
    *r = {0, Collection({Site(3, "城东分中心", "127.0.0.2", 1), Site(7001, "本馆阅览室", "", 2)})};
    return TRUE;
  });
  // One answer per exchange, in order. The first also carries a record with the branch server's
  // own id 3 under another name, which must not replace the one from this server's list.
  std::deque<std::vector<CKelStruct<KELSTATION>>> answers = {
      {Site(3001, "一号", "", 2), Site(3002, "二号", "", 2), Site(3, "自称", "", 1)}, {Site(3002, "二号", "", 2)}};
  std::vector<int> kinds;
  sites.SetBranchExchange(
      [&](const std::string&, int, DWORD, const std::vector<BYTE>& body, DWORD, CMachine::Reply* r) -> int {
        // Field 0 of the request body must hold the call's loadKind; the kinds are collected to
        // show this and to count the exchanges.
        CKelStruct<KELIDQUERY> q;
        q.Unpack(body.data(), static_cast<DWORD>(body.size()));
        kinds.push_back(q[0].Value());
        if (answers.empty())
          return SITE_NO_CONNECT;
        *r = {0, Collection(answers.front())};
        answers.pop_front();
        return 0;
      });

  SiteServerList servers;
  ASSERT_TRUE(AnswerSiteServers(sites, 7, &servers));
  EXPECT_EQ(servers.ownId, 7);
  EXPECT_EQ(servers.ownName, "");
  ASSERT_EQ(servers.servers.size(), 1u);
  EXPECT_EQ(servers.servers[0].name, "城东分中心");

  // Server 7 is ownId, so the own list answers; site 3 is of kind 1 and drops out, leaving 7001.
  SiteBranchCall own = Call(7, 6, 2);
  ASSERT_TRUE(AnswerBranchSites(sites, 7, &own));
  EXPECT_EQ(Ids(own), std::vector<int>{7001});
  EXPECT_TRUE(kinds.empty());  // this server is not asked over a channel of its own

  SiteBranchCall east = Call(3, 6, 2);
  ASSERT_TRUE(AnswerBranchSites(sites, 7, &east));
  EXPECT_EQ(Ids(east), (std::vector<int>{3001, 3002}));
  EXPECT_EQ(sites.GetSiteName(3), "城东分中心");  // its own record stays
  // The room was sent with an empty address and took that of its branch server.
  EXPECT_EQ((*sites.GetSite(3001))[2].TextUtf8(), "127.0.0.2");
  SiteBranchCall again = Call(3, 4, 2);
  ASSERT_TRUE(AnswerBranchSites(sites, 7, &again));
  EXPECT_EQ(Ids(again), std::vector<int>{3002});  // what it no longer sends is gone
  EXPECT_EQ(sites.GetSite(3001), nullptr);
  EXPECT_EQ(kinds, (std::vector<int>{6, 4}));

  // The queue is empty by now, so the exchange fails. The call still returns TRUE and carries the
  // failure in result and error; 3002 from the last answer is not offered.
  SiteBranchCall down = Call(3, 6, 2);
  ASSERT_TRUE(AnswerBranchSites(sites, 7, &down));
  EXPECT_NE(down.result, 0);
  EXPECT_EQ(down.error, "无法连接IP为127.0.0.2的支服务器");
  EXPECT_TRUE(down.sites.empty());
  EXPECT_EQ(sites.SiteRowTexts(*sites.GetSite(3))[4], "离线");
  EXPECT_FALSE(AnswerBranchSites(sites, 7, nullptr));
}
