// Peak memory and time of a searchable PDF from 1, 10 and 50 page images:
// vantry-pdf --ocr eng against ocrmypdf --image-dpi 300 -l eng (given the
// pages joined by img2pdf, whose time is counted), one after the other in
// the same run so that both meet the same load. Prints a table.
//
// Peak memory is the largest resident set of any one process of the run
// (wait4's ru_maxrss: the program and every process it waited for), in MB.
// ocrmypdf is only measured against: without it (apt-get install ocrmypdf)
// its columns stay empty.
//
// CPU time is user plus system time of the program and the processes it
// waited for (tesseract, for both); `load` is the one-minute load average
// after the row, which says how busy the machine was around it.
//
// Usage: pdf_memory_bench [PAGES...]   (default 1 10 50)

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "text_pages.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Measure {
  double seconds = 0;
  double peak_mb = 0;
  // User and system time of the program and every process it waited for.
  double cpu_seconds = 0;
};

double seconds_of(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs a program with its output thrown away; nothing when it failed.
std::optional<Measure> measure(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return Measure{took.count(), static_cast<double>(usage.ru_maxrss) / 1024.0,
                 seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime)};
}

std::optional<Measure> reference(const std::vector<std::string>& pages, const fs::path& dir) {
  const std::string joined = (dir / "joined.pdf").string();
  std::vector<std::string> join = {"img2pdf"};
  join.insert(join.end(), pages.begin(), pages.end());
  join.insert(join.end(), {"-o", joined});
  const auto images = measure(join);
  if (!images) return std::nullopt;
  auto ocr = measure(
      {"ocrmypdf", "--image-dpi", "300", "-l", "eng", joined, (dir / "ocrmypdf.pdf").string()});
  if (ocr) {
    ocr->seconds += images->seconds;
    ocr->cpu_seconds += images->cpu_seconds;
  }
  return ocr;
}

std::string cell(const std::optional<Measure>& m, double Measure::*field) {
  if (!m) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", (*m).*field);
  return text;
}

std::string ratio(double numerator, double denominator) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", numerator / denominator);
  return text;
}

double load_average() {
  double load[1] = {0};
  return ::getloadavg(load, 1) == 1 ? load[0] : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::strtoul(argv[i], nullptr, 10));
  if (counts.empty()) counts = {1, 10, 50};
  std::string pattern = (fs::temp_directory_path() / "vantry-memory-bench-XXXXXX").string();
  const fs::path dir(::mkdtemp(pattern.data()));
  const std::vector<std::string> files = pdf_bench::write_text_pages(dir);
  if (files.empty()) {
    std::fprintf(stderr, "cannot make the test pages (needs pdftoppm)\n");
    return 1;
  }
  const bool anchor = pdf_bench::installed("ocrmypdf") && pdf_bench::installed("img2pdf");
  if (!anchor) std::printf("ocrmypdf or img2pdf missing: apt-get install ocrmypdf\n");
  std::printf("%6s %10s %12s %9s %11s %11s %13s %6s %8s %6s %6s\n", "pages", "vantry_MB",
              "ocrmypdf_MB", "vantry_s", "ocrmypdf_s", "vantry_cpu", "ocrmypdf_cpu", "mem_x",
              "speed_x", "cpu_x", "load");
  for (const std::size_t count : counts) {
    std::vector<std::string> pages;
    for (std::size_t i = 0; i < count; ++i) pages.push_back(files[i % files.size()]);
    std::vector<std::string> ours = {VANTRY_PDF_PROGRAM, "--ocr", "eng",
                                     (dir / "vantry.pdf").string()};
    ours.insert(ours.end(), pages.begin(), pages.end());
    const auto vantry = measure(ours);
    const auto theirs = anchor ? reference(pages, dir) : std::nullopt;
    std::string memory_ratio = "-", speed_ratio = "-", cpu_ratio = "-";
    if (vantry && theirs) {
      memory_ratio = ratio(vantry->peak_mb, theirs->peak_mb);
      speed_ratio = ratio(theirs->seconds, vantry->seconds);
      cpu_ratio = ratio(theirs->cpu_seconds, vantry->cpu_seconds);
    }
    std::printf("%6zu %10s %12s %9s %11s %11s %13s %6s %8s %6s %6.2f\n", count,
                cell(vantry, &Measure::peak_mb).c_str(), cell(theirs, &Measure::peak_mb).c_str(),
                cell(vantry, &Measure::seconds).c_str(), cell(theirs, &Measure::seconds).c_str(),
                cell(vantry, &Measure::cpu_seconds).c_str(),
                cell(theirs, &Measure::cpu_seconds).c_str(), memory_ratio.c_str(),
                speed_ratio.c_str(), cpu_ratio.c_str(), load_average());
    std::fflush(stdout);
  }
  fs::remove_all(dir);
  return 0;
}
