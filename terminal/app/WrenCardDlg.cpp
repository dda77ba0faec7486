/*
 * Connects the terminal's inputs, timers and drawing on the GUI thread. Card text arrives from the
 * box, the keyboard, the serial port or the card reader and ends in CSwipeFlow, which shows
 * results through m_screen; that draws into m_canvas, and paintEvent copies the finished frame to
 * the window. The constructor only wires callbacks; Start connects to the server and starts the
 * regular timers, and the repair timer waits for a network event. Timers that may send a request
 * skip their turn while AfxIsWaiting, because a wait for a reply still runs events.
 */
#include "terminal/app/WrenCardDlg.h"

#include "terminal/app/GetServerIP.h"

#include "COMMON/net/KelClient.h"
#include "COMMON/trace/Trace.h"
#include "COMMON/transfer/KelFtpClient.h"
#include "platform/afx/AfxGui.h"
#include "platform/win/CodePage.h"
#include "platform/win/Time.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#ifdef ROOK_TERMINAL_SOUND
#include <QSoundEffect>
#endif

#include <cmath>
#include <cstring>

LRESULT CTermNotifyWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a handler, as during the window's destruction, these two messages go to CWnd like the
  // others.
  if ((message == WM_NETNOTIFY || message == WM_COMM_RXCHAR) && onMessage) {
    onMessage(message, wParam, lParam);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void TermSoundPlayer::PlayFile(const std::string& fileName) {
  if (!Play(QString::fromStdString(fileName)))
    QApplication::beep();
}

void TermSoundPlayer::Beep(::TermSound type) {
  static const char* const kNames[] = {"default", "exclamation", "question", "information", "error"};
  const int i = static_cast<int>(type);
  // A type outside the five names falls back to the first: 4 plays beep-error.wav, 7 would play
  // beep-default.wav.
  if (!Play(QStringLiteral("beep-%1.wav").arg(QString::fromUtf8(kNames[i >= 0 && i < 5 ? i : 0]))))
    QApplication::beep();
}

bool TermSoundPlayer::Play(const QString& fileName) {
  const QString path = m_folder + QStringLiteral("/Sound/") + fileName;
  // Recorded before the file is looked for, so Played also lists sounds that ended as the plain
  // beep.
  m_played.push_back(fileName.toStdString());
#ifdef ROOK_TERMINAL_SOUND
  if (!QFileInfo::exists(path))
    return false;
  // One effect at a time, played asynchronously; without an audio device it
  // stays silent.
  auto effect = std::make_unique<QSoundEffect>();
  effect->setSource(QUrl::fromLocalFile(path));
  effect->play();
  // play() returns at once, so the member has to keep the effect alive; assigning it destroys the
  // previous effect.
  m_effect = std::move(effect);
  return true;
#else
  (void)path;
  return false;
#endif
}

// The 1024 by 768 layout only gives m_screen something valid to start from; Relayout, at the end
// of the constructor, replaces it with the window's real size.
CWrenCardDlg::CWrenCardDlg(const QString& folder, const WrenSettings& settings)
    : m_folder(folder),
      m_settings(settings),
      m_canvas(folder),
      m_sound(folder),
      m_screen(m_canvas, m_settings, ComputeTermLayout(1024, 768, settings.rollMsg)) {
  setWindowTitle(QStringLiteral("WrenCard"));
  // The photo download reads its key and time-outs from the terminal's own ini
  // file, in the folder the terminal runs from.
  CKelFtpClient::SetSettingsFile(
      QDir::cleanPath(m_folder + QStringLiteral("/") + QString::fromUtf8(kWrenIniName)).toStdString());
  // A network event still queued for a window that is gone owns its records.
  AfxSetDroppedMessageHandler([](const MSG& msg) {
    if (msg.message == WM_NETNOTIFY)
      FreeNetNotify(msg.wParam, msg.lParam);
  });
  setFocusPolicy(Qt::StrongFocus);
  m_op.SetRoomSn(m_settings.roomSn);
  RECT r{0, 0, 1, 1};
  m_notify.Create(nullptr, "WrenCard-notify", 0, r, nullptr, 0);
  m_notify.onMessage = [this](UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NETNOTIFY) {
      // The two message parameters carry pointers to the network records, passed on to m_op. When
      // it returns true the repair timer starts, and a further such event starts its 2 seconds
      // again.
      if (m_op.OnNetNotify(reinterpret_cast<NETLINKHEADER*>(w), reinterpret_cast<NETREPLY*>(l)))
        m_repair.start(2000);
    } else if (message == WM_COMM_RXCHAR) {
      SerialChar(static_cast<char>(w), static_cast<UINT>(l));
    }
  };
  m_op.SetNotifyTarget(m_notify.GetSafeHwnd());
  if (m_settings.specialCard)
    m_card = std::make_unique<CICCard>();
  // The flow borrows the settings, server, screen, sound and card, so these members must outlive
  // it. The card pointer is null unless specialCard is set.
  m_flow =
      std::make_unique<CSwipeFlow>(m_settings, m_server, m_screen, m_sound, m_card.get(), [] { return RookTime(); });
  m_flow->SetIdleDrawer([this] { DrawIdle(); });
  m_flow->SetPanelSwitch([this](bool shown) { ShowPanels(shown); });
  m_board.SetRedraw([this] { RedrawBoard(); });
  m_screen.SetPhotoResolver([this](const std::string& card) { return ResolvePhoto(card); });
  m_canvas.SetFlushed([this] { update(); });
  // repaint() draws at once. update() would merge the steps of a reveal into a single paint, and
  // the animation would not be seen.
  m_canvas.SetRevealStep([this] {
    if (isVisible())
      repaint();
  });

  m_box = new QLineEdit(this);
  m_box->setMaxLength(19);
  m_box->setVisible(m_settings.showCardNo);
  connect(m_box, &QLineEdit::returnPressed, this, [this] {
    const QString text = m_box->text();
    // The box is emptied before the card is handled, so a request that waits does so with the box
    // ready for the next number.
    m_box->clear();
    OnCardEntered(text);
  });
  // Shift+Ctrl+F12 reaches the window from whichever widget has the focus. It
  // ends the event loop itself: quit() would first ask the window to close,
  // which the kiosk refuses.
  m_exit = [] { QCoreApplication::exit(0); };
  qApp->installEventFilter(this);
  // Like the layer's own timers, these are held while the GUI thread waits for a
  // reply, so that no request runs inside another's wait.
  connect(&m_tick, &QTimer::timeout, this, [this] {
    if (!AfxIsWaiting())
      Tick();
  });
  connect(&m_repair, &QTimer::timeout, this, [this] {
    if (AfxIsWaiting())
      return;
    // Tried every 2 seconds until KeepAlive returns true; a false result leaves the timer running
    // for the next try.
    if (m_op.KeepAlive())
      m_repair.stop();
  });
  connect(&m_timetableTimer, &QTimer::timeout, this, [this] {
    if (AfxIsWaiting())
      return;
    // Only the idle screen: the timetable would paint over a result on display.
    if (m_flow->State() == TERMSTATE_IDLE && m_settings.uiMode != 3)
      DrawIdle();
  });
  connect(&m_poll, &QTimer::timeout, this, [this] {
    if (AfxIsWaiting())
      return;
    // The timer stands still during the poll and starts again after it, so readCardMs is the pause
    // between polls, however long one takes.
    m_poll.stop();
    m_flow->PollCard();
    m_poll.start(m_settings.readCardMs);
  });
  // This timer has no AfxIsWaiting check: it moves and redraws text already held and sends no
  // request, so the band keeps running during a wait. Behind the idle board the text still
  // advances but is not drawn.
  connect(&m_scrollTimer, &QTimer::timeout, this, [this] {
    m_scroll.Step();
    if (m_settings.uiMode == 3 && m_flow->State() == TERMSTATE_IDLE)
      return;
    m_screen.ScrollBand(m_scroll);
    update(m_screen.Layout().scroll.left, m_screen.Layout().scroll.top, width(), m_screen.Layout().scroll.Height());
  });
  connect(&m_summaryTimer, &QTimer::timeout, this, [this] {
    if (!AfxIsWaiting())
      m_scroll.SetText(m_op.GetRoomSummaryText());
  });
  Relayout();
}

