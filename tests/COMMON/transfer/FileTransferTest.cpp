// The file-transfer client against the simulator's file server (written apart
// from this code) and, for what no honest server sends, a scripted one.
#include "COMMON/transfer/Crc32.h"
#include "COMMON/transfer/FileTransfer.h"
#include "tests/COMMON/transfer/TransferTestSupport.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/SimServerProcess.h"
#include "tests/support/TempDir.h"

#include "COMMON/net/NetUtil.h"
#include "platform/win/Sync.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The same length and seed give the same bytes on each run, so a failure can be repeated. The
// unsigned arithmetic wraps by definition, and the byte is taken from bit 16 upwards because the
// low bits of such a generator repeat after a short cycle.
std::string Pattern(std::size_t n, unsigned seed) {
  std::string s(n, '\0');
  unsigned x = seed * 2654435761u + 1;
  for (char& c : s) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 16);
  }
  return s;
}

// The destination comes first. For a download that is the local file and the source is the remote
// one; for an upload it is the other way round. snprintf cuts a path that is too long and still
// terminates it.
TRANSPATHS Paths(const std::string& destination, const std::string& source) {
  TRANSPATHS p{};
  std::snprintf(p.destination, sizeof p.destination, "%s", destination.c_str());
  std::snprintf(p.source, sizeof p.source, "%s", source.c_str());
  return p;
}

// Message 4024 as the notify window would receive it.
std::mutex g_postLock;
// State and value of the recorded posts, in order of arrival. The list is global, so a test that
// uses it clears it first.
std::vector<std::pair<int, long>> g_posts;
// Stands in for the window poster. Messages other than the transfer state are accepted but not
// recorded. The state goes through LONG so that a negative number keeps its sign when WPARAM is
// wider than 32 bits.
BOOL RecordPost(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TRANSFER_STATE) {
    std::lock_guard<std::mutex> hold(g_postLock);
    g_posts.emplace_back(static_cast<int>(static_cast<LONG>(wParam)), static_cast<long>(lParam));
  }
  return TRUE;
}

// Runs one client against one simulator process. The order of the members matters: the folders are
// made before the simulator and the client that receive their paths, and the client, which gets
// pointers to m_identity and m_key, is declared after both and so is destroyed before them.
class FileTransferTest : public ::testing::Test {
 protected:
  FileTransferTest()
      : m_sim({"--file-root", m_root.path(), "--file-key", kTestKeyHex}),
        m_key(TestKeyRecord()),
        m_client(m_local.file("temp/tempput.ini").c_str(), m_local.file("temp/").c_str(), &m_identity, &m_key, 8) {
    // The client was already built with a pointer to this record. The identity test still finds
    // the name at the server, so the client reads the record when it connects and not when it is
    // constructed.
    std::snprintf(m_identity.uniqueId, sizeof m_identity.uniqueId, "%s", "test-machine-01");
    std::snprintf(m_identity.computerName, sizeof m_identity.computerName, "%s", "PC01");
    mkdir(m_local.file("temp").c_str(), 0755);
    m_client.SetOptions(FALSE, 2000, 2000);
  }

  void SetUp() override {
    ASSERT_TRUE(m_sim.ok()) << m_sim.error();
    m_port = std::atoi(m_sim.Result("fileserver").c_str());
    // The simulator reports its port as text. atoi turns an error text into 0, which stops the
    // test here and not in a confusing connection failure later.
    ASSERT_GT(m_port, 0);
    m_target.host = "127.0.0.1";
    m_target.port = m_port;
  }

  std::string Stat(const std::string& name) { return m_sim.Result("fileserver stat " + name); }
  // Sets up a fault in the simulator. A fault is used up by the connection it hits, so a test that
  // needs it again has to set it again. The ASSERT leaves just this helper, not the test that
  // called it.
  void Fault(const std::string& args) { ASSERT_EQ(m_sim.Command("fileserver fault " + args), "ok"); }

  // A download with the synchronous flag: the final state.
  int Download(const std::string& remote, const std::string& local) {
    // A synchronous start returns 1 even when the transfer fails, as with a file that does not
    // exist. The result is therefore the state word and not the return value.
    std::atomic<int> state{0};
    EXPECT_EQ(m_client.Download(m_target, Paths(local, remote), nullptr, 0, TRANSFER_SYNCHRONOUS, &state), 1u);
    return state.load();
  }

