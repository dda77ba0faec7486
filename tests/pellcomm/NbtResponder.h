#pragma once
// NetBIOS node-status responders on loopback for the lookup tests and the bench:
// one UDP socket per 127.0.0.x address, all on one port, served by one thread.
// Answers are built here byte by byte, apart from the library's own parser.

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct NbtNameEntry {
  std::string name;  // up to 15 bytes, padded with blanks on the wire
  std::uint8_t suffix = 0x00;
  bool group = false;
};

struct NbtResponderBehaviour {
  std::vector<NbtNameEntry> names;
  bool withStatistics = true;
  std::array<std::uint8_t, 6> mac{};
  int answersPerQuery = 1;  // 0: silent
  std::chrono::milliseconds delay{0};
  std::string rawAnswer;   // when set, sent instead of a built answer
  std::string answerFrom;  // when set, the answer leaves from this pool address
};

// Node-status answer (RFC 1002 4.2.18) to a query with the given transaction id.
std::string BuildNodeStatusAnswer(std::uint16_t transactionId, const std::vector<NbtNameEntry>& names,
                                  bool withStatistics, const std::array<std::uint8_t, 6>& mac);

class NbtResponderPool {
 public:
  NbtResponderPool() = default;
  ~NbtResponderPool();
  NbtResponderPool(const NbtResponderPool&) = delete;
  NbtResponderPool& operator=(const NbtResponderPool&) = delete;

  // Binds every address (all in 127.0.0.0/8) on `port`; port 0 picks one that is
  // free on all of them. False, with the reason in error(), when binding fails.
  bool Start(const std::vector<std::string>& addresses, std::uint16_t port = 0);
  void Stop();
  std::uint16_t port() const { return m_port; }
  const std::string& error() const { return m_error; }

  // Before Start or while running.
  void SetBehaviour(const std::string& address, NbtResponderBehaviour behaviour);
  int QueriesReceived(const std::string& address);
  // Waits until the pool as a whole received at least `count` queries (or the
  // time is up) and returns the total. Datagrams already sent may still be on
  // their way when the sender returns.
  int WaitForQueries(int count, std::chrono::milliseconds limit);
  std::string LastQuery(const std::string& address);

  // "127.0.<c>.<first>" .. "127.0.<c>.<last>"
  static std::vector<std::string> Range(int c, int first, int last);

 private:
  struct Pending {
    std::chrono::steady_clock::time_point due;
    int fd;
    std::vector<std::uint8_t> to;  // sockaddr_in bytes
    std::string bytes;
  };
  void Serve();
  bool BindAll(std::uint16_t port);
  void CloseAll();

  std::vector<std::string> m_addresses;
  std::vector<int> m_fds;
  std::map<std::string, int> m_fdByAddress;
  std::uint16_t m_port = 0;
  std::string m_error;
  int m_wake[2] = {-1, -1};
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_queryArrived;
  int m_totalQueries = 0;
  std::map<std::string, NbtResponderBehaviour> m_behaviour;
  std::map<std::string, int> m_queries;
  std::map<std::string, std::string> m_lastQuery;
};
