// Which way up a page lies, told from its first reading, and the exact
// quarter turns that set it upright.

#include "ocr/orientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ocr/quarter_turn.h"

namespace {

// A reading of `count` words of `text`, each box wide (upright text) or
// tall (text running down or up the page), all at one confidence.
ocr::RecognizedText reading(std::size_t count, bool tall, float confidence,
                            const std::string& text = "quarterly") {
  ocr::RecognizedText reading;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t along = 30 * static_cast<std::uint32_t>(text.size());
    reading.words.push_back({text, 50 * i, 40, tall ? 40 : along, tall ? along : 40, confidence, 1,
                             1, 1, i / 7, i % 7});
  }
  return reading;
}

ocr::RecognizedText joined(ocr::RecognizedText a, const ocr::RecognizedText& b) {
  a.words.insert(a.words.end(), b.words.begin(), b.words.end());
  return a;
}

struct TurnCase {
  const char* name;
  ocr::RecognizedText first;
  int turns;
};

TEST(SuggestedQuarterTurns, ReadsTheTurnFromTheBoxesAndTheConfidence) {
  const TurnCase cases[] = {
      {"upright and confident", reading(200, false, 0.95f), 0},
      {"upright on a poor scan", reading(200, false, 0.6f), 0},
      {"wide boxes read poorly: upside down", reading(200, false, 0.3f), 2},
      {"tall boxes read well: text running down", reading(200, true, 0.95f), 3},
      {"tall boxes read poorly: text running up", reading(200, true, 0.3f), 1},
      {"a few words say nothing", reading(7, false, 0.2f), 0},
      {"short words say nothing", reading(200, true, 0.2f, "of"), 0},
      {"a few tall words among upright text",
       joined(reading(120, false, 0.9f), reading(80, true, 0.9f)), 0},
      {"no words", ocr::RecognizedText{}, 0},
      // Characters, not bytes: three Greek letters tell, two do not.
      {"three-letter Greek words", reading(50, false, 0.2f, "\u03B1\u03B2\u03B3"), 2},
      {"two-letter Greek words", reading(50, false, 0.2f, "\u03B1\u03B2"), 0},
  };
  for (const TurnCase& c : cases) {
    EXPECT_EQ(ocr::suggested_quarter_turns(c.first), c.turns) << c.name;
  }
}

TEST(UprightScore, WeighsConfidenceByLengthAndCountsTallWordsAsNothing) {
  struct ScoreCase {
    const char* name;
    ocr::RecognizedText text;
    double score;
  };
  const ScoreCase cases[] = {
      {"upright", reading(10, false, 0.9f), 0.9},
      {"sideways", reading(10, true, 0.9f), 0.0},
      {"half sideways", joined(reading(10, false, 0.8f), reading(10, true, 0.8f)), 0.4},
      {"longer words weigh more",
       joined(reading(1, false, 1.0f, "abcdef"), reading(1, false, 0.4f, "abc")), 0.8},
      {"short words are left out", joined(reading(5, false, 0.5f), reading(5, true, 1, "a")), 0.5},
      {"nothing", ocr::RecognizedText{}, 0.0},
  };
  for (const ScoreCase& c : cases) EXPECT_NEAR(ocr::upright_score(c.text), c.score, 1e-6) << c.name;
}

TEST(TurnClockwise, TurnsEveryPixelByWholeQuarters) {
  // 1 2 3
  // 4 5 6
  const imaging::GrayImage picture{3, 2, {1, 2, 3, 4, 5, 6}};
  struct QuarterCase {
    int quarters;
    imaging::GrayImage expected;
  };
  const QuarterCase cases[] = {
      {0, {3, 2, {1, 2, 3, 4, 5, 6}}}, {1, {2, 3, {4, 1, 5, 2, 6, 3}}},
      {2, {3, 2, {6, 5, 4, 3, 2, 1}}}, {3, {2, 3, {3, 6, 2, 5, 1, 4}}},
      {4, {3, 2, {1, 2, 3, 4, 5, 6}}}, {-1, {2, 3, {3, 6, 2, 5, 1, 4}}},
  };
  for (const QuarterCase& c : cases) {
    const imaging::GrayImage turned = ocr::turn_clockwise(picture, c.quarters);
    EXPECT_EQ(turned.width, c.expected.width) << c.quarters;
    EXPECT_EQ(turned.height, c.expected.height) << c.quarters;
    EXPECT_EQ(turned.pixels, c.expected.pixels) << c.quarters;
  }
}

// Sides that are no multiple of the tile the turn works in.
TEST(TurnClockwise, FourQuartersGiveBackALargePicture) {
  imaging::GrayImage picture{131, 70, std::vector<std::uint8_t>(131 * 70)};
  for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = static_cast<std::uint8_t>(i * 7 % 253);
  imaging::GrayImage turned = picture;
  for (int q = 0; q < 4; ++q) {
    turned = ocr::turn_clockwise(turned, 1);
    EXPECT_EQ(turned.pixels == picture.pixels, q == 3) << q;
  }
  EXPECT_EQ(ocr::turn_clockwise(ocr::turn_clockwise(picture, 1), 3).pixels, picture.pixels);
  // The corner that was bottom left is top left after a clockwise turn.
  EXPECT_EQ(ocr::turn_clockwise(picture, 1).pixels[0], picture.pixels[69 * 131]);
}

}  // namespace