  TempDir m_root;
  TempDir m_local;
  SimServerProcess m_sim;
  TRANSIDENTITY m_identity{};
  TRANSKEYREC m_key;
  CFileTransfer m_client;
  TRANSTARGET m_target;
  int m_port = 0;
};

}  // namespace

TEST_F(FileTransferTest, HandshakeAndFileInformation) {
  const std::string data = Pattern(5000, 1);
  WriteFileBytes(m_root.file("a.jpg"), data);
  TRANSFILEINFO info{};
  ASSERT_TRUE(m_client.GetFileInfo(m_target, ".\\a.jpg", &info));
  EXPECT_EQ(info.nFileSizeLow, 5000u);
  EXPECT_STREQ(info.cFileName, "a.jpg");
  // The checksum that came in the information record must match the fingerprint computed from the
  // server's file on disk.
  EXPECT_EQ(FileInfoCrc(info), FileFingerprint(m_root.file("a.jpg")));
  EXPECT_EQ(Stat("identity"), "test-machine-01");
  EXPECT_EQ(Stat("greeting_reading"), "1");

  EXPECT_FALSE(m_client.GetFileInfo(m_target, "missing.jpg", &info));  // 1000701
  Fault("short");
  EXPECT_FALSE(m_client.GetFileInfo(m_target, "a.jpg", &info));
  Fault("badcode");
  EXPECT_FALSE(m_client.GetFileInfo(m_target, "a.jpg", &info));
  Fault("plain_key");
  EXPECT_FALSE(m_client.GetFileInfo(m_target, "a.jpg", &info));
  // No new fault was set after plain_key, so this call succeeds. It shows that the three failures
  // came from the faults and left the client usable.
  EXPECT_TRUE(m_client.GetFileInfo(m_target, "a.jpg", &info));
}

TEST_F(FileTransferTest, DeleteRemoteFileTexts) {
  WriteFileBytes(m_root.file("d.jpg"), "x");
  WriteFileBytes(m_root.file("d2.jpg"), "x");
  const int closed = ClosedPort();
  // Row order matters: the first row deletes d.jpg, and the third relies on its being gone. A port
  // of 0 stands for the simulator's own port; another value replaces the server's port, or the
  // bridge's when bridge is set.
  const struct {
    const char* name;
    const char* fault;
    const char* path;
    int port;
    BOOL bridge;
    BOOL ok;
    const char* text;
  } cases[] = {
      {"deleted", nullptr, "d.jpg", 0, FALSE, TRUE, ""},
      {"deleted, answered with 0", "zerocode", "d2.jpg", 0, FALSE, TRUE, ""},
      {"gone", nullptr, "d.jpg", 0, FALSE, FALSE, "删除文件失败，文件不存在或不能访问"},
      {"outside the root", nullptr, "..\\d.jpg", 0, FALSE, FALSE, "删除文件失败，文件不存在或不能访问"},
      {"greeting refused", "refuse_greeting", "d.jpg", 0, FALSE, FALSE, "与服务器通信失败"},
      {"silent server", "silent", "d.jpg", 0, FALSE, FALSE, "与服务器通信失败"},
      {"short key reply", "short_key", "d.jpg", 0, FALSE, FALSE, "信息加密失败"},
      // Only the refusal code says the file stayed.
      {"reply out of the table", "badcode", "d.jpg", 0, FALSE, TRUE, ""},
      {"no file server", nullptr, "d.jpg", closed, FALSE, FALSE, "连接到文件服务器失败"},
      {"no bridge", nullptr, "d.jpg", closed, TRUE, FALSE, "桥接失败"},
  };
  // The shorter last value keeps the row with the silent server from costing two seconds.
  m_client.SetOptions(FALSE, 2000, 300);
  for (const auto& c : cases) {
    if (c.fault)
      Fault(c.fault);
    TRANSTARGET t = m_target;
    t.useBridge = c.bridge;
    t.bridgeHost = "127.0.0.1";
    t.bridgePort = c.port ? c.port : m_port;
    if (c.port && !c.bridge)
      t.port = c.port;
    char text[128];
    // The buffer starts with old text, so the rows that expect "" prove that a success clears it
    // and does not just leave it alone.
    std::memcpy(text, "stale", 6);
    EXPECT_EQ(m_client.DeleteRemoteFile(t, c.path, text, sizeof text), c.ok) << c.name;
    EXPECT_STREQ(text, c.text) << c.name;
    // Some rows may end without using up their fault, and it would then hit the next row.
    m_sim.Command("fileserver fault clear");
  }
}

