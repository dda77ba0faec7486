// Every reload of the client-control and information-push caches against the
// simulator, with its reply spoiled four ways (refused, missing, malformed,
// empty): the cache keeps what it held and the reason is kept to be told.
#include "COMMON/SockWorker.h"
#include "console/control/CtrlLibManager.h"
#include "console/control/NewsManager.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <tuple>

namespace {

// CaseName uses these values as indexes into its list of words, so the order here and there must
// agree.
enum class Spoil { Refused, Missing, Malformed, Empty };

// Gives the reloads of two different managers one shape, so a single test body covers them all.
// Each function receives both managers and uses the one it needs.
struct ReloadCase {
  const char* name;
  std::function<BOOL(CCtrlLibManager&, CNewsManager&)> reload;
  std::function<std::size_t(CCtrlLibManager&, CNewsManager&)> size;
  // Takes the reason rather than just reading it: a second call returns an empty string.
  std::function<std::string(CCtrlLibManager&, CNewsManager&)> problem;
};

// A row's position is the test parameter. A new row joins the suite by itself, because the range
// is computed from the array's size.
const ReloadCase kReloads[] = {
    {"library_members", [](CCtrlLibManager& l, CNewsManager&) { return l.LoadLibraryMembers(); },
     [](CCtrlLibManager& l, CNewsManager&) { return l.Members().size(); },
     [](CCtrlLibManager& l, CNewsManager&) { return l.TakeLoadProblem(CCtrlLibManager::List::Members); }},
    {"programs", [](CCtrlLibManager& l, CNewsManager&) { return l.LoadPrograms(); },
     [](CCtrlLibManager& l, CNewsManager&) { return l.Programs().size(); },
     [](CCtrlLibManager& l, CNewsManager&) { return l.TakeLoadProblem(CCtrlLibManager::List::Programs); }},
    {"software", [](CCtrlLibManager& l, CNewsManager&) { return l.LoadSoftware(); },
     [](CCtrlLibManager& l, CNewsManager&) { return l.Software().size(); },
     [](CCtrlLibManager& l, CNewsManager&) { return l.TakeLoadProblem(CCtrlLibManager::List::Software); }},
    {"news_columns", [](CCtrlLibManager&, CNewsManager& n) { return n.LoadColumns(); },
     [](CCtrlLibManager&, CNewsManager& n) { return n.Columns().size(); },
     [](CCtrlLibManager&, CNewsManager& n) { return n.TakeLoadProblem(CNewsManager::List::Columns); }},
    {"news_items", [](CCtrlLibManager&, CNewsManager& n) { return n.LoadItems(); },
     [](CCtrlLibManager&, CNewsManager& n) { return n.Items().size(); },
     [](CCtrlLibManager&, CNewsManager& n) { return n.TakeLoadProblem(CNewsManager::List::Items); }},
};

class CacheKept : public ::testing::TestWithParam<std::tuple<int, Spoil>> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_sim.ok()) << m_sim.error();
    ASSERT_TRUE(m_logon.LogOn(m_sim.port(), "admin"));
    // The real channel, with the reply spoiled when a test asks for it.
    CSockWorker* sock = &m_logon.Sock();
    // The lambda captures this, so m_spoil is looked up at each request and a test can switch the
    // spoiling on and off without installing another sender.
    auto sender = [this, sock](DWORD code, const std::vector<BYTE>& arg, int* status, std::vector<BYTE>* data) {
      if (!sock->SendRequest(code, arg.empty() ? nullptr : arg.data(), static_cast<DWORD>(arg.size()), 0, 1, 1, 60000,
                             FALSE))
        return FALSE;
      *status = sock->GetReply().code;
      const NETREPLY& r = sock->GetReply();
      // The reply belongs to the socket worker, so its bytes are copied out before ReleaseReply
      // gives it back.
      data->assign(r.data, r.data + r.length);
      sock->ReleaseReply();
      if (!m_spoil)
        return TRUE;
      // The request has really been answered by now; only what the manager sees is changed.
      // Refused and Empty both deliver no data and differ in the status, which Empty leaves as the
      // server sent it.
      switch (*m_spoil) {
        case Spoil::Refused:
          *status = 0x1000009;
          data->clear();
          return TRUE;
        case Spoil::Missing:
          // Status and data are already filled in here, so the manager has to go by the FALSE
          // alone.
          return FALSE;
        case Spoil::Malformed:
          // Cuts the reply in the middle: 101 bytes would become 50, under an unchanged status.
          data->resize(data->size() / 2);
          return TRUE;
        case Spoil::Empty:
          data->clear();
          return TRUE;
      }
      return TRUE;
    };
    m_lib.Channel().SetSender(sender);
    m_news.Channel().SetSender(sender);
  }

  SimServerProcess m_sim{{"--demo"}};
  SimLogon m_logon;
  // Both managers keep a pointer to the logon's socket, so m_logon is declared before them and
  // outlives them.
  CCtrlLibManager m_lib{&m_logon.Sock()};
  CNewsManager m_news{&m_logon.Sock()};
  // Null lets replies through unchanged. Otherwise it points to a local of the running test, which
  // clears it again after each spoiled reload.
  const Spoil* m_spoil = nullptr;
};

