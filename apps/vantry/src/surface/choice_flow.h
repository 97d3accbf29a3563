#pragma once

#include <string>

#include "messages/messages.h"
#include "pdf/image_encoding.h"
#include "scanning/scan_choices.h"

// The scan page's choices: what the chosen scanner offers, the values
// chosen for each scanner, the languages, and keeping them between runs.
namespace vantry {

class Vantry;

namespace choice_flow {

// Takes the choices an earlier run left; called once when the live root
// starts.
void recall(Vantry& root);
// Returns the languages the installed engine reads, named; empty when it
// cannot say. Blocks: made for Services::read_languages.
std::vector<LanguageOption> installed_languages();
// Asks the engine which languages it reads, beside the interface thread.
void list_languages(Vantry& root);
void languages_listed(Vantry& root, LanguagesListed message);
void add_language(Vantry& root, const std::string& code);
void remove_language(Vantry& root, const std::string& code);

// Returns what the chosen scanner offers: its own options once it said,
// the default ones until then.
scanning::ScanOffer offer_for(const Vantry& root);
// Makes `id` the chosen scanner, keeping the values shown for the one
// before and showing those kept for `id`; asks `id` what it offers.
void switch_scanner(Vantry& root, std::string id);
void described(Vantry& root, ScannerDescribed message);

// Returns the plan for a scan with the choices shown, and keeps them for
// the next run.
scanning::ScanPlan plan_and_remember(Vantry& root);

// Returns how a document is saved at the review page's "File size" option
// `choice` (Small, Standard, Best quality), and keeps that choice for the
// next run with the scan choices.
pdf::Quality file_size_and_remember(Vantry& root, std::size_t choice);

}  // namespace choice_flow
}  // namespace vantry
