#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

// A loopback proxy in front of the sandbox's scheduler that makes its
// answers unlucky in a way the test chooses, as a loaded or busy scheduler
// does: every answer's IPP part follows its HTTP status only after a delay,
// or one answer of the first connection is never delivered (the connection
// breaks instead). Everything else passes unchanged.
class AnswerProxy {
 public:
  struct Mishap {
    // The pause between an answer's HTTP header and what follows it.
    std::chrono::milliseconds body_delay{0};
    // On the first connection, the answer with this number (1 = the first
    // answer after any "100 Continue") is swallowed and the connection
    // closed; 0 swallows none.
    int lose_answer = 0;
  };

  explicit AnswerProxy(Mishap mishap);
  ~AnswerProxy();
  AnswerProxy(const AnswerProxy&) = delete;
  AnswerProxy& operator=(const AnswerProxy&) = delete;

  int port() const { return port_; }
  // How many answers were swallowed so far.
  int lost() const { return lost_; }

 private:
  void accept_loop();
  void relay(int client, bool first);

  Mishap mishap_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> lost_{0};
  std::thread acceptor_;
  std::vector<std::thread> relays_;
};
