#pragma once

// A live root on the scan page over a fake print system, with pages
// captured as a scanner would deliver them.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "root_fixture.h"

namespace vantry::testing {

inline ScannedPage page_named(const std::string& text, std::uint32_t width = 40,
                              std::uint32_t height = 60) {
  ScannedPage page;
  page.status = "Recognized 1 words.";
  page.language = "English";
  page.text = text;
  page.pixels =
      std::make_shared<const std::vector<std::uint8_t>>(std::size_t{width} * height * 4, 200);
  page.width = width;
  page.height = height;
  return page;
}

class ScanFlowTest : public RootTest {
 protected:
  // A refreshed root on the scan page with the given pages captured; the
  // last one is under review.
  void scan_pages(std::initializer_list<const char*> texts) {
    make_refreshed_root();
    handle(*root, OpenScan{});
    // The scanner is asked what it offers; the fake one does not say.
    settle();
    for (const char* text : texts) handle(*root, ScanFinished{page_named(text)});
  }
  std::vector<std::string> page_texts() const {
    std::vector<std::string> texts;
    for (const auto& page : root->pages) texts.push_back(page.text.value_or(""));
    return texts;
  }
  std::string current_text() const { return root->current_page->text.value_or(""); }
};

}  // namespace vantry::testing