// A file server that answers every success with 0: only its refusal codes
// say anything, and every length and fingerprint check still holds.
TEST_F(FileTransferTest, ServerThatAnswersSuccessWithZero) {
  const std::string data = Pattern(6000, 7);
  WriteFileBytes(m_root.file("z.jpg"), data);
  Fault("zerocode");
  TRANSFILEINFO info{};
  ASSERT_TRUE(m_client.GetFileInfo(m_target, "z.jpg", &info));
  EXPECT_EQ(info.nFileSizeLow, 6000u);
  EXPECT_EQ(FileInfoCrc(info), FileFingerprint(m_root.file("z.jpg")));

  // Set anew before each transfer, since the information request above used up the first one.
  Fault("zerocode");
  EXPECT_EQ(Download("z.jpg", m_local.file("z.jpg")), TS_DONE);
  EXPECT_TRUE(ReadFileBytes(m_local.file("z.jpg")) == data);

  const std::string up = Pattern(5000, 8);
  WriteFileBytes(m_local.file("zu.bin"), up);
  Fault("zerocode");
  std::atomic<int> state{0};
  ASSERT_EQ(
      m_client.Upload(m_target, Paths("zu.bin", m_local.file("zu.bin")), nullptr, 0, TRANSFER_SYNCHRONOUS, &state), 1u);
  EXPECT_EQ(state.load(), TS_DONE);
  EXPECT_TRUE(ReadFileBytes(m_root.file("zu.bin")) == up);

  // A code out of the table without a record carries nothing.
  Fault("badcode");
  // A reply code the client does not know, with no record behind it, ends as bad data, and no
  // empty destination is left.
  EXPECT_EQ(Download("z.jpg", m_local.file("z2.jpg")), TS_BAD_DATA);
  EXPECT_FALSE(PathFileExists(m_local.file("z2.jpg")));
}

TEST_F(FileTransferTest, BridgeGetsTheConnectionAndTheGreetingNamesTheServer) {
  WriteFileBytes(m_root.file("b.jpg"), "bridge");
  // Built from scratch and not from m_target, so that host and port name a place where the
  // simulator does not listen. The request can succeed only if the connection goes to the bridge
  // address, while the greeting still carries the real server's name and port.
  TRANSTARGET t;
  t.bridgeHost = "127.0.0.1";
  t.bridgePort = m_port;
  t.host = "127.0.0.9";
  t.port = 1970;
  t.useBridge = TRUE;
  TRANSFILEINFO info{};
  ASSERT_TRUE(m_client.GetFileInfo(t, "b.jpg", &info));
  EXPECT_EQ(Stat("greeting_host"), "127.0.0.9");
  EXPECT_EQ(Stat("greeting_port"), "1970");
}

TEST_F(FileTransferTest, DownloadPostsItsStatesAndAnUpToDateFileEndsAtOnce) {
  const std::string data = Pattern(9000, 2);
  WriteFileBytes(m_root.file("photo.jpg"), data);
  SetWindowPoster(RecordPost);
  g_posts.clear();
  std::atomic<int> state{0};
  // The handle belongs to no window. It just has to be non-zero, because RecordPost takes the
  // messages before they reach the platform.
  const HWND window = reinterpret_cast<HWND>(static_cast<std::intptr_t>(0x4711));
  // Nobody created the folder "out" beforehand, so the client has to make it on the way to the
  // destination.
  ASSERT_EQ(m_client.Download(m_target, Paths(m_local.file("out/photo.jpg"), ".\\photo.jpg"), window, 0,
                              TRANSFER_SYNCHRONOUS, &state),
            1u);
  SetWindowPoster(nullptr);
  EXPECT_EQ(state.load(), TS_DONE);
  EXPECT_TRUE(ReadFileBytes(m_local.file("out/photo.jpg")) == data);
  std::vector<int> states;
  // Progress may be posted many times, depending on how the data arrives. Repeats in a row are
  // folded into one, so the comparison checks the order of the states and not their number.
  for (auto& [s, v] : g_posts)
    if (states.empty() || states.back() != s)
      states.push_back(s);
  EXPECT_EQ(states, (std::vector<int>{TS_STARTING, TS_ACCEPTED, TS_PROGRESS, TS_MOVING, TS_DONE}));
  EXPECT_EQ(g_posts.back().second, 100);
  // Same size and last write time as the server's copy: done without a download.
  struct stat local, remote;
  ASSERT_EQ(stat(m_local.file("out/photo.jpg").c_str(), &local), 0);
  ASSERT_EQ(stat(m_root.file("photo.jpg").c_str(), &remote), 0);
  // The client gives the finished file the write time of the server's copy. The check for an
  // up-to-date file below depends on this.
  EXPECT_EQ(local.st_mtim.tv_sec, remote.st_mtim.tv_sec);
  EXPECT_EQ(Stat("count 600"), "1");
  EXPECT_EQ(Download(".\\photo.jpg", m_local.file("out/photo.jpg")), TS_DONE);
  EXPECT_EQ(Stat("count 600"), "1");
  // The second call still asked for the file information, which raises the 700 count to 2, but
  // sent no second 600, the request for the data.
  EXPECT_EQ(Stat("count 700"), "2");
  EXPECT_EQ(m_client.RunningTransfers(), 0);
}

