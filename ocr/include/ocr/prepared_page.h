#pragma once

#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/view.h"
#include "ocr/recognition_error.h"
#include "ocr/recognized_text.h"

namespace ocr {

namespace detail {
class TempFile;
}

// A page prepared for the engine (see prepare.h) and written to a private
// temporary file, so that its picture can be let go of while it waits to be
// read together with other pages. The file is removed with this object.
class PreparedPage {
 public:
  PreparedPage(PreparedPage&&) noexcept;
  PreparedPage& operator=(PreparedPage&&) noexcept;
  ~PreparedPage();

  const std::string& path() const;
  double rotation_degrees() const { return rotation_degrees_; }
  int quarter_turns() const { return quarter_turns_; }

 private:
  friend std::expected<PreparedPage, RecognitionError> prepare_page(const imaging::ImageView&, int);
  PreparedPage(std::unique_ptr<detail::TempFile> file, double rotation_degrees, int quarter_turns);

  std::unique_ptr<detail::TempFile> file_;
  double rotation_degrees_ = 0;
  int quarter_turns_ = 0;
};

// Prepares the picture turned by `quarter_turns` and writes it for the engine.
std::expected<PreparedPage, RecognitionError> prepare_page(const imaging::ImageView& picture,
                                                           int quarter_turns = 0);

// Has the engine read every page in one run, which spares starting it and
// loading its language data for each. Gives one reading a page, in order,
// the same words as each page read alone. Blocks for up to two minutes a
// page; call it from a background thread. Several calls may run at once.
std::expected<std::vector<RecognizedText>, RecognitionError> read_pages(
    std::span<const PreparedPage> pages, std::string_view code);

// A page whose first reading looks turned (see orientation.h) is read a
// second time turned upright; gives the better of the two readings, or
// `first` itself when it looks upright.
std::expected<RecognizedText, RecognitionError> read_again_if_turned(
    const imaging::ImageView& picture, std::string_view code, RecognizedText first);

}  // namespace ocr
