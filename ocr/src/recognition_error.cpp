/*
 * Maps each alternative of the RecognitionError variant to a fixed name through std::visit. A new
 * alternative with no matching overload in KindName stops this from compiling, so the names cannot
 * silently fall behind the variant.
 */
#include "ocr/recognition_error.h"

namespace ocr {
namespace {

struct KindName {
  std::string_view operator()(const ImageEncoding&) const { return "ImageEncoding"; }
  std::string_view operator()(const ImageTooLarge&) const { return "ImageTooLarge"; }
  std::string_view operator()(const InvalidLanguage&) const { return "InvalidLanguage"; }
  std::string_view operator()(const EngineNotInstalled&) const { return "EngineNotInstalled"; }
  std::string_view operator()(const EngineFailed&) const { return "EngineFailed"; }
  std::string_view operator()(const Io&) const { return "Io"; }
};

}  // namespace

std::string_view kind_name(const RecognitionError& error) { return std::visit(KindName{}, error); }

}  // namespace ocr