CWrenCardDlg::~CWrenCardDlg() {
  // The order matters. The serial port and the reader stop before the window they report to is
  // destroyed, and onMessage is cleared so that late messages no longer reach m_op or m_flow. The
  // last step needs the dropped-message handler set in the constructor, which frees the records of
  // network events still queued.
  qApp->removeEventFilter(this);
  CKelFtpClient::SetSettingsFile(std::string());
  m_web.reset();
  m_serial.ClosePort();
  if (m_card)
    m_card->Exit();
  m_notify.onMessage = nullptr;
  m_op.Close();
  m_notify.DestroyWindow();
  // What was posted to it is dropped (and freed) now.
  AfxDeliverPending();
}

// Any result but Ready returns before the card inputs and regular timers are started, and
// m_started stays false. A reader or serial port that fails to open does not stop the start: the
// terminal goes on, and the message box appears only when interactive.
TermStartupOutcome CWrenCardDlg::Start(bool interactive) {
  const std::string ini = (m_folder + QStringLiteral("/") + QString::fromUtf8(kWrenIniName)).toStdString();
  const std::string name = m_settings.computerName.empty() ? TerminalComputerName() : m_settings.computerName;
  // Called for a server address. Without interaction it answers false at once, so a screenshot run
  // does not stop at a dialog.
  TermStartupOutcome out = RunTermStartup(m_op, m_settings, ini, name, [&](std::string& address) {
    return interactive && CGetServerIP(address, this).Ask(address);
  });
  if (out.result != TermStartupResult::Ready)
    return out;
  m_op.SetNotifyWindow(m_notify.GetSafeHwnd());
  if (!m_op.GetPCRoom())
    TRACE("the served rooms were not loaded");
  if (m_settings.uiMode == 3)
    m_board.Load();
  // The card input: the T10 reader, the serial reader or the box.
  if (m_card) {
    if (!m_card->Initialize(m_notify.GetSafeHwnd(), m_settings.serialPort)) {
      const std::string text = "初始化失败,端口:" + std::to_string(m_settings.serialPort);
      TRACE("%s", text.c_str());
      if (interactive)
        QMessageBox::information(this, QStringLiteral("WrenCard"), QString::fromStdString(text));
    }
    m_poll.start(m_settings.readCardMs);
  } else if (m_settings.serialPort != 0) {
    if (!OpenSerial(m_settings.serialPort, m_settings.baud) && interactive)
      QMessageBox::information(this, QStringLiteral("WrenCard"),
                               QString::fromStdString("COM" + std::to_string(m_settings.serialPort) +
                                                      " 没有发现，或被其它设备占用,该端口的刷卡数据不能接收"));
  }
  // roomNames is a fixed-size field; strnlen stops at its end even when the text fills it with no
  // terminating zero.
  m_timetable =
      MakeTimetable(m_screen.Layout().timetable, m_screen.Layout().sx,
                    std::string(m_op.Registration().roomNames,
                                strnlen(m_op.Registration().roomNames, sizeof m_op.Registration().roomNames)));
  m_tick.start(1000);
  if (m_settings.rollMsg) {
    // The text is fetched now and then once a minute, while the band moves every 50 ms, 20 steps a
    // second. The first fetch spares an empty band for the first minute.
    m_scroll.SetText(m_op.GetRoomSummaryText());
    m_summaryTimer.start(60000);
    m_scrollTimer.start(50);
  }
  if (!m_settings.noReserve)
    m_timetableTimer.start(60000);
  if (m_settings.uiMode == 1 || m_settings.uiMode == 2) {
    m_web = CreateTermWebPanel(this, QString::fromStdString(m_settings.url));
    m_web->Navigate(QString::fromStdString(m_settings.url));
  }
  m_started = true;
  UpdateInput();
  DrawIdle();
  ShowPanels(true);
  return out;
}