TEST_P(CacheKept, ASpoiledReloadKeepsTheCacheAndSaysWhy) {
  const ReloadCase& c = kReloads[std::get<0>(GetParam())];
  const Spoil spoil = std::get<1>(GetParam());
  ASSERT_TRUE(c.reload(m_lib, m_news));
  const std::size_t held = c.size(m_lib, m_news);
  // An empty cache would make the later comparison of sizes meaningless, as nothing could be lost.
  ASSERT_GT(held, 0u) << "the demo data fills it";
  EXPECT_EQ(c.problem(m_lib, m_news), "");

  m_spoil = &spoil;
  EXPECT_FALSE(c.reload(m_lib, m_news));
  EXPECT_EQ(c.size(m_lib, m_news), held);
  EXPECT_NE(c.problem(m_lib, m_news), "") << "the reason is kept to be told";
  EXPECT_EQ(c.problem(m_lib, m_news), "") << "and told once";

  m_spoil = nullptr;
  EXPECT_TRUE(c.reload(m_lib, m_news));
  EXPECT_EQ(c.size(m_lib, m_news), held);

  // A reason not yet told goes with the next good reload; another list's stays its own.
  m_spoil = &spoil;
  // Leaves a reason behind on purpose without taking it, for the two checks that follow.
  EXPECT_FALSE(c.reload(m_lib, m_news));
  m_spoil = nullptr;
  for (const ReloadCase& other : kReloads) {
    // c refers into the same array, so comparing addresses is enough to skip the list that did
    // fail.
    if (&other != &c) {
      EXPECT_EQ(other.problem(m_lib, m_news), "") << other.name;
    }
  }
  EXPECT_TRUE(c.reload(m_lib, m_news));
  EXPECT_EQ(c.problem(m_lib, m_news), "") << "a good reload leaves nothing to tell";
}

// Builds readable names: index 1 with Malformed gives "programs_malformed". Googletest accepts
// only letters, digits and underscores here, and the names must be unique.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, Spoil>>& info) {
  static const char* const kSpoils[] = {"refused", "missing", "malformed", "empty"};
  return std::string(kReloads[std::get<0>(info.param)].name) + "_" + kSpoils[static_cast<int>(std::get<1>(info.param))];
}

// Five reloads times four ways of spoiling make 20 tests, each with a fresh simulator and logon
// from SetUp.
INSTANTIATE_TEST_SUITE_P(Reloads, CacheKept,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kReloads))),
                                            ::testing::Values(Spoil::Refused, Spoil::Missing, Spoil::Malformed,
                                                              Spoil::Empty)),
                         CaseName);

}  // namespace
