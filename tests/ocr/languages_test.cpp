// The engine's language list, read and named.
#include "ocr/languages.h"

#include <gtest/gtest.h>

namespace ocr {
namespace {

using Codes = std::vector<std::string>;

TEST(Languages, ParsesTheEnginesList) {
  struct Row {
    const char* label;
    std::string listing;
    Codes codes;
  };
  // The heading names the model folder and is not itself a code.
  const std::string heading =
      "List of available languages in \"/usr/share/tesseract-ocr/5/tessdata/\" (5):\n";
  // Expected results: osd is dropped, surrounding spaces, CR and blank lines go, repeats keep only
  // their first place, and the listing's order is kept rather than sorted. Lines with a space, a
  // slash, a plus sign or a non-ASCII byte are refused, and a listing without its heading still
  // yields codes.
  for (const auto& row : {
           Row{"the installed five",
               heading + "deu\neng\nfra\nosd\nspa\n",
               {"deu", "eng", "fra", "spa"}},
           Row{"nothing but osd", heading + "osd\n", {}},
           Row{"empty answer", "", {}},
           Row{"carriage returns and blanks", heading + "eng\r\n\n  deu \r\n", {"eng", "deu"}},
           Row{"variants and repeats",
               heading + "chi_sim\nchi_sim\nsrp_latn\n",
               {"chi_sim", "srp_latn"}},
           Row{"codes the engine cannot be given",
               heading + "en g\n../eng\neng+deu\n\xc3\xa9ng\nita\n",
               {"ita"}},
           Row{"no heading", "eng\n", {"eng"}},
       }) {
    EXPECT_EQ(parse_language_list(row.listing), row.codes) << row.label;
  }
}

TEST(Languages, NamesCodesAsPeopleCallThem) {
  struct Row {
    const char* code;
    const char* name;
  };
  // Variant suffixes become parenthesised qualifiers, two codes ("frk", "deu_latf") share one
  // name, and a code with no known name, like "zzq", comes back unchanged.
  for (const auto& row : {
           Row{"eng", "English"},
           Row{"deu", "German"},
           Row{"fra", "French"},
           Row{"spa", "Spanish"},
           Row{"ita", "Italian"},
           Row{"nld", "Dutch"},
           Row{"ell", "Modern Greek"},
           Row{"chi_sim", "Chinese (Simplified)"},
           Row{"chi_tra_vert", "Chinese (Traditional, vertical)"},
           Row{"srp_latn", "Serbian (Latin)"},
           Row{"frk", "German (Fraktur)"},
           Row{"deu_latf", "German (Fraktur)"},
           Row{"kmr", "Northern Kurdish"},
           Row{"equ", "Math equations"},
           Row{"script/Latin", "Latin script"},
           Row{"zzq", "zzq"},
       }) {
    EXPECT_EQ(language_name(row.code), row.name) << row.code;
  }
}

TEST(Languages, CombinationsGoBothWays) {
  const Codes installed = {"deu", "eng", "fra", "spa", "chi_sim"};
  struct Row {
    const char* codes;
    const char* name;
  };
  // Names join with " + " in the order of the codes, and combination_code maps each name back only
  // to a code in `installed`.
  for (const auto& row : {
           Row{"eng", "English"},
           Row{"eng+deu", "English + German"},
           Row{"deu+eng+fra", "German + English + French"},
           Row{"chi_sim+eng", "Chinese (Simplified) + English"},
       }) {
    EXPECT_EQ(combination_name(row.codes), row.name) << row.codes;
    EXPECT_EQ(combination_code(row.name, installed), row.codes) << row.name;
  }
  // A name no installed code goes by reads as English, as a page kept by an
  // older run with a language since removed does.
  EXPECT_EQ(combination_code("Klingon + German", installed), "eng+deu");
  // With no names at all, the combination is English alone.
  EXPECT_EQ(combination_code("", installed), "eng");
}

}  // namespace
}  // namespace ocr
