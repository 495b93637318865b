#include "browse/browse_state.h"

#include <gtest/gtest.h>

#include <ostream>

namespace veltro::browse {
namespace {

struct StepCase {
  const char* name;
  BrowseState from;
  int itemCount;
  Direction direction;
  Step step;
};

void PrintTo(const StepCase& stepCase, std::ostream* out) {
  *out << stepCase.name;
}

class StepHighlightTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepHighlightTest, MovesTheRowScrollsTheWindowOrHitsTheEnd) {
  const auto& stepCase = GetParam();
  const Step step = StepHighlight(stepCase.from, stepCase.itemCount, stepCase.direction);
  EXPECT_EQ(step.state.cursorRow, stepCase.step.state.cursorRow);
  EXPECT_EQ(step.state.scrollOffset, stepCase.step.state.scrollOffset);
  EXPECT_EQ(step.hitEnd, stepCase.step.hitEnd);
  EXPECT_EQ(step.scrolled, stepCase.step.scrolled);
}

constexpr Direction kUp = Direction::kUp;
constexpr Direction kDown = Direction::kDown;
constexpr bool kEnd = true;
constexpr bool kScroll = true;

INSTANTIATE_TEST_SUITE_P(
    Steps, StepHighlightTest,
    ::testing::Values(
        StepCase{"up within the window", {3, 0}, 5, kUp, {{2, 0}}},
        StepCase{"up from row 15 of a scrolled window", {15, 5}, 20, kUp, {{14, 5}}},
        StepCase{"up on the first item", {1, 0}, 5, kUp, {{1, 0}, kEnd}},
        StepCase{"up on the only item", {1, 0}, 1, kUp, {{1, 0}, kEnd}},
        StepCase{"up on row 1 of a scrolled window", {1, 3}, 20, kUp, {{1, 2}, !kEnd, kScroll}},
        StepCase{"up on row 1 scrolled by one", {1, 1}, 16, kUp, {{1, 0}, !kEnd, kScroll}},
        StepCase{"down within the window", {1, 0}, 3, kDown, {{2, 0}}},
        StepCase{"down to row 15", {14, 0}, 15, kDown, {{15, 0}}},
        StepCase{"down on the last item", {3, 0}, 3, kDown, {{3, 0}, kEnd}},
        StepCase{"down on the only item", {1, 0}, 1, kDown, {{1, 0}, kEnd}},
        StepCase{"down on the 15th of 15 items", {15, 0}, 15, kDown, {{15, 0}, kEnd}},
        StepCase{
            "down on row 15 with an item below", {15, 0}, 16, kDown, {{15, 1}, !kEnd, kScroll}},
        StepCase{
            "down on row 15 of a scrolled window", {15, 2}, 20, kDown, {{15, 3}, !kEnd, kScroll}},
        StepCase{"down on the last item of a scrolled window", {15, 5}, 20, kDown, {{15, 5}, kEnd}},
        StepCase{"down from a row past the last item", {3, 0}, 2, kDown, {{3, 0}, kEnd}}));

// A menu read again with fewer items: the highlight stays while its item is still there, else
// it goes to the last item with the window as full as the list allows.
TEST(KeptInListTest, KeepsTheHighlightOnAnItemOfTheList) {
  struct Case {
    BrowseState from;
    int itemCount;
    BrowseState kept;
  };
  const Case cases[] = {
      {{3, 0}, 5, {3, 0}},     // its item is still there
      {{5, 0}, 5, {5, 0}},     // on the last item
      {{5, 0}, 2, {2, 0}},     // past the end of a short list
      {{15, 5}, 18, {15, 3}},  // past the end: the window shows the last 15 items
      {{15, 5}, 20, {15, 5}},  // a scrolled window that still reaches the item
      {{15, 5}, 8, {8, 0}},    // a list shorter than the window scrolls back to the top
      {{1, 9}, 9, {9, 0}},     // the window past the end of the list
  };
  for (const auto& [from, itemCount, kept] : cases) {
    const BrowseState state = KeptInList(from, itemCount);
    EXPECT_EQ(state.cursorRow, kept.cursorRow) << from.cursorRow << "+" << from.scrollOffset;
    EXPECT_EQ(state.scrollOffset, kept.scrollOffset) << from.cursorRow << "+" << from.scrollOffset;
  }
}

}  // namespace
}  // namespace veltro::browse
