// vantry-thumbnail: the print page's picture of one document, made in a
// process of its own so that a document claiming an enormous picture costs
// this process, not the window. Its caller (IsolatedRenderer) stops it when
// its time is up; the memory it limits itself.
//
//   vantry-thumbnail SIZE MEMORY-BYTES PATH
//   vantry-thumbnail --locked MEMORY-BYTES PATH
//
// Writes the picture to standard output (see thumbnail/picture.h) and exits
// with 0, or exits with 1 when the file gives no picture, 2 on a usage
// mistake, 3 when the file is a PDF that needs a password to be opened.
// With --locked it only finds out the last: 3 when it does, else 0. Poppler
// reads the document here, so a hostile one never reaches the window.
#include <sys/resource.h>
#include <unistd.h>

#include <QGuiApplication>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <string_view>

#include "thumbnail/category.h"
#include "thumbnail/generate.h"
#include "thumbnail/locked.h"
#include "thumbnail/picture.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "hard_rss_limit_mb=512"; }
#endif

namespace {

constexpr int kLocked = 3;

template <typename Number>
std::optional<Number> number(std::string_view text) {
  Number value{};
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Heap and anonymous mappings count against the limit; the shared
// libraries do not. A failed allocation then ends this process, not the
// machine's patience. A core file of it would be as large as the limit.
// Under the address sanitizer its shadow memory alone passes any such
// limit, so there the sanitizer's own watch on resident memory (below)
// stands in for it.
void limit_memory([[maybe_unused]] std::uint64_t bytes) {
#if !defined(__SANITIZE_ADDRESS__)
  const rlimit data{bytes, bytes};
  ::setrlimit(RLIMIT_DATA, &data);
#endif
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
}

bool write_all(const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: vantry-thumbnail SIZE|--locked MEMORY-BYTES PATH\n", stderr);
    return 2;
  }
  const bool only_lock = std::string_view(argv[1]) == "--locked";
  const auto size = only_lock ? std::optional<std::uint32_t>(0) : number<std::uint32_t>(argv[1]);
  const auto memory = number<std::uint64_t>(argv[2]);
  if (!size || !memory) {
    std::fputs("vantry-thumbnail: SIZE and MEMORY-BYTES are whole numbers\n", stderr);
    return 2;
  }
  limit_memory(*memory);
  const std::filesystem::path path(argv[3]);
  try {
    // Finding out reads only the document's trailer and encryption entry,
    // never a picture.
    if (thumbnail::is_password_protected(path)) return kLocked;
    if (only_lock) return 0;
    // Text is drawn with the desktop's fonts, which Qt finds through an
    // application object; the caller chose the offscreen platform for it.
    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    const QGuiApplication application(qt_argc, qt_argv);
    const auto picture = thumbnail::generate(path, thumbnail::category_for_path(path), *size);
    if (!picture) return 1;
    return write_all(thumbnail::encode_picture(*picture)) ? 0 : 1;
  } catch (const std::bad_alloc&) {
    return 1;
  }
}