TEST_F(FileTransferTest, CutAtEveryTenthResumesToAnIdenticalFile) {
  const std::size_t size = 40000;
  const std::string data = Pattern(size, 3);
  WriteFileBytes(m_root.file("big.bin"), data);
  const std::string dest = m_local.file("big.bin");
  for (int tenth = 1; tenth <= 9; ++tenth) {
    SCOPED_TRACE(tenth);
    // Puts back a file that differs in size. Without it, the copy finished in the previous round
    // would count as up to date, and the download would end before it reached the cut.
    WriteFileBytes(dest, "the old file");
    // For the first tenth the cut is at 4000 bytes. One whole block of 2048 has arrived by then,
    // so the next download resumes at 2048; for the ninth it is 36000 bytes, 17 blocks and offset
    // 34816.
    const std::size_t cut = size * static_cast<std::size_t>(tenth) / 10;
    Fault("cut " + std::to_string(cut));
    EXPECT_EQ(Download("big.bin", dest), TS_RECEIVE_FAILED);
    EXPECT_EQ(ReadFileBytes(dest), "the old file");  // the destination is untouched
    // The cut was used up by the failed download, so this one runs through. It continues from the
    // partial file in the temporary folder, and the destination is replaced when the contents are
    // complete.
    EXPECT_EQ(Download("big.bin", dest), TS_DONE);
    EXPECT_TRUE(ReadFileBytes(dest) == data);
    // The resume carried the whole blocks that arrived before the cut.
    EXPECT_EQ(std::stoul(Stat("resume_offset")), cut / 2048 * 2048);
  }
  // No partial file is left behind.
  std::string partial;
  TRANSFILEINFO info{};
  ASSERT_TRUE(m_client.GetFileInfo(m_target, "big.bin", &info));
  // After a success the partial file has been moved to the destination, so the size found for the
  // same information is 0 again.
  EXPECT_EQ(m_client.PartialSize(info, &partial), 0u);
}

TEST_F(FileTransferTest, DamagedPartialFileIsDeletedAndTheDestinationKept) {
  const std::string data = Pattern(8000, 4);
  WriteFileBytes(m_root.file("c.bin"), data);
  TRANSFILEINFO info{};
  ASSERT_TRUE(m_client.GetFileInfo(m_target, "c.bin", &info));
  std::string partial;
  // Nothing has been downloaded yet, so the size is 0, but the call still tells the name that a
  // partial file for this information would have. The test plants its damaged file under that
  // name.
  EXPECT_EQ(m_client.PartialSize(info, &partial), 0u);
  // rfind with position 0 tests for a prefix: the partial file must lie in the client's temporary
  // folder. It is an ASSERT because the next step writes to that path.
  ASSERT_EQ(partial.rfind(m_client.TempFolder(), 0), 0u);
  // 4096 bytes are two whole blocks, so the client resumes exactly there and fetches the remaining
  // 3904 correctly. The damage shows only when the fingerprint of the whole file is compared.
  WriteFileBytes(partial, std::string(4096, 'Z'));  // same name, wrong bytes
  EXPECT_EQ(m_client.PartialSize(info, nullptr), 4096u);
  const std::string dest = m_local.file("c.bin");
  WriteFileBytes(dest, "kept");
  EXPECT_EQ(Download("c.bin", dest), TS_WRITE_FAILED);
  EXPECT_EQ(Stat("resume_offset"), "4096");
  // Were the damaged file kept, further attempts would resume on the same wrong bytes and fail
  // again. With it gone, the next download starts from the beginning and succeeds.
  EXPECT_FALSE(PathFileExists(partial));
  EXPECT_EQ(ReadFileBytes(dest), "kept");
  EXPECT_EQ(Download("c.bin", dest), TS_DONE);
  EXPECT_TRUE(ReadFileBytes(dest) == data);
}

