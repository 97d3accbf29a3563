#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "messages/scanned_page.h"

// Unsaved pages on disk, so that a crash or a power cut loses none of them.
// Each page leaves two files named by its id: its picture as the review
// holds it (a grey or colour portable pixmap, without loss) and a small
// record of its text and state.
// An order file lists the ids in document order. Every file is written
// whole or not at all, so the folder only ever holds complete files.
namespace vantry::scanning {

// Returns $XDG_STATE_HOME/vantry/session, or ~/.local/state/vantry/session
// without it.
std::filesystem::path default_session_folder();

// Writes one page's record, and its image too unless `record_only` (its text
// changed, its picture did not). Returns whether all of it was written.
bool write_page_files(const std::filesystem::path& folder, const ScannedPage& page,
                      bool record_only = false);

// Writes the order file. Returns whether it was written.
bool write_order(const std::filesystem::path& folder, const std::vector<std::uint64_t>& ids);

// Removes every page file whose id is not listed.
void remove_pages_except(const std::filesystem::path& folder,
                         const std::vector<std::uint64_t>& kept);

// Returns the ids the order file lists; none when it is missing or damaged.
std::vector<std::uint64_t> read_order(const std::filesystem::path& folder);

// The pages read back from a folder, in order, and how many it listed that
// could not be read (a missing, cut-short or damaged file).
struct RecoveredPages {
  std::vector<ScannedPage> pages;
  std::size_t unreadable = 0;
};

// Reads the listed pages back with their text; never fails as a whole.
RecoveredPages read_pages(const std::filesystem::path& folder,
                          const std::vector<std::uint64_t>& ids);

}  // namespace vantry::scanning
