#include "terminal/core/SwipeFlow.h"

#include "COMMON/net/NetRecords.h"
#include "COMMON/trace/Trace.h"
#include "platform/win/CodePage.h"
#include "platform/win/Sync.h"
#include "terminal/core/ResultTable.h"

#include <algorithm>
#include <cstring>

namespace {

// How long the short messages stay (the registration check's own 5 s).
constexpr int kMessageSeconds = 5;

std::string CardOf(const CARDUSER& rec) {
  return std::string(rec.cardNo, strnlen(rec.cardNo, sizeof rec.cardNo));
}

void CopyField(char* dst, std::size_t size, const char* src, std::size_t srcSize) {
  const std::size_t n = std::min(size - 1, strnlen(src, srcSize));
  std::memcpy(dst, src, n);
  dst[n] = '\0';
}

}  // namespace

bool SwipeServer::SwipeMayHaveReachedServer() const {
  return NetOutcomeUnknown(GetLastError());
}

bool SwipeOpensVisit(int result) {
  return result == 0 || result == 1;
}

bool SwipeEndsVisit(int result) {
  return result == 2 || result == 8;
}

bool CSwipeFlow::UndidTheLostSwipe(const Doubt& doubt, const CARDUSER& reply, std::time_t now) {
  if (doubt.visitWasOpen)
    return SwipeOpensVisit(reply.result);  // the lost swipe ended the visit; this one opened another
  // The visit this swipe ended began no earlier than the lost swipe.
  const std::time_t since = now - doubt.at;
  return SwipeEndsVisit(reply.result) && reply.timeUsed >= 0 && reply.timeUsed <= since / 60 + 1;
}

CSwipeFlow::CSwipeFlow(const WrenSettings& settings, SwipeServer& server, TermScreen& screen, TermSoundSink& sound,
                       CICCard* card, std::function<std::time_t()> now)
    : m_settings(settings), m_server(server), m_screen(screen), m_sound(sound), m_card(card), m_now(std::move(now)) {}

void CSwipeFlow::OnCardText(const std::string& utf8) {
  if (utf8.empty())
    return;
  CARDUSER rec{};
  // The card number is outside input: at most the field's 19 bytes, cut at a
  // character boundary.
  CopyToGbkField(rec.cardNo, sizeof rec.cardNo, CutToGbkLength(utf8, kCardInputBytes));
  m_lastCardRead = CardOf(rec);
  Swipe(rec);
}

void CSwipeFlow::PollCard() {
  if (!m_card)
    return;
  ICFULLUSERINFO info{};
  if (!m_card->ReadFullInfoFromCard(&info, sizeof info)) {
    m_lastCardRead.clear();
    return;
  }
  const std::string cardNo(info.CardNo, strnlen(info.CardNo, sizeof info.CardNo));
  if (cardNo.empty() || GbkCompareNoCase(cardNo, m_lastCardRead) == 0)
    return;
  CARDUSER rec{};
  rec.userId = info.nUserID;
  CopyField(rec.cardNo, sizeof rec.cardNo, info.CardNo, sizeof info.CardNo);
  CopyField(rec.logonName, sizeof rec.logonName, info.LogonName, sizeof info.LogonName);
  CopyField(rec.trueName, sizeof rec.trueName, info.TrueName, sizeof info.TrueName);
  rec.birthday = info.dwBirthDay;
  CopyField(rec.message, sizeof rec.message, info.ExtInfo, sizeof info.ExtInfo);
  rec.userWord = info.nUserWord;
  CopyField(rec.groupName, sizeof rec.groupName, info.GroupName, sizeof info.GroupName);
  CopyField(rec.className, sizeof rec.className, info.ClassName, sizeof info.ClassName);
  rec.sex = std::atoi(info.Sex);
  CopyField(rec.cardKind, sizeof rec.cardKind, info.CardPara, sizeof info.CardPara);
  m_lastCardRead = cardNo;
  Swipe(rec);
  m_card->CardOpOver();
}

void CSwipeFlow::Message(int state, int countdown) {
  m_state = state;
  m_countdown = countdown;
}

