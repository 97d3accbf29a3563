/*
 * Builds the fixed sample records and pictures the preview states show: printers, print jobs, a
 * discovery result, printer options, a print preview and a scanned receipt. The pictures are drawn
 * pixel by pixel from rectangle rules into RGBA buffers, and the scanned page then converts its
 * buffer to RGB. Every call builds new values, so callers may change what they get, as the preview
 * root does with the snapshot.
 */
#include "preview/sample_data.h"

#include <memory>

namespace vantry::preview {

namespace {

using printing::JobState;

struct Rgb {
  std::uint8_t r, g, b;
};

// Writes one opaque RGBA pixel in a row-major buffer of 4 bytes per pixel, without bounds checks;
// at width 320, pixel (2, 1) starts at byte (1 * 320 + 2) * 4 = 1288.
void put(std::vector<std::uint8_t>& pixels, std::uint32_t width, std::uint32_t x, std::uint32_t y,
         Rgb colour) {
  auto* p = &pixels[(std::size_t{y} * width + x) * 4];
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
  p[3] = 255;
}

// Both bounds are inclusive, so a range such as 4 to 315 covers 312 values.
bool inside(std::uint32_t v, std::uint32_t low, std::uint32_t high) {
  return v >= low && v <= high;
}

constexpr Rgb kInk{45, 51, 65};
constexpr Rgb kOffPaper{196, 198, 202};

// Rules are tested in order and the first match wins: a shaded band, a heading bar, then seven
// rule lines each three rows tall (r to r + 2), else paper. Anything outside the paper rectangle
// takes the grey off-paper colour, which leaves a 4-pixel border.
Rgb receipt_colour(std::uint32_t x, std::uint32_t y) {
  const bool on_paper = inside(x, 4, 315) && inside(y, 4, 435);
  if (inside(x, 30, 289) && inside(y, 328, 365)) return on_paper ? Rgb{224, 235, 255} : kOffPaper;
  if (inside(x, 34, 237) && inside(y, 38, 53)) return on_paper ? kInk : kOffPaper;
  for (const std::uint32_t r : {92u, 119u, 146u, 198u, 225u, 252u, 306u}) {
    if (inside(x, 34, 285) && inside(y, r, r + 2)) return on_paper ? kInk : kOffPaper;
  }
  return on_paper ? Rgb{250, 248, 243} : kOffPaper;
}

// Starts from sample_document, then overrides the day, progress and size.
printing::PrintJob sample_job(std::string id, std::string submitted, std::string title,
                              std::uint32_t completed, std::uint32_t total, std::uint64_t size,
                              JobState state) {
  auto job = sample_document(std::move(id), state, std::move(title));
  job.submitted = std::move(submitted);
  job.pages_completed = completed;
  job.page_total = total;
  job.size = size;
  return job;
}

printing::PrinterQueue supplied_printer(std::string name, printing::QueueState state,
                                        std::vector<printing::MarkerSupply> supplies) {
  auto printer = sample_printer(std::move(name), state);
  printer.supplies = std::move(supplies);
  return printer;
}

}  // namespace

printing::PrinterQueue sample_printer(std::string name, printing::QueueState state,
                                      bool accepting) {
  printing::PrinterQueue printer;
  printer.name = std::move(name);
  printer.state = state;
  printer.accepting = accepting;
  printer.responded = true;
  return printer;
}

printing::PrintJob sample_document(std::string id, JobState state,
                                   std::optional<std::string> title) {
  printing::PrintJob job;
  // The printer is everything before the last '-': "Office_Laser-7" gives "Office_Laser". An id
  // with no '-' makes rfind return npos, and substr(0, npos) keeps the whole id.
  job.printer = id.substr(0, id.rfind('-'));
  job.id = std::move(id);
  job.state = state;
  job.title = std::move(title);
  job.owner = "guest";
  job.submitted = "today";
  return job;
}

ServiceSnapshot sample_snapshot() {
  auto studio = supplied_printer("Studio_printer", printing::QueueState::processing,
                                 {{"Black", "#111111", 72},
                                  {"Cyan", "#00a5d8", 64},
                                  {"Magenta", "#d6218a", 58},
                                  {"Yellow", "#f2c200", 9}});
  studio.is_default = true;
  // A paused printer with a document waiting for it, and one that did not
  // answer: the states a glance must tell apart.
  auto office = supplied_printer("Office_Laser", printing::QueueState::stopped,
                                 {{"Black toner", "#000000", 35}});
  auto lobby = sample_printer("Lobby_printer");
  // A printer that did not answer, as opposed to the paused office printer.
  lobby.responded = false;
  auto waiting = sample_job("Office_Laser-7", "today", "Quarterly report.pdf", 0, 4, 880'000,
                            JobState::pending);
  waiting.owner = "sam";
  waiting.submitted_time = "09:12";
  std::vector<printing::PrintJob> jobs{
      sample_job("Studio_printer-42", "today", "Travel itinerary.pdf", 8, 12, 1'240'000,
                 JobState::processing),
      std::move(waiting),
      sample_job("Studio_printer-41", "yesterday", "Shipping labels.pdf", 2, 2, 440'000,
                 JobState::completed),
      sample_job("Studio_printer-39", "Mar 4", "Boarding pass.pdf", 0, 1, 96'000,
                 JobState::canceled),
  };
  // Held by its owner until they release it.
  auto held = sample_job("Studio_printer-43", "today", "Poster draft.pdf", 0, 2, 2'100'000,
                         JobState::pending);
  held.submitted_time = "10:55";
  held.held_until = "indefinite";
  held.state_reasons = {"job-hold-until-specified"};
  // After this insert the order is itinerary, report, poster, labels, boarding pass, so jobs[3]
  // below is the labels job from yesterday.
  jobs.insert(jobs.begin() + 2, std::move(held));
  // jobs[0] is the itinerary, at 8 of 12 pages.
  jobs[0].submitted_time = "10:41";
  jobs[0].reported_percent = 66;
  jobs[3].submitted_time = "16:20";
  return ServiceSnapshot{std::vector{studio, office, lobby}, std::move(jobs),
                         std::vector<printing::ScannerDevice>{{"scanner0", "Studio scanner"}}};
}

std::vector<printing::DiscoveredPrinter> sample_discovered_printers() {
  return {{"ipps://studio-printer.local:631/ipp/print", "Studio printer", "Upstairs workspace",
           std::nullopt},
          {"ipps://office-laser.local:631/ipp/print", "Office laser", "Downstairs office",
           std::nullopt}};
}

std::vector<std::uint8_t> receipt_picture() {
  constexpr std::uint32_t kWidth = 320, kHeight = 440;
  // 320 * 440 * 4 = 563,200 bytes.
  std::vector<std::uint8_t> pixels(std::size_t{kWidth} * kHeight * 4);
  for (std::uint32_t y = 0; y < kHeight; ++y) {
    for (std::uint32_t x = 0; x < kWidth; ++x) put(pixels, kWidth, x, y, receipt_colour(x, y));
  }
  return pixels;
}

std::vector<std::uint8_t> print_preview_picture() {
  constexpr std::uint32_t kWidth = 320, kHeight = 420;
  constexpr std::uint32_t kLineWidths[] = {238, 260, 214, 248, 176, 226};
  std::vector<std::uint8_t> pixels(std::size_t{kWidth} * kHeight * 4);
  for (std::uint32_t y = 0; y < kHeight; ++y) {
    for (std::uint32_t x = 0; x < kWidth; ++x) {
      Rgb colour{248, 248, 246};
      if (inside(x, 24, 295) && inside(y, 28, 87)) colour = {44, 91, 162};
      for (std::uint32_t i = 0; i < 6; ++i) {
        if (inside(y, 126 + 38 * i, 132 + 38 * i) && inside(x, 28, 27 + kLineWidths[i]))
          colour = {54, 59, 68};
      }
      put(pixels, kWidth, x, y, colour);
    }
  }
  return pixels;
}

PreviewReady sample_print_preview() {
  return PreviewReady{320, 420,
                      std::make_shared<const std::vector<std::uint8_t>>(print_preview_picture()), 3,
                      std::nullopt};
}

printing::PrinterOptions sample_printer_options() {
  using printing::Orientation;
  using printing::Quality;
  printing::PrinterOptions offer;
  offer.media = {"iso_a4_210x297mm",  "iso_a5_148x210mm",   "na_letter_8.5x11in",
                 "na_legal_8.5x14in", "na_index-4x6_4x6in", "iso_dl_110x220mm"};
  // The default is Letter although A4 comes first in the list; the print preview overrides it to
  // A4.
  offer.media_default = "na_letter_8.5x11in";
  offer.two_sided = true;
  offer.short_edge = true;
  offer.colour_modes = {"monochrome", "color"};
  offer.colour_mode_default = "color";
  offer.qualities = {Quality::draft, Quality::normal, Quality::high};
  offer.quality_default = Quality::normal;
  offer.orientations = {Orientation::portrait, Orientation::landscape};
  offer.pages_per_sheet = {1, 2, 4, 6, 9, 16};
  offer.pages_per_sheet_default = 1;
  offer.page_ranges = true;
  offer.collate = true;
  return offer;
}

ScannedPage sample_scanned_page() {
  ScannedPage page;
  page.status = "Recognized 8 words.";
  page.language = "English";
  page.text = "Travel receipt\nCoffee and breakfast  \u20ac12.40\nMonday, 7 September";
  // Held as a scanned colour page is: RGB, without alpha.
  const std::vector<std::uint8_t> rgba = receipt_picture();
  std::vector<std::uint8_t> rgb;
  rgb.reserve(rgba.size() / 4 * 3);
  // Keeps three bytes of every four, so 563,200 RGBA bytes become 422,400 RGB bytes. The test i +
  // 3 < size only admits whole pixels.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  }
  page.format = imaging::PixelFormat::kRgb8;
  page.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(rgb));
  // Must match the 320 x 440 size receipt_picture draws, or the RGB buffer would not fit the
  // stated dimensions.
  page.width = 320;
  page.height = 440;
  return page;
}

}  // namespace vantry::preview
