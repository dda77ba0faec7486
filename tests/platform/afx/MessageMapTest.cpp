// Message maps: lookup through the class chain, ranges, ON_COMMAND_EX's
// continued routing, update handlers, notifications and handler queries.
#include "platform/afx/CCmdTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The targets note handler calls in a string log, so a test can tell which map entry answered a
// lookup. Tests call OnCmdMsg, FindMessageEntry or CCmdUI::DoUpdate on a target directly, with no
// window or event loop, then compare the result with the log. DerivedTarget repeats two of its
// base's command ids, once to replace the base's handler and once to let it run afterwards.
// NoMapTarget puts one more class in front, so its lookups have to climb further.
class BaseTarget : public CCmdTarget {
 public:
  std::vector<std::string> log;
  BOOL exHandles = FALSE;

 protected:
  void OnA() { log.push_back("base A"); }
  void OnRange(UINT id) { log.push_back("base range " + std::to_string(id)); }
  void OnBaseOnly() { log.push_back("base only"); }
  // Disabled is the telling result: id 100 also has a command handler, so automatic enabling would
  // have left it enabled.
  void OnUpdateA(CCmdUI* ui) { ui->Enable(FALSE), ui->SetCheck(1); }
  void OnNotifyClick(NMHDR* hdr, LRESULT* result) {
    // The id comes from the sender's header, and the 7 goes back through the result pointer the
    // sender supplied.
    log.push_back("notify " + std::to_string(hdr->idFrom));
    *result = 7;
  }
  LRESULT OnUser(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + l); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseTarget, CCmdTarget)
ON_COMMAND(100, &BaseTarget::OnA)
ON_COMMAND(300, &BaseTarget::OnBaseOnly)
ON_COMMAND_RANGE(200, 210, &BaseTarget::OnRange)
ON_UPDATE_COMMAND_UI(100, &BaseTarget::OnUpdateA)
ON_NOTIFY(-2, 55, &BaseTarget::OnNotifyClick)
ON_MESSAGE(WM_USER + 5, &BaseTarget::OnUser)
END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
 protected:
  void OnA2() { log.push_back("derived A"); }
  BOOL OnEx(UINT id) {
    log.push_back("derived ex " + std::to_string(id));
    // FALSE lets routing go on to the base's entry for the same id; TRUE ends it here.
    return exHandles;
  }
  void OnChange() { log.push_back("change"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
ON_COMMAND(100, &DerivedTarget::OnA2)
ON_COMMAND_EX(300, &DerivedTarget::OnEx)
ON_EN_CHANGE(400, &DerivedTarget::OnChange)
END_MESSAGE_MAP()

// A class without a map of its own uses its base's.
class NoMapTarget : public DerivedTarget {};

}  // namespace

TEST(MessageMap, DerivedEntryWinsOverBase) {
  DerivedTarget t;
  EXPECT_TRUE(t.OnCmdMsg(100, CN_COMMAND, nullptr, nullptr));
  ASSERT_EQ(t.log.size(), 1u);
  EXPECT_EQ(t.log[0], "derived A");
}

TEST(MessageMap, RangesPassTheirIdAndStopAtTheirBounds) {
  NoMapTarget t;
  // Both bounds of 200 to 210 belong to the range, so 199 and 211 are the nearest ids that must
  // miss.
  struct Case {
    UINT id;
    bool handled;
  } cases[] = {{199, false}, {200, true}, {205, true}, {210, true}, {211, false}};
  for (const Case& c : cases) {
    // Emptied for each case, so that entry 0 below belongs to this id and not to an earlier one.
    t.log.clear();
    EXPECT_EQ(t.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr) != FALSE, c.handled) << c.id;
    if (c.handled) {
      EXPECT_EQ(t.log.at(0), "base range " + std::to_string(c.id));
    }
  }
}