void CSwipeFlow::Report(const CARDUSER& rec) {
  CARDWRITEREPORT report{};
  report.sessionId = rec.sessionId;
  CopyField(report.logonName, sizeof report.logonName, rec.logonName, sizeof rec.logonName);
  CopyField(report.text, sizeof report.text, rec.message, sizeof rec.message);
  if (!m_server.SendCardWriteReport(report))
    TRACE("Sid=%d,UserName=%s,Money=%d", rec.sessionId, GbkFieldToUtf8(rec.logonName).c_str(), 0);
}

void CSwipeFlow::Swipe(CARDUSER rec) {
  const std::string card = CardOf(rec);
  if (card.empty())
    return;
  // 1: the result screen takes the whole screen.
  if (m_panels)
    m_panels(false);
  m_screen.Background();
  m_screen.CardLabel();

  // 2: a card write that failed before is finished first.
  if (m_card && m_card->HaveLastFailed(card.c_str())) {
    m_sound.Beep(TermSound::Information);
    if (!m_card->ProcessLastFailed(card.c_str())) {
      Message(TERMSTATE_RESULT, kMessageSeconds);
      return;
    }
    m_card->ClearLastFailed(card.c_str());
    if (m_pendingWrite) {
      m_pendingWrite = false;
      Report(m_kept);
      m_displayed = m_kept;
      ShowResult();
    } else {
      // The cleared screen goes back to idle by the countdown.
      Message(TERMSTATE_RESULT, kMessageSeconds);
    }
    return;
  }

  // 3: the same card again within REINTIME, after a reply the terminal holds.
  const std::time_t now = m_now();
  if (m_haveLast && card == m_lastCard && now - m_lastSwipe < m_settings.reinTime) {
    m_lastSwipe = now;
    m_screen.Repeat(m_lastReply);
    Message(TERMSTATE_RESULT, m_settings.reinTime);
    return;
  }

  // 4: the optional registration check. No reply is no pass.
  if (!m_settings.cardOnlyMode && m_settings.rejectUnregistered) {
    const int status = m_server.QueryUserByCard(card);
    if (status == TERM_SEND_FAILED) {
      m_screen.TitleText("通信失败，请再刷卡", 55, kWhite);
      Message(TERMSTATE_COMM_FAILED, m_settings.waitingTime);
      return;
    }
    if (status == 0) {
      m_screen.PanelText("用户未注册，请先到管理台注册", 55, kWhite);
      Message(TERMSTATE_RESULT, 5);
      return;
    }
  }

  // 5: the card number only.
  if (m_settings.cardOnlyMode) {
    CARDUSER only{};
    std::memcpy(only.cardNo, rec.cardNo, sizeof only.cardNo);
    rec = only;
  }

  // 6: the swipe.
  std::vector<ROOMSUMMARY> summaries;
  const CARDUSER sent = rec;
  if (!m_server.Swipe(rec, &summaries)) {
    SwipeLost(card, now);
    return;
  }
  if (auto doubt = m_doubts.find(card); doubt != m_doubts.end()) {
    // A lost swipe counts only for a retry soon after it: a visit begun
    // later is the person's own.
    const bool undid = now - doubt->second.at <= kDoubtSeconds && UndidTheLostSwipe(doubt->second, rec, now);
    m_doubts.erase(doubt);
    if (undid) {
      TRACE("swipe of %s after a lost reply undid it: swiped once more", GbkToUtf8(card).c_str());
      rec = sent;
      if (!m_server.Swipe(rec, &summaries)) {
        // The repeat is as lost as a first swipe; the swipe that undid the lost
        // one stands, so the last reply is the one the terminal had before.
        SwipeLost(card, now);
        return;
      }
    }
  }

  // 7: the reply is held: it is the last swipe from now on, and the day log
  // keeps its record.
  LogWrite("Swipe Card=%s User=%s Result=%d Machine=%d", card.c_str(),
           std::string(rec.logonName, strnlen(rec.logonName, sizeof rec.logonName)).c_str(), rec.result, rec.machineId);
  m_lastReply = m_kept = rec;
  m_summaries = summaries;
  m_lastCard = card;
  m_lastSwipe = now;
  m_haveLast = true;

  // 8: the used money goes to the card first.
  if (ResultStyleOf(rec.result).writesCard && !WriteCard(rec))
    return;

  // 9
  m_displayed = rec;
  ShowResult();
}

