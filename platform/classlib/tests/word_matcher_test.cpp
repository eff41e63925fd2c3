/*
 * Checks that Init clears both matcher options and that SetOption changes the one option it is
 * given, storing exactly 0 or 1. Every case runs on a fresh matcher, so no state carries over.
 */
#include "platform/classlib/word_matcher.h"

#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WordMatcherTest, InitTurnsBothOptionsOff) {
  WordMatcher matcher;
  matcher.NOCASE = 1;
  matcher.WORDONLY = 1;
  matcher.Init();
  EXPECT_EQ(matcher.NOCASE, 0) << "NOCASE stayed on";
  EXPECT_EQ(matcher.WORDONLY, 0) << "WORDONLY stayed on";
}

TEST(WordMatcherTest, SetOptionChangesOnlyItsOwnOption) {
  struct Case {
    const char* what;
    std::uint8_t startOn;  // both options start at this value
    std::int32_t option;
    std::int32_t value;
    std::uint8_t noCase;
    std::uint8_t wordOnly;
  };
  // Cases that switch on start from 0 and cases that switch off start from 1, so a write to the
  // wrong field shows. The value 256 has a zero low byte: stored unconverted in eight bits it
  // would read as off.
  const std::vector<Case> cases = {
      {"option 1 on", 0, 1, 1, 1, 0},
      {"option 1 on for any value but 0", 0, 1, -7, 1, 0},
      {"option 1 off", 1, 1, 0, 0, 1},
      {"option 2 on", 0, 2, 1, 0, 1},
      {"option 2 on for any value but 0", 0, 2, 256, 0, 1},
      {"option 2 off", 1, 2, 0, 1, 0},
      {"option 0 changes nothing", 1, 0, 0, 1, 1},
      {"option 3 changes nothing", 0, 3, 1, 0, 0},
      {"a negative option changes nothing", 1, -1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WordMatcher matcher;
    matcher.NOCASE = c.startOn;
    matcher.WORDONLY = c.startOn;
    matcher.SetOption(c.option, c.value);
    EXPECT_EQ(matcher.NOCASE, c.noCase) << "wrong NOCASE";
    EXPECT_EQ(matcher.WORDONLY, c.wordOnly) << "wrong WORDONLY";
  }
}

}  // namespace
}  // namespace platform