BOOL CWrenCardDlg::OpenSerial(UINT port, UINT baud) {
  // The port posts its characters to m_notify, whose handler passes them to SerialChar on the GUI
  // thread.
  if (m_serial.InitPort(&m_notify, port, baud, 'N', 8, 1, EV_RXCHAR | EV_RXFLAG, 512) && m_serial.StartMonitoring())
    return TRUE;
  TRACE("COM%d 没有发现，或被其它设备占用,该端口的刷卡数据不能接收", static_cast<int>(port));
  return FALSE;
}

void CWrenCardDlg::SerialChar(char c, UINT port) {
  if (port != static_cast<UINT>(m_settings.serialPort))
    return;
  // Either character ends a card number. With "1234\r\n" the CR delivers "1234" and the LF finds
  // the text empty, so one swipe is not counted twice.
  if (c == '\n' || c == '\r') {
    const std::string text = m_serialText;
    m_serialText.clear();
    // Text that is valid UTF-8 passes unchanged, anything else is converted from GBK. Plain digits
    // are the same bytes in both.
    if (!text.empty())
      m_flow->OnCardText(IsValidUtf8(text) ? text : GbkToUtf8(text));
    return;
  }
  // Bounded at the card field: what is beyond it is not a card number.
  if (m_serialText.size() < kCardInputBytes)
    m_serialText += c;
}

