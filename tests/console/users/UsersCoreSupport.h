/*
 * Lets tests drive the user commands without windows. A test sets the answers in public fields
 * beforehand, runs a command, and then reads from public vectors what was asked, shown or sent.
 * The host answers the right checks, the scripted screen answers the dialogs, and the simulator
 * console supplies the exchange that carries requests to a server process. Nothing here clears the
 * recorded vectors, so a second command on the same objects adds to the entries of the first.
 */
#pragma once
// A Qt-free host with rights a test grants, a scripted screen for the user
// commands, and a console logged on to the simulator whose requests a test
// can watch, lose or spoil.

#include "COMMON/SockWorker.h"
#include "console/core/Admin.h"
#include "console/core/FrameHost.h"
#include "console/core/RightRules.h"
#include "console/users/UserChannel.h"
#include "console/users/UserSettings.h"
#include "console/users/UserUi.h"
#include "console/users/UsersRecords.h"
#include "tests/console/support/TestFrameHost.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CoreHost : public TestFrameHost {
 public:
  // Records the question before answering, so refused rights show up too. A known holder takes
  // precedence over grantAll and granted; without one the object is recorded but plays no part in
  // the answer.
  BOOL CheckRight(int object, int group, int right) override {
    asked.push_back({group, right});
    askedFor.push_back({object, {group, right}});
    if (holder.known)
      return HoldsRight(holder, rows, object, group, right);
    return grantAll || granted.count({group, right});
  }
  DWORD GetAdminOptionWord() override { return optionWord; }

  bool grantAll = true;
  // Matters only once grantAll is false: with {259, 3} in the set, group 259 right 3 is granted
  // for any object and other pairs are refused.
  std::set<std::pair<int, int>> granted;
  std::vector<std::pair<int, int>> asked;
  std::vector<std::pair<int, std::pair<int, int>>> askedFor;  // object, then group and right
  // When the holder is known, the rights come from these rows as the
  // administrator manager answers them.
  RightHolder holder;
  std::vector<POPEDOMREC> rows;
  DWORD optionWord = 0;
};

class ScriptedUi : public IUserUi {
 public:
  TREENODEREC CurrentNode() override { return node; }
  std::vector<SelectedRow> Selection() override { return selection; }
  void RefillList() override { events.push_back("refill"); }
  void SelectParentNode() override { events.push_back("parent"); }
  void Message(const std::string& text) override { messages.push_back(text); }
  bool AskOkCancel(const std::string& text) override { return Ask(text); }
  bool AskYesNo(const std::string& text) override { return Ask(text); }
  bool Confirm(const std::vector<std::string>& names, const std::string& prompt) override {
    confirmed = names;
    return Ask(prompt);
  }
  void ShowWait(const std::string& text) override { events.push_back("wait:" + text); }
  void HideWait() override { events.push_back("hide"); }
  // The result is filled in even when dialogOk is false, as in the other dialogs with an output,
  // so a caller has to go by the return value. dialogTargets keeps only the latest dialog's
  // targets.
  bool RunBalance(const std::vector<std::string>& targets, BalanceResult* r) override {
    dialogTargets = targets;
    *r = balance;
    return dialogOk;
  }
  bool RunFreeTime(const std::vector<std::string>& targets, FreeTimeResult* r) override {
    dialogTargets = targets;
    *r = freeTime;
    return dialogOk;
  }
  bool RunConsume(const std::vector<std::string>& targets, ConsumeResult* r) override {
    dialogTargets = targets;
    *r = consume;
    return dialogOk;
  }
  bool RunIdentity(const std::string& d, int, int* identity) override {
    description = d;
    *identity = chosenIdentity;
    return dialogOk;
  }
  // Joins what was shown into one string: title "A" and text "B" with fixed set give "A|B|fixed".
  bool RunDiskSpace(const std::string& title, const std::string& d, int, bool fixed, int, int* identity,
                    int* mb) override {
    description = title + "|" + d + (fixed ? "|fixed" : "");
    *identity = chosenIdentity;
    *mb = megabytes;
    return dialogOk;
  }
  void RunFindUser(int mode) override { events.push_back("find:" + std::to_string(mode)); }
  void ShowTextList(const std::string& label, const std::string&, const std::string& text) override {
    lists.push_back(label + "\n" + text);
  }
  void ShowClosingNotes(const std::vector<CLOSINGNOTE>& n) override { notes = n; }
  void NotAvailable(const std::string& function) override { events.push_back("n/a:" + function); }
  bool RunImport(int kind, int mode) override {
    events.push_back("import:" + std::to_string(kind) + ":" + std::to_string(mode));
    return dialogOk;
  }
  void RebuildClassGroups() override { events.push_back("groups"); }
  void RunViolations(const USERACCOUNT&) override { events.push_back("violations"); }
  bool RunCardNo(const USERACCOUNT&) override {
    events.push_back("cardno");
    return dialogOk;
  }
  bool RunReconcileDate(int* date) override {
    *date = reconcileDate;
    return dialogOk;
  }
  int reconcileDate = 20241014;
  bool RunClassEditor(int what, int kindBits, int id) override {
    events.push_back("editor:" + std::to_string(what) + ":" + std::to_string(kindBits) + ":" + std::to_string(id));
    return dialogOk;
  }
  bool RunChangeCard(const USERACCOUNT&) override {
    events.push_back("changecard");
    return dialogOk;
  }
  void RebuildSelectedNode() override { events.push_back("rebuild"); }
  // The kind is logged as its number, so expected event strings depend on the enum's values.
  bool RunSetting(UserSettingKind kind, const std::vector<std::string>& targets, UserSetting* out) override {
    events.push_back("setting:" + std::to_string(static_cast<int>(kind)));
    dialogTargets = targets;
    *out = setting;
    return dialogOk;
  }
  // Leaves no trace in events; a test sees only the effect of the returned dialogOk.
  bool RunAddToOtherClass(const std::vector<int>&, int) override { return dialogOk; }
  UserSetting setting;
  bool RunCreateUsers(bool batch, int classId) override {
    events.push_back(std::string(batch ? "create-batch:" : "create-one:") + std::to_string(classId));
    return dialogOk;
  }