TEST_F(FileTransferTest, DestinationThatCannotBeReplacedIsKeptAsOld) {
  WriteFileBytes(m_root.file("e.bin"), "new bytes");
  const std::string dest = m_local.file("e.bin");
  mkdir(dest.c_str(), 0755);  // a folder in the way: a rename cannot replace it
  // The file makes the folder non-empty, and finding it again under ".old" proves that the old
  // contents were moved aside and not deleted.
  WriteFileBytes(dest + "/inside", "x");
  EXPECT_EQ(Download("e.bin", dest), TS_DONE);
  EXPECT_EQ(ReadFileBytes(dest), "new bytes");
  EXPECT_EQ(ReadFileBytes(dest + ".old/inside"), "x");
}

TEST_F(FileTransferTest, NotFoundAndReadOnlyAttribute) {
  EXPECT_EQ(Download("none.jpg", m_local.file("none.jpg")), TS_NOT_FOUND);
  EXPECT_FALSE(PathFileExists(m_local.file("none.jpg")));
  WriteFileBytes(m_root.file("ro.bin"), "read only");
  // The attribute travels with the file information, so the local copy must come out read-only as
  // well. The mask 0222 covers the write bits of owner, group and others.
  chmod(m_root.file("ro.bin").c_str(), 0444);
  EXPECT_EQ(Download("ro.bin", m_local.file("ro.bin")), TS_DONE);
  struct stat st;
  ASSERT_EQ(stat(m_local.file("ro.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0222, 0u);
}

TEST_F(FileTransferTest, UploadEndsWithTheEndRecord) {
  const std::string data = Pattern(7000, 5);
  WriteFileBytes(m_local.file("up.bin"), data);
  chmod(m_local.file("up.bin").c_str(), 0444);  // a read-only source still gets its fingerprint
  std::atomic<int> state{0};
  // The remote path has a folder with a backslash, and the file must arrive under photos/ below
  // the server's root.
  ASSERT_EQ(m_client.Upload(m_target, Paths("photos\\up.bin", m_local.file("up.bin")), nullptr, 0, TRANSFER_SYNCHRONOUS,
                            &state),
            1u);
  EXPECT_EQ(state.load(), TS_DONE);
  EXPECT_TRUE(ReadFileBytes(m_root.file("photos/up.bin")) == data);
  EXPECT_EQ(Stat("greeting_reading"), "0");
  // A missing source is no reason to refuse the start: the call returns 1 and the failure is told
  // through the state word.
  ASSERT_EQ(
      m_client.Upload(m_target, Paths("up.bin", m_local.file("missing.bin")), nullptr, 0, TRANSFER_SYNCHRONOUS, &state),
      1u);
  EXPECT_EQ(state.load(), TS_NOT_FOUND);
}

TEST_F(FileTransferTest, ReportTellsTheServerAboutAnExistingFileOnly) {
  WriteFileBytes(m_local.file("r.bin"), "report me");
  std::atomic<int> state{0};
  ASSERT_EQ(m_client.Report(m_target, m_local.file("r.bin").c_str(), nullptr, 0, TRANSFER_SYNCHRONOUS, &state), 1u);
  ASSERT_EQ(m_client.Report(m_target, m_local.file("none.bin").c_str(), nullptr, 0, TRANSFER_SYNCHRONOUS, &state), 1u);
  // Both reports reach the server, as the count of 2 for code 10 shows, but the 1000 message is
  // sent just for the file that exists.
  EXPECT_EQ(Stat("count 1000"), "1");
  EXPECT_EQ(Stat("count 10"), "2");
  EXPECT_EQ(Stat("greeting_reading"), "0");
  EXPECT_EQ(state.load(), 0);  // a report posts no states
}

TEST_F(FileTransferTest, StartRules) {
  std::atomic<int> state{0};
  // A synchronous start must have a state word; an unknown type starts nothing.
  EXPECT_EQ(m_client.Download(m_target, Paths("a", "b"), nullptr, 0, TRANSFER_SYNCHRONOUS, nullptr), 0u);
  EXPECT_EQ(m_client.StartTransfer(m_target, Paths("a", "b"), nullptr, 0, 0, &state, 9), 0u);
  TRANSPATHS unterminated = Paths("a", "");
  // Fills the array to its last byte, so there is no terminator. The start has to be refused,
  // since treating the field as a string would read past its end.
  std::memset(unterminated.source, 'x', sizeof unterminated.source);
  EXPECT_EQ(m_client.Download(m_target, unterminated, nullptr, 0, 0, &state), 0u);
  // An id that belongs to no transfer gives 0, and both output pointers may be null.
  EXPECT_EQ(m_client.GetProgress(12345, nullptr, nullptr), 0);
  EXPECT_EQ(CFileTransfer::Percent(1, 3), 33);
  // A total of 0, as for an empty file, gives 0 percent and no division by zero. The line before
  // shows that the result is rounded down.
  EXPECT_EQ(CFileTransfer::Percent(5, 0), 0);
  // Comes last because it is final: after CloseAll the client accepts no further start, even with
  // valid arguments.
  m_client.CloseAll();
  EXPECT_EQ(m_client.Download(m_target, Paths("a", "b"), nullptr, 0, 0, &state), 0u);
}

// ---- against a scripted server ----

class ScriptedTransferTest : public ::testing::Test {
 protected:
  // These tests play the server themselves. m_key protects the handshake, and m_session is the
  // different key that the script hands out for the rest of the connection. No file name is passed
  // as the first argument here.
  ScriptedTransferTest()
      : m_key(TestKeyRecord()),
        m_session(TestKeyRecord(reinterpret_cast<const BYTE*>("session key 0123"))),
        m_client(nullptr, m_local.file("temp/").c_str(), &m_identity, &m_key, 4) {
    mkdir(m_local.file("temp").c_str(), 0755);
    m_client.SetOptions(FALSE, 2000, 2000);
  }
  TRANSTARGET Target(int port) {
    TRANSTARGET t;
    t.host = "127.0.0.1";
    t.port = port;
    return t;
  }
  TempDir m_local;
  TRANSIDENTITY m_identity{};
  TRANSKEYREC m_key;
  TRANSKEYREC m_session;
  CFileTransfer m_client;
};

// A download whose information names the file `name`; the blocks carry `data`.
ScriptedFileServer::Script ServeDownload(const TRANSKEYREC& session, std::string name, std::string data) {
  // Captures by value, because the script runs when a client connects, after the arguments of
  // ServeDownload have gone. If the handshake fails or another request comes than expected, it
  // returns and sends nothing more.
  return [=](CTransSock& sock) {
    if (!ServeHandshake(sock, session) || ReadRequest(sock) != FT_DOWNLOAD_INFO)
      return;
    SendMessage(sock, FT_DOWNLOAD_INFO_OK, InfoRecord(name, static_cast<std::uint32_t>(data.size())));
    if (ReadRequest(sock) != FT_DOWNLOAD)
      return;
    SendMessage(sock, FT_DOWNLOAD_OK, Bytes(4, 0));
    // A block is a header of three 32-bit numbers followed by the data, and the third number is
    // the length of that data. The first is non-zero here; a zero there marks the end record in
    // the upload test below.
    Bytes block(12 + data.size());
    WriteLe32(&block[0], 1);
    WriteLe32(&block[4], 1);
    WriteLe32(&block[8], static_cast<std::uint32_t>(data.size()));
    std::memcpy(&block[12], data.data(), data.size());
    SendMessage(sock, FT_BLOCK, block);
  };
}

TEST_F(ScriptedTransferTest, HostileNamesStayInsideTheTemporaryFolder) {
  // A name with a usable last part completes, because the contents go to the destination that the
  // caller chose. For ".." and "dir/" no file name remains, and the transfer ends as bad data.
  const struct {
    const char* name;
    int state;
  } cases[] = {{"..\\..\\x", TS_DONE}, {"/etc/passwd", TS_DONE}, {"a/../../b", TS_DONE},
               {"..", TS_BAD_DATA},    {"dir/", TS_BAD_DATA},    {"C:\\temp\\y", TS_DONE}};
  // The client's folders lie three levels deep in a folder of this test's own,
  // so that every folder a hostile name could reach is one nobody else writes.
  TempDir outer;
  const std::string local = outer.file("1/2/");
  ASSERT_TRUE(CreateDirectoryTree((local + "temp").c_str()));
  // The fixture's client has its temporary folder directly below m_local, which is not deep enough
  // here. This one starts in 1/2/temp/, so a name that climbs two levels would still land inside
  // outer.
  CFileTransfer client(nullptr, (local + "temp/").c_str(), &m_identity, &m_key, 4);
  client.SetOptions(FALSE, 2000, 2000);
  const std::string folders[] = {local + "temp/", local, outer.file("1/"), outer.path()};
  // The last parts of the hostile names. They are looked for in the temporary folder and in the
  // three folders above it, because a name that was followed literally would leave its file in one
  // of them.
  const char* const strays[] = {"x", "passwd", "b", "y"};
  for (const auto& c : cases) {
    ScriptedFileServer server(m_key, ServeDownload(m_session, c.name, "payload"));
    std::atomic<int> state{0};
    const std::string dest = local + "wanted.jpg";
    // The previous case may have left its payload here. A refused name must leave no destination,
    // and an old file would hide that.
    unlink(dest.c_str());
    ASSERT_EQ(client.Download(Target(server.port()), Paths(dest, "p.jpg"), nullptr, 0, TRANSFER_SYNCHRONOUS, &state),
              1u);
    EXPECT_EQ(state.load(), c.state) << c.name;
    // The destination is the caller's; nothing is written beside or above the folders.
    EXPECT_EQ(ReadFileBytes(dest), c.state == TS_DONE ? "payload" : "") << c.name;
    for (const std::string& folder : folders)
      for (const char* stray : strays)
        EXPECT_FALSE(PathFileExists(folder + stray)) << c.name << " " << folder << stray;
  }
  EXPECT_FALSE(PathFileExists("/etc/passwd_"));
}

TEST_F(ScriptedTransferTest, RefusalsAndPlainKeys) {
  {
    // Accepts the handshake and describes a file of 10 bytes, then refuses the download itself.
    // The client must not take the good information reply for a success.
    ScriptedFileServer server(m_key, [&](CTransSock& sock) {
      if (!ServeHandshake(sock, m_session) || ReadRequest(sock) != FT_DOWNLOAD_INFO)
        return;
      SendMessage(sock, FT_DOWNLOAD_INFO_OK, InfoRecord("r.jpg", 10));
      ReadRequest(sock);
      Bytes reason(4);
      // The reason travels as four bytes in little-endian order and has to come out as the value
      // of the last post, next to TS_REFUSED.
      WriteLe32(reason.data(), 77);
      SendMessage(sock, FT_DOWNLOAD_REFUSED, reason);
    });
    SetWindowPoster(RecordPost);
    g_posts.clear();
    std::atomic<int> state{0};
    const HWND window = reinterpret_cast<HWND>(static_cast<std::intptr_t>(0x4712));
    m_client.Download(Target(server.port()), Paths(m_local.file("r.jpg"), "r.jpg"), window, 0, TRANSFER_SYNCHRONOUS,
                      &state);
    SetWindowPoster(nullptr);
    EXPECT_EQ(state.load(), TS_REFUSED);
    ASSERT_FALSE(g_posts.empty());
    EXPECT_EQ(g_posts.back(), (std::pair<int, long>{TS_REFUSED, 77}));
  }
  {
    // A session key record that would switch encryption off.
    ScriptedFileServer server(m_key, [&](CTransSock& sock) { ServeHandshake(sock, TestKeyRecord(kTestKey, 0)); });
    std::atomic<int> state{0};
    m_client.Download(Target(server.port()), Paths(m_local.file("p.jpg"), "p.jpg"), nullptr, 0, TRANSFER_SYNCHRONOUS,
                      &state);
    EXPECT_EQ(state.load(), TS_KEY_REFUSED);
  }
  {
    // An upload whose end record is refused; the end record is {0, 1, -1}.
    WriteFileBytes(m_local.file("u.bin"), Pattern(3000, 6));
    // Filled by the script before it sends the refusal. The upload ends as TS_REFUSED only once
    // that message has arrived, so the record is there when it is compared.
    Bytes end;
    ScriptedFileServer server(m_key, [&](CTransSock& sock) {
      if (!ServeHandshake(sock, m_session) || ReadRequest(sock) != FT_UPLOAD)
        return;
      SendMessage(sock, FT_UPLOAD_OK, Bytes(4, 0));
      Bytes data;
      // Skips the data blocks until one starts with 0, which is the end record. The number is read
      // only if the message was a block; another message ends the loop too.
      while (ReadRequest(sock, &data) == FT_BLOCK && ReadLe32(data.data()) != 0) {
      }
      end = data;
      Bytes reason(4);
      WriteLe32(reason.data(), 9);
      SendMessage(sock, FT_UPLOAD_REFUSED, reason);
    });
    std::atomic<int> state{0};
    m_client.Upload(Target(server.port()), Paths("u.bin", m_local.file("u.bin")), nullptr, 0, TRANSFER_SYNCHRONOUS,
                    &state);
    EXPECT_EQ(state.load(), TS_REFUSED);
    Bytes expected(12);
    WriteLe32(&expected[0], 0);
    WriteLe32(&expected[4], 1);
    // The length field holds -1, which is 0xFFFFFFFF as an unsigned number. The end record is just
    // the 12-byte header with no data behind it.
    WriteLe32(&expected[8], 0xFFFFFFFFu);
    EXPECT_EQ(end, expected);
  }
}

TEST_F(ScriptedTransferTest, CancelDuringABlockedReceiveReturnsQuickly) {
  ScriptedFileServer server(m_key, [&](CTransSock& sock) {
    if (!ServeHandshake(sock, m_session) || ReadRequest(sock) != FT_DOWNLOAD_INFO)
      return;
    // Announces 100000 bytes, of which none are sent. The transfer thus stays accepted at 0
    // percent, waiting for its first block.
    SendMessage(sock, FT_DOWNLOAD_INFO_OK, InfoRecord("s.jpg", 100000));
    ReadRequest(sock);
    SendMessage(sock, FT_DOWNLOAD_OK, Bytes(4, 0));
    // Silent from here until the client goes.
    ReadRequest(sock);
  });
  // The receive may now wait 30 seconds, so a return within 1.5 seconds can come only from the
  // cancel and not from a timeout.
  m_client.SetOptions(FALSE, 2000, 30000);
  std::atomic<int> state{0};
  // Without the synchronous flag the call returns at once, with an id under which the transfer can
  // be watched and cancelled. The state word must stay alive until the transfer has ended.
  const DWORD id =
      m_client.Download(Target(server.port()), Paths(m_local.file("s.jpg"), "s.jpg"), nullptr, 0, 0, &state);
  ASSERT_NE(id, 0u);
  // Wait until the transfer was accepted: it is then blocked in its receive.
  for (int i = 0; i < 200 && state.load() != TS_ACCEPTED; ++i)
    m_client.WaitTransfer(id, 25);
  // The loop above gives up after 200 waits of 25 ms, about five seconds. Without this check a
  // slow start would let the cancel hit an earlier stage than the blocked receive.
  ASSERT_EQ(state.load(), TS_ACCEPTED);
  TRANSPATHS paths{};
  int percent = -1;
  EXPECT_EQ(m_client.GetProgress(id, &percent, &paths), TS_ACCEPTED);
  EXPECT_EQ(percent, 0);
  EXPECT_STREQ(paths.source, "s.jpg");
  const auto start = std::chrono::steady_clock::now();
  m_client.Cancel(id);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  // A wait of 0 ms succeeds, so the transfer has already ended when Cancel returns and the caller
  // needs no wait of its own.
  EXPECT_TRUE(m_client.WaitTransfer(id, 0));
  EXPECT_EQ(state.load(), TS_CANCELLED);
  EXPECT_EQ(m_client.RunningTransfers(), 0);
  // A finished transfer is forgotten, and its id gives 0 just as an unknown one does. The final
  // state remains in the caller's state word.
  EXPECT_EQ(m_client.GetProgress(id, nullptr, nullptr), 0);
}
