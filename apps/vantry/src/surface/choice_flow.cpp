#include "surface/choice_flow.h"

#include <algorithm>

#include "ocr/language.h"
#include "ocr/languages.h"
#include "scanning/scan_memory.h"
#include "surface/vantry.h"

namespace vantry::choice_flow {

namespace {

using scanning::ChoiceIndices;
using scanning::ScanValues;

ScanValues shown_values(const Vantry& root) {
  return scanning::values_at(offer_for(root),
                             ChoiceIndices{root.resolution_choice->get(), root.colour_choice->get(),
                                           root.source_choice->get()});
}

void show_values(Vantry& root, const ScanValues& values) {
  const ChoiceIndices indices = scanning::indices_for(offer_for(root), values);
  root.resolution_choice->set(indices.resolution);
  root.colour_choice->set(indices.colour);
  root.source_choice->set(indices.source);
}

// The values for a scanner: its own from an earlier choice, else those
// shown now, which carry over to its nearest options.
ScanValues values_for(const Vantry& root, const std::string& id) {
  auto kept = root.scanner_values.find(id);
  return kept != root.scanner_values.end() ? kept->second : shown_values(root);
}

// Rebuilds the setup view only: the review shows none of the choices.
void show_setup_again(Vantry& root) {
  if (root.showing_scan() && !root.current_page) root.show_scan_page();
}

// Asks the chosen scanner what it offers, once per run: opening a scanner
// can take seconds, and its options do not change while it is plugged in.
void describe(Vantry& root) {
  if (!root.chosen_scanner || !root.services.runner || !root.services.printing) return;
  const std::string id = *root.chosen_scanner;
  if (root.scanner_offers.contains(id) || root.describing.contains(id)) return;
  root.describing.insert(id);
  const bool started =
      root.services.runner->start(Lane::kOwnThread, "orva-describe-scanner",
                                  [sender = root.sender, service = root.services.printing, id] {
                                    std::optional<printing::ScannerOptions> options;
                                    try {
                                      if (auto read = service->scanner_options(id))
                                        options = std::move(*read);
                                    } catch (const std::exception&) {
                                      // Described as nothing: the default options stay.
                                    }
                                    sender.send(ScannerDescribed{id, std::move(options)});
                                  });
  if (!started) root.describing.erase(id);
}

bool is_offered(const Vantry& root, const std::string& code) {
  return std::any_of(root.offered_languages.begin(), root.offered_languages.end(),
                     [&](const LanguageOption& option) { return option.code == code; });
}

// The "File size" options in the order the review page shows them.
constexpr pdf::Quality kFileSizes[] = {pdf::Quality::kSmall, pdf::Quality::kStandard,
                                       pdf::Quality::kLossless};

std::size_t file_size_option(pdf::Quality quality) {
  for (std::size_t i = 0; i < std::size(kFileSizes); ++i) {
    if (kFileSizes[i] == quality) return i;
  }
  return 1;
}

// Writes every remembered choice beside the interface thread: the record
// is rewritten whole, so it always carries all of them.
void keep(Vantry& root) {
  if (!root.services.scan_memory || !root.services.runner) return;
  scanning::RememberedScan choices{root.remembered_scanner, root.scan_languages, root.last_values,
                                   root.scanner_values, root.file_size};
  (void)root.services.runner->start(
      Lane::kOwnThread, "orva-keep-scan-choices",
      [file = *root.services.scan_memory, choices = std::move(choices)] {
        scanning::write_scan_memory(file, choices);
      });
}

std::string joined(const std::vector<std::string>& codes) {
  std::string all;
  for (const auto& code : codes) all += (all.empty() ? "" : "+") + code;
  return all;
}

}  // namespace

void recall(Vantry& root) {
  if (!root.services.scan_memory) return;
  auto choices = scanning::read_scan_memory(*root.services.scan_memory);
  if (!choices) {
    root.scan_memory_damaged = choices.error() == scanning::MemoryFault::kDamaged;
    return;
  }
  root.remembered_scanner = choices->scanner;
  root.scan_languages = std::move(choices->languages);
  root.last_values = choices->last;
  root.scanner_values = std::move(choices->scanners);
  root.file_size = choices->file_size;
  root.file_size_choice->set(file_size_option(root.file_size));
  show_values(root, root.last_values);
}

std::vector<LanguageOption> installed_languages() {
  std::vector<LanguageOption> languages;
  if (auto codes = ocr::installed_languages()) {
    for (const auto& code : *codes) languages.push_back({code, ocr::language_name(code)});
  }
  return languages;
}

void list_languages(Vantry& root) {
  if (!root.services.runner || !root.services.read_languages) return;
  (void)root.services.runner->start(Lane::kOwnThread, "orva-list-languages",
                                    [sender = root.sender, read = root.services.read_languages] {
                                      LanguagesListed listed;
                                      try {
                                        listed.languages = read();
                                      } catch (const std::exception&) {
                                        listed.languages.clear();
                                      }
                                      sender.send(std::move(listed));
                                    });
}

void languages_listed(Vantry& root, LanguagesListed message) {
  // Without an engine, or one that would not say, the four stay offered:
  // the pages are scanned all the same and say that reading failed.
  if (message.languages.empty()) return;
  std::stable_sort(message.languages.begin(), message.languages.end(),
                   [](const auto& a, const auto& b) { return a.name < b.name; });
  root.offered_languages = std::move(message.languages);
  std::erase_if(root.scan_languages,
                [&](const std::string& code) { return !is_offered(root, code); });
  if (root.scan_languages.empty()) {
    root.scan_languages.push_back(is_offered(root, "eng") ? std::string("eng")
                                                          : root.offered_languages.front().code);
  }
  show_setup_again(root);
}

void add_language(Vantry& root, const std::string& code) {
  if (root.scanning || !is_offered(root, code)) return;
  if (std::find(root.scan_languages.begin(), root.scan_languages.end(), code) !=
      root.scan_languages.end()) {
    return;
  }
  auto more = root.scan_languages;
  more.push_back(code);
  // The engine takes the languages as one argument of limited length.
  if (!ocr::is_valid_language_code(joined(more))) return;
  root.scan_languages = std::move(more);
  show_setup_again(root);
}

void remove_language(Vantry& root, const std::string& code) {
  if (root.scanning || root.scan_languages.size() < 2) return;
  std::erase(root.scan_languages, code);
  show_setup_again(root);
}

scanning::ScanOffer offer_for(const Vantry& root) {
  if (root.chosen_scanner) {
    auto found = root.scanner_offers.find(*root.chosen_scanner);
    if (found != root.scanner_offers.end()) return found->second;
  }
  return scanning::default_offer();
}

void switch_scanner(Vantry& root, std::string id) {
  if (root.chosen_scanner && *root.chosen_scanner == id) {
    describe(root);
    return;
  }
  if (root.chosen_scanner) root.scanner_values[*root.chosen_scanner] = shown_values(root);
  const ScanValues values = values_for(root, id);
  root.chosen_scanner = std::move(id);
  show_values(root, values);
  describe(root);
}

void described(Vantry& root, ScannerDescribed message) {
  root.describing.erase(message.scanner_id);
  const bool chosen = root.chosen_scanner && *root.chosen_scanner == message.scanner_id;
  // The values shown were fitted to the default options: the scanner's own
  // from an earlier run are truer, and either way they find their nearest.
  const ScanValues values = chosen ? values_for(root, message.scanner_id) : ScanValues{};
  root.scanner_offers[message.scanner_id] =
      message.options ? scanning::offer_from(*message.options) : scanning::default_offer();
  if (!chosen) return;
  show_values(root, values);
  show_setup_again(root);
}

scanning::ScanPlan plan_and_remember(Vantry& root) {
  const ScanValues values = shown_values(root);
  if (root.chosen_scanner) root.scanner_values[*root.chosen_scanner] = values;
  root.last_values = values;
  root.remembered_scanner = root.chosen_scanner;
  keep(root);
  return scanning::plan_for(values, root.scan_languages, root.offered_languages);
}

pdf::Quality file_size_and_remember(Vantry& root, std::size_t choice) {
  const pdf::Quality quality =
      choice < std::size(kFileSizes) ? kFileSizes[choice] : pdf::Quality::kStandard;
  if (quality != root.file_size) {
    root.file_size = quality;
    keep(root);
  }
  return quality;
}

}  // namespace vantry::choice_flow