  // One answer serves the OK, yes/no and name-list questions alike, so a command that asks twice
  // gets the same reply both times.
  bool Ask(const std::string& text) {
    questions.push_back(text);
    return answer;
  }

  TREENODEREC node{};
  std::vector<SelectedRow> selection;
  bool answer = true;
  bool dialogOk = true;
  BalanceResult balance;
  FreeTimeResult freeTime;
  ConsumeResult consume;
  int chosenIdentity = 0x100;
  int megabytes = 0;
  // Order is kept within a vector but not between them: events cannot show whether a message came
  // before a refill.
  std::vector<std::string> messages, questions, events, lists, confirmed, dialogTargets;
  std::string description;
  std::vector<CLOSINGNOTE> notes;
};

// One request as the console sent it.
struct SentRequest {
  DWORD code;
  std::vector<BYTE> body;
};

// The simulator with the demo data and the demo administrator logged on.
class SimConsole {
 public:
  SimConsole();
  ~SimConsole();
  // Settled by the constructor; a later Logon reports through its return value and leaves this
  // unchanged.
  bool ok() const { return m_ok; }
  std::string error() const { return m_error; }
  // The exchange the managers use: every request recorded, then `spoil`
  // (when set) may change or drop the reply.
  UserExchange Exchange();
  // Bodies are copies, so they outlast the caller's buffers. The exchanges write here through a
  // pointer to this object and must not outlive it.
  std::vector<SentRequest> sent;
  // Looked up at each request, so it can be set or replaced after the exchange was handed out.
  std::function<void(DWORD code, UserReply& reply)> spoil;
  int Count(DWORD code) const;
  CSockWorker& Sock() { return m_sock; }
  SimServerProcess& Sim() { return *m_sim; }
  // Connects the channel anew and logs the demo administrator on (the
  // console's reconnect); true when done.
  bool Logon();

 private:
  // Declared first, so it is in place before the constructor starts the simulator and is destroyed
  // after the socket and the process.
  SimClockGuard m_clock;
  std::unique_ptr<SimServerProcess> m_sim;
  CSockWorker m_sock;
  bool m_ok = false;
  std::string m_error;
};
