// The terminal's photo download: identity, settings, states and time bounds.
#include "COMMON/transfer/KelFtpClient.h"
#include "tests/COMMON/transfer/TransferTestSupport.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/SimServerProcess.h"
#include "tests/support/TempDir.h"

#include "COMMON/net/NetUtil.h"
#include "platform/win/Files.h"
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace {

// Reads the identity directly from the registry store, without going through the client, so a test
// can compare what was stored with what the client reports. A key that cannot be opened gives an
// empty string.
std::string StoredId() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kIdentityKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return "";
  char text[64] = {};
  ReadRegString(key, kIdentityValue, text, sizeof text, "");
  RegCloseKey(key);
  return text;
}

// Gives each test its own program directory, registry store and server root. The first two are set
// through process-wide setters, so the destructor clears them again. Its body runs before the
// TempDir members are destroyed, so their paths are still valid there.
class KelFtpClientTest : public ::testing::Test {
 protected:
  KelFtpClientTest() {
    SetProgramDirectory(m_program.path());
    SetRegistryStoreDirectory(m_registry.path() + "store");
    WriteSettings("300");
  }
  ~KelFtpClientTest() override {
    CKelFtpClient::SetSettingsFile("");
    SetRegistryStoreDirectory("");
    SetProgramDirectory("");
    // One test makes the store read-only. Entries can be removed from a directory only while it is
    // writable, so the mode goes back before m_registry is destroyed.
    chmod((m_registry.path() + "store").c_str(), 0755);
  }
  void WriteSettings(const std::string& timeoutMs, const std::string& extra = "") {
    // The extra text lands in the same section, after CONNECTTIMEOUT, so it must consist of whole
    // lines such as "WAITLIMIT=300\n".
    WriteFileBytes(m_program.file("WRENCARD.ini"), std::string("[FILETRANSFER]\nKEY=") + kTestKeyHex +
                                                       "\nTIMEOUT=" + timeoutMs + "\nCONNECTTIMEOUT=2000\n" + extra);
  }
  TempDir m_program;
  TempDir m_registry;
  TempDir m_root;
};

}  // namespace

TEST_F(KelFtpClientTest, UniqueIdIsCreatedOnceAndReused) {
  // Starting from an empty store shows that the id found later was put there by the client.
  EXPECT_EQ(StoredId(), "");
  std::string first;
  {
    // The scope ends this client before the next one is built, so the two never exist together.
    CKelFtpClient client("127.0.0.1");
    first = client.Identity().uniqueId;
  }
  EXPECT_EQ(first.size(), 30u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(StoredId(), first);
  {
    CKelFtpClient client("127.0.0.1");
    EXPECT_EQ(std::string(client.Identity().uniqueId), first);
    EXPECT_STREQ(client.Identity().computerName, GetComputerNameText().c_str());
  }
  // Reading needs no write access to the store.
  chmod((m_registry.path() + "store").c_str(), 0555);
  CKelFtpClient client("127.0.0.1");
  EXPECT_EQ(std::string(client.Identity().uniqueId), first);
  // Nothing in the test creates this directory; it has to exist once a client has been
  // constructed.
  EXPECT_TRUE(PathIsDirectory(m_program.file("temp")));
}

TEST_F(KelFtpClientTest, UnreachableServer) {
  CKelFtpClient client("127.0.0.1", ClosedPort());
  // TRUE waits for the outcome, so the state read next is the final one.
  EXPECT_FALSE(client.GetFile("a.jpg", m_program.file("a.jpg").c_str(), TRUE));
  char text[32];
  EXPECT_EQ(client.GetStatusText(text), TS_CONNECT_FAILED);
  EXPECT_STREQ(text, "连接失败");
}

TEST_F(KelFtpClientTest, PhotoFromTheSimulatorAndTheSilentServer) {
  // A block reply carries at most 2048 bytes, so 6000 bytes need at least three: 2048 + 2048 +
  // 1904.
  WriteFileBytes(m_root.file("80000001.jpg"), std::string(6000, 'p'));
  SimServerProcess sim({"--file-root", m_root.path(), "--file-key", kTestKeyHex});
  ASSERT_TRUE(sim.ok()) << sim.error();
  const int port = std::atoi(sim.Result("fileserver").c_str());
  // The test never creates the Pic directory, so the download has to do it.
  const std::string local = m_program.file("Pic/80000001.jpg");
  char text[32];
  {
    CKelFtpClient client("127.0.0.1", port);
    EXPECT_EQ(client.GetStatusText(text), 0);
    ASSERT_TRUE(client.GetFile(".\\80000001.jpg", local.c_str(), TRUE));
    EXPECT_EQ(client.GetStatusText(text), TS_DONE);
    EXPECT_STREQ(text, "传输完成");
    EXPECT_EQ(ReadFileBytes(local), std::string(6000, 'p'));
    // Already present with the server's size and time: done, no download asked for.
    ASSERT_TRUE(client.GetFile(".\\80000001.jpg", local.c_str(), TRUE));
    // Two calls have succeeded but the count is still 1, so only the first one led to a download
    // request.
    EXPECT_EQ(sim.Result("fileserver stat count 600"), "1");
    EXPECT_FALSE(client.GetFile("none.jpg", m_program.file("none.jpg").c_str(), TRUE));
    client.GetStatusText(text);
    EXPECT_STREQ(text, "找不到文件");
  }
  {
    // A server that accepts and then says nothing: the receive time-out of 300 ms.
    ASSERT_EQ(sim.Command("fileserver fault silent"), "ok");
    CKelFtpClient client("127.0.0.1", port);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.GetFile("80000001.jpg", m_program.file("x.jpg").c_str(), TRUE));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(client.GetStatusText(text), TS_TIMEOUT);
    EXPECT_STREQ(text, "传输超时");
  }
  {
    // Without waiting: TRUE once the transfer runs.
    CKelFtpClient client("127.0.0.1", port);
    // No command has cleared the silent fault, and the client is destroyed right after this call,
    // so its destructor also has to cope with a transfer that may still be running.
    EXPECT_TRUE(client.GetFile("80000001.jpg", m_program.file("y.jpg").c_str(), FALSE));
  }
}

TEST_F(KelFtpClientTest, WaitLimitEndsASlowTransfer) {
  // The receive time-out is long, the wait limit short: the wait ends the transfer.
  WriteSettings("20000", "WAITLIMIT=300\n");
  const TRANSKEYREC key = TestKeyRecord();
  const TRANSKEYREC session = TestKeyRecord(reinterpret_cast<const BYTE*>("session key 4567"));
  // The script captures session by reference, so session must be declared before the server and
  // outlive it.
  ScriptedFileServer server(key, [&](CTransSock& sock) {
    if (!ServeHandshake(sock, session) || ReadRequest(sock) != FT_DOWNLOAD_INFO)
      return;
    SendMessage(sock, FT_DOWNLOAD_INFO_OK, InfoRecord("w.jpg", 5000));
    // The client's next request is answered with an OK, but none of the 5000 announced bytes ever
    // follows.
    ReadRequest(sock);
    SendMessage(sock, FT_DOWNLOAD_OK, Bytes(4, 0));
    ReadRequest(sock);  // until the client goes
  });
  CKelFtpClient client("127.0.0.1", server.port());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(client.GetFile("w.jpg", m_program.file("w.jpg").c_str(), TRUE));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  char text[32];
  // The wait limit reports the same state as a receive time-out. Only the settings tell them
  // apart: 20 s could not end within the 3 s bound, 300 ms can.
  EXPECT_EQ(client.GetStatusText(text), TS_TIMEOUT);
  EXPECT_STREQ(text, "传输超时");
}