TEST(MessageMap, CommandExThatDeclinesLetsTheBaseHandle) {
  DerivedTarget t;
  t.exHandles = FALSE;
  EXPECT_TRUE(t.OnCmdMsg(300, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(t.log, (std::vector<std::string>{"derived ex 300", "base only"}));
  t.log.clear();
  t.exHandles = TRUE;
  EXPECT_TRUE(t.OnCmdMsg(300, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(t.log, (std::vector<std::string>{"derived ex 300"}));
}

TEST(MessageMap, ControlNotificationsMatchTheirCodeOnly) {
  DerivedTarget t;
  // Id 400 is mapped for EN_CHANGE alone, so the matching id is not enough with the command code.
  EXPECT_FALSE(t.OnCmdMsg(400, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(t.OnCmdMsg(400, EN_CHANGE, nullptr, nullptr));
  EXPECT_EQ(t.log, (std::vector<std::string>{"change"}));
}

TEST(MessageMap, HandlerQueryDoesNotCall) {
  DerivedTarget t;
  AFX_CMDHANDLERINFO info;
  // Passing an info structure turns the call into a question: it reports the target that would
  // handle 205 without running OnRange.
  EXPECT_TRUE(t.OnCmdMsg(205, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &t);
  EXPECT_TRUE(t.log.empty());
  EXPECT_FALSE(t.OnCmdMsg(999, CN_COMMAND, nullptr, &info));
}

TEST(MessageMap, UpdateHandlersAndAutomaticEnabling) {
  DerivedTarget t;
  CCmdUI withHandler;
  withHandler.m_nID = 100;
  // DoUpdate returns TRUE because an update handler ran. For id 205 below it returns FALSE
  // although it does change the state.
  EXPECT_TRUE(withHandler.DoUpdate(&t, TRUE));
  EXPECT_FALSE(withHandler.m_bEnabled);
  EXPECT_EQ(withHandler.m_nCheck, 1);

  // No update handler: enabled exactly when a command handler exists.
  CCmdUI hasCommand;
  hasCommand.m_nID = 205;
  // Starts disabled, so that the enabled state checked below must come from DoUpdate.
  hasCommand.m_bEnabled = FALSE;
  EXPECT_FALSE(hasCommand.DoUpdate(&t, TRUE));
  EXPECT_TRUE(hasCommand.m_bEnabled);
  CCmdUI none;
  none.m_nID = 999;
  none.DoUpdate(&t, TRUE);
  EXPECT_FALSE(none.m_bEnabled);
  EXPECT_TRUE(t.log.empty());
}

TEST(MessageMap, NotifyEntriesGetHeaderAndResult) {
  DerivedTarget t;
  NMHDR hdr{nullptr, 55, static_cast<UINT>(-2)};
  LRESULT result = 0;
  AFX_NOTIFY n{&result, &hdr};
  // The routing code carries WM_NOTIFY in its high word and the notification code in its low word;
  // -2 becomes 0xFFFE there.
  const int code = static_cast<int>(MAKELONG(LOWORD(hdr.code), static_cast<WORD>(WM_NOTIFY)));
  EXPECT_TRUE(t.OnCmdMsg(55, code, &n, nullptr));
  EXPECT_EQ(result, 7);
  EXPECT_EQ(t.log.at(0), "notify 55");
  // The same id as a command is not the notification.
  EXPECT_FALSE(t.OnCmdMsg(55, CN_COMMAND, nullptr, nullptr));
}

TEST(MessageMap, MessageEntriesAreFoundThroughTheChain) {
  NoMapTarget t;
  const AFX_MSGMAP_ENTRY* e = t.FindMessageEntry(WM_USER + 5, false);
  ASSERT_NE(e, nullptr);
  // OnUser adds its two parameters, so 2 and 3 give 5 if both arrive.
  EXPECT_EQ(e->fn(&t, 2, 3), 5);
  // The flag takes part in the match: the same message is found with false and missed with true.
  EXPECT_EQ(t.FindMessageEntry(WM_USER + 5, true), nullptr);
  EXPECT_EQ(t.FindMessageEntry(WM_USER + 6, false), nullptr);
}