void CSwipeFlow::SwipeLost(const std::string& card, std::time_t now) {
  // The first lost swipe of the card is the one a retry must not undo.
  if (m_server.SwipeMayHaveReachedServer() && !m_doubts.count(card)) {
    if (m_doubts.size() >= kMaxDoubts) {
      auto oldest = std::min_element(m_doubts.begin(), m_doubts.end(),
                                     [](const auto& a, const auto& b) { return a.second.at < b.second.at; });
      m_doubts.erase(oldest);
    }
    m_doubts[card] = Doubt{now, m_haveLast && m_lastCard == card && SwipeOpensVisit(m_lastReply.result)};
  }
  m_screen.TitleText("通信失败，请再刷卡", 55, kWhite);
  Message(TERMSTATE_COMM_FAILED, m_settings.waitingTime);
}

bool CSwipeFlow::WriteCard(CARDUSER& rec) {
  if (!m_card)
    return true;  // no card to write without the T10 reader
  ICFULLUSERINFO info{};
  std::memcpy(&info.Reserved[12], &rec.sessionId, 4);
  CopyField(info.CardNo, sizeof info.CardNo, rec.cardNo, sizeof rec.cardNo);
  CopyField(info.LogonName, sizeof info.LogonName, rec.logonName, sizeof rec.logonName);
  CopyField(info.TrueName, sizeof info.TrueName, rec.trueName, sizeof rec.trueName);
  const bool written = m_card->WriteUsedMoneyToCard(&info, sizeof info) != 0;
  if (m_server.StrictCardWrite()) {
    if (!written) {
      m_pendingWrite = true;
      m_screen.TitleText("操作失败，请重新放卡!", 55, kWhite);
      Message(TERMSTATE_RESULT, kMessageSeconds);
      return false;
    }
    CopyField(rec.message, sizeof rec.message, info.ExtInfo, sizeof info.ExtInfo);
    if (rec.result == 2)
      rec.cardWritten = 0;
    m_kept = rec;
    Report(rec);
    return true;
  }
  if (written) {
    CopyField(rec.message, sizeof rec.message, info.ExtInfo, sizeof info.ExtInfo);
    m_kept = rec;
    if (rec.message[0])
      Report(rec);
  }
  return true;
}

void CSwipeFlow::ShowResult() {
  const ResultStyle& style = ResultStyleOf(m_displayed.result);
  m_state = TERMSTATE_RESULT;
  if (m_panels)
    m_panels(false);
  if (m_settings.soundOn && style.soundFile)
    m_sound.PlayFile(style.soundFile);
  else
    m_sound.Beep(style.soundType);
  if (m_displayed.result == 0 && m_card)
    m_card->ClearCard(1);
  m_screen.Result(m_displayed, m_summaries, m_server.TerminalType());
  m_countdown = m_settings.waitingTime;
}

void CSwipeFlow::Repaint() {
  if (m_state == TERMSTATE_RESULT)
    m_screen.Result(m_displayed, m_summaries, m_server.TerminalType());
  else if (m_state == TERMSTATE_COMM_FAILED)
    m_screen.TitleText("通信失败，请再刷卡", 55, kWhite);
  else if (m_idle)
    m_idle();
}

void CSwipeFlow::Tick() {
  if (m_settings.uiMode == 0 || m_settings.uiMode == 2 || m_state == TERMSTATE_RESULT) {
    m_screen.Clock(m_now());
    m_screen.Canvas().Flush();
  }
  if (m_countdown > 0 && --m_countdown == 0) {
    m_state = TERMSTATE_IDLE;
    if (m_idle)
      m_idle();
    if (m_panels)
      m_panels(true);
  }
}