void CWrenCardDlg::OnCardEntered(const QString& text) {
  // With specialCard set, cards come from the reader alone, and typed text is dropped here for the
  // box and the keyboard alike.
  if (m_settings.specialCard || text.isEmpty())
    return;
  m_flow->OnCardText(text.toStdString());
}

void CWrenCardDlg::SetUiMode(int mode) {
  m_settings.uiMode = mode;
  // The board is loaded only when it has no items yet, so switching back to it keeps the positions
  // in memory.
  if (mode == 3 && m_board.Items().empty())
    m_board.Load();
  DrawIdle();
}

void CWrenCardDlg::DrawIdle() {
  if (m_settings.uiMode == 3) {
    m_board.Draw();
  } else {
    // The reservations are asked for again at each idle draw, so a draw may wait for the server;
    // the timetable timer checks AfxIsWaiting for that reason. With noReserve the list stays as it
    // was.
    if (!m_settings.noReserve)
      m_op.GetReservations(m_reservations);
    m_screen.Idle(m_timetable, m_reservations, RookTime());
  }
  if (m_settings.rollMsg && m_settings.uiMode != 3)
    m_screen.ScrollBand(m_scroll);
  update();
}

void CWrenCardDlg::ShowPanels(bool shown) {
  // The board is drawn by DrawIdle; the web panel covers the screen or a band.
  if (!m_web)
    return;
  const TermLayout& l = m_screen.Layout();
  // QRect takes a width and height after the corner, not a second corner. At a scale of one, the
  // band of mode 2 starts at row 100 and is 550 high, so it ends at row 649.
  if (m_settings.uiMode == 1)
    m_web->SetGeometry(QRect(0, 0, l.X(1024), l.Y(767)));
  else if (m_settings.uiMode == 2)
    m_web->SetGeometry(QRect(l.X(1), l.Y(100), l.X(1023), l.Y(550)));
  m_web->SetShown(shown && (m_settings.uiMode == 1 || m_settings.uiMode == 2));
}

// Supplies ResolvePhotoPath with its two outside actions, a file test and a download; the choice
// between sources is made there. The card number arrives in GBK and is converted for use in file
// names. Each download has its own client.
std::string CWrenCardDlg::ResolvePhoto(const std::string& cardNoGbk) {
  PhotoSources sources;
  sources.exists = [](const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); };
  sources.download = [this](const std::string& remote, const std::string& local) {
    CKelFtpClient client(m_settings.fileServerIp.c_str());
    return client.GetFile(remote.c_str(), local.c_str(), TRUE) != FALSE;
  };
  return ResolvePhotoPath(m_settings.picturePath, m_settings.picName, m_settings.photoDownload, m_settings.filePicPath,
                          m_folder.toStdString(), GbkToUtf8(cardNoGbk), sources);
}

