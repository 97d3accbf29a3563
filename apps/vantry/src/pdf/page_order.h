#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "pdf/image_encoding.h"
#include "pdf/page_record.h"

namespace pdf {

// Receives records[index] as prepared and its encoded image; the bytes are
// only valid during the call. The record's pixels may already be let go
// of: only its size, resolution and text layer are there to be read.
using PageSink =
    std::function<void(std::size_t index, const PageRecord& page, const EncodedImage& image)>;

// Hands pages that finish in any order to a sink in their order. A page
// that finishes before its turn waits here as its compressed bytes alone, so
// a worker never waits for a slower one and holds no picture meanwhile; the
// bytes waiting are at most those the document holds in the end. Workers
// may deliver from several threads at once; the sink runs on one of them at
// a time, always in order.
class PageOrder {
 public:
  // `indices[n]` is the page index the sink is told for the n-th page.
  PageOrder(const PageSink& sink, std::vector<std::size_t> indices);

  // Takes the n-th page. When its turn has come, the sink has it and every
  // waiting page after it before this returns; an exception from the sink
  // comes out of here and no page is written after it. Returns false once
  // the work is stopped, and then drops the page.
  bool deliver(std::size_t n, PageRecord record, const EncodedImage& image);

  // No page is handed to the sink after this.
  void stop();

  bool stopped() const;

 private:
  // A page that came before its turn, with its own copy of the bytes.
  struct Waiting {
    PageRecord record;
    EncodedImage image;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> mask;
  };

  void write(std::size_t n, const PageRecord& record, const EncodedImage& image);

  const PageSink& sink_;
  std::vector<std::size_t> indices_;
  mutable std::mutex mutex_;
  std::map<std::size_t, Waiting> waiting_;
  std::size_t turn_ = 0;  // the page the sink has next
  bool stopped_ = false;
};

}  // namespace pdf
