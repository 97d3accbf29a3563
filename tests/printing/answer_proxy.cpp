/*
 * Relays loopback TCP connections between a client and the scheduler, delaying or cutting the
 * scheduler's answers as the Mishap asks. The constructor binds a listener on a kernel-chosen
 * loopback port and starts an accept thread. Each accepted connection gets its own relay thread,
 * and only the first connection may lose an answer. Every loop rechecks stopping_ at least every
 * 50 ms, which lets the destructor join all threads.
 */
#include "answer_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The port is whatever follows the last colon of CUPS_SERVER, so "localhost:8631" gives 8631; an
// unset value or one without a colon falls back to 631.
int scheduler_port() {
  const char* server = std::getenv("CUPS_SERVER");
  std::string_view text = server ? server : "";
  const auto colon = text.rfind(':');
  return colon == std::string_view::npos ? 631
                                         : std::atoi(std::string(text.substr(colon + 1)).c_str());
}

// Always connects to the loopback address, whatever host CUPS_SERVER names, and returns -1 when
// the connection fails.
int connect_to(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a closed peer into
    // an error instead of a SIGPIPE.
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

}  // namespace

AnswerProxy::AnswerProxy(Mishap mishap) : mishap_(mishap) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener_, 16);
  socklen_t length = sizeof address;
  // The port left at zero lets the kernel choose one; getsockname reads back the port it chose.
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { accept_loop(); });
}

AnswerProxy::~AnswerProxy() {
  stopping_ = true;
  shutdown(listener_, SHUT_RDWR);
  // The acceptor is joined before the relays because it is the only thread that appends to
  // relays_.
  acceptor_.join();
  for (auto& relay : relays_) relay.join();
  close(listener_);
}

void AnswerProxy::accept_loop() {
  bool first = true;
  while (!stopping_) {
    pollfd ready{listener_, POLLIN, 0};
    if (poll(&ready, 1, 50) <= 0) continue;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    relays_.emplace_back([this, client, first] { relay(client, first); });
    first = false;
  }
}

// Passes bytes both ways; the scheduler's answers are held back or cut
// where the mishap says.
void AnswerProxy::relay(int client, bool first) {
  const int server = connect_to(scheduler_port());
  int answers = 0;
  std::string pending;  // scheduler bytes not yet passed on
  bool open = server >= 0;
  // Passes on what can be passed on now; false when the connection ends.
  const auto pass_on = [&] {
    constexpr std::string_view kStatus = "HTTP/1.1 ";
    while (!pending.empty()) {
      // A partial "HTTP/1.1 " prefix is held back until enough bytes arrive to tell a status line
      // from body bytes.
      if (pending.size() < kStatus.size() && kStatus.starts_with(pending)) return true;
      if (!pending.starts_with(kStatus)) {
        // The rest of an answer, up to the next one.
        const auto next = pending.find(kStatus);
        const auto cut = next == std::string::npos ? pending.size() : next;
        if (!send_all(client, std::string_view(pending).substr(0, cut))) return false;
        pending.erase(0, cut);
        continue;
      }
      const auto end = pending.find("\r\n\r\n");
      if (end == std::string::npos) return true;
      // Interim "100" answers pass without being counted or delayed. With lose_answer 2, a 100
      // Continue and one real answer pass, and the next real header closes the connection.
      const bool real = pending.compare(kStatus.size(), 3, "100") != 0;
      if (real && first && ++answers == mishap_.lose_answer) {
        ++lost_;
        return false;
      }
      if (!send_all(client, std::string_view(pending).substr(0, end + 4))) return false;
      pending.erase(0, end + 4);
      // The pause falls between a header and its body bytes, which leave on a later pass or call.
      if (real) std::this_thread::sleep_for(mishap_.body_delay);
    }
    return true;
  };
  while (open && !stopping_) {
    pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    if (poll(ends, 2, 50) <= 0) continue;
    char buffer[64 * 1024];
    if (ends[0].revents) {
      const ssize_t got = recv(client, buffer, sizeof buffer, 0);
      open = got > 0 && send_all(server, std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    if (open && ends[1].revents) {
      const ssize_t got = recv(server, buffer, sizeof buffer, 0);
      if (got > 0) pending.append(buffer, static_cast<std::size_t>(got));
      // A zero or failed read ends the relay, and so does a swallowed answer.
      open = got > 0 && pass_on();
    }
  }
  if (server >= 0) close(server);
  close(client);
}