void CWrenCardDlg::Tick() {
  m_flow->Tick();
  UpdateInput();
}

void CWrenCardDlg::UpdateInput() {
  // The board covers the box: the window itself takes the keyboard-wedge keys then.
  m_box->setVisible(m_settings.showCardNo && !(m_settings.uiMode == 3 && m_flow->State() == TERMSTATE_IDLE));
  if (m_box->isVisible() && !m_box->hasFocus())
    m_box->setFocus();
  else if (!m_box->isVisible() && !hasFocus())
    setFocus();
}

// Brings all parts that depend on the window size to one new layout: screen, frame image, scroll
// band and box. Before Start has succeeded there are no registered room names to build the
// timetable from, so that part and the repaint are skipped.
void CWrenCardDlg::Relayout() {
  const TermLayout layout = ComputeTermLayout(width(), height(), m_settings.rollMsg);
  m_screen.SetLayout(layout);
  m_canvas.Resize(layout.width, layout.height);
  m_scroll.SetBand(layout.scroll.left, layout.scroll.right);
  m_box->setGeometry(layout.cardBox.left, layout.cardBox.top, layout.cardBox.Width(), layout.cardBox.Height());
  QFont f = m_box->font();
  f.setPixelSize(std::max(10, layout.Font(22)));
  m_box->setFont(f);
  if (m_started) {
    m_timetable =
        MakeTimetable(layout.timetable, layout.sx,
                      std::string(m_op.Registration().roomNames,
                                  strnlen(m_op.Registration().roomNames, sizeof m_op.Registration().roomNames)));
    m_flow->Repaint();
  }
}

void CWrenCardDlg::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Drawing happens elsewhere, into the canvas; each flush there calls update(), which leads here.
  p.drawImage(0, 0, m_canvas.Frame());
}

void CWrenCardDlg::resizeEvent(QResizeEvent*) {
  Relayout();
}

void CWrenCardDlg::closeEvent(QCloseEvent* e) {
  // Alt+F4 and the close box leave the kiosk open.
  e->ignore();
}

void CWrenCardDlg::keyPressEvent(QKeyEvent* e) {
  // Esc does nothing; without the box the window collects the card number.
  e->accept();
  // Key_Enter is the keypad's key. Typed characters stay in m_typed until one of the two arrives,
  // and m_typed is cleared before the card is handled.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    const QString text = m_typed;
    m_typed.clear();
    OnCardEntered(text);
  } else if (!e->text().isEmpty() && e->text()[0].isPrint() && m_typed.size() < static_cast<int>(kCardInputBytes)) {
    m_typed += e->text();
  }
}

void CWrenCardDlg::mousePressEvent(QMouseEvent* e) {
  // A press counts only while the idle board is on screen with dragging enabled, so a touch on a
  // swipe result moves no icon.
  if (!m_settings.drag || m_settings.uiMode != 3 || m_flow->State() != TERMSTATE_IDLE)
    return;
  m_board.Press(e->position().toPoint());
}

void CWrenCardDlg::mouseMoveEvent(QMouseEvent* e) {
  if (m_board.Move(e->position().toPoint()))
    RedrawBoard();
}

void CWrenCardDlg::RedrawBoard() {
  // A swipe during the drag keeps its result on screen.
  if (m_flow->State() == TERMSTATE_IDLE)
    DrawIdle();
}

void CWrenCardDlg::mouseReleaseEvent(QMouseEvent* e) {
  if (m_board.Release(e->position().toPoint()))
    RedrawBoard();
}

bool CWrenCardDlg::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && m_settings.exitChord) {
    const auto* key = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers held = key->modifiers();
    // The modifiers are tested one by one, so the chord also works with a further key such as Alt
    // held. Returning true keeps the key from the focused widget; with exitChord off it passes
    // through as usual.
    if (key->key() == Qt::Key_F12 && (held & Qt::ShiftModifier) && (held & Qt::ControlModifier)) {
      if (m_exit)
        m_exit();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}
