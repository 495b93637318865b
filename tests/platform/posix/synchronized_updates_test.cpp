#include "platform/posix/synchronized_updates.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltro::platform {
namespace {

using State = SynchronizedUpdates::State;

struct AnswerCase {
  std::vector<TerminalReport> answers;
  bool supported;
};

TEST(SynchronizedUpdates, TheAnswerToTheModeRequestDecidesAndTheAttributesEndTheWait) {
  const TerminalReport attributes{"62;22", "", 'c'};
  // The number after the semicolon is the mode's state: 1, 2 and 3 mean support, 0 and 4 do not.
  // The last two rows fail on another mode number and on a missing "$".
  const std::vector<AnswerCase> cases = {
      {{{"2026;1", "$", 'y'}}, true},
      {{{"2026;2", "$", 'y'}, attributes}, true},
      {{{"2026;3", "$", 'y'}}, true},
      {{{"2026;0", "$", 'y'}, attributes}, false},
      {{{"2026;4", "$", 'y'}}, false},
      {{attributes}, false},
      {{attributes, {"2026;2", "$", 'y'}}, true},  // a late answer still counts
      {{{"1049;1", "$", 'y'}, attributes}, false},
      {{{"2026;2", "", 'y'}, attributes}, false},
  };
  for (const auto& c : cases) {
    SynchronizedUpdates updates;
    updates.Asked();
    for (const auto& answer : c.answers) updates.Take(answer);
    // Each row needs at least one answer, since front() on an empty vector is undefined.
    EXPECT_EQ(updates.supported(), c.supported) << c.answers.front().parameters;
  }
}

TEST(SynchronizedUpdates, ReportsThatAreNoAnswerChangeNothingAndNothingCountsUnasked) {
  SynchronizedUpdates updates;
  updates.Take({"2026;2", "$", 'y'});
  EXPECT_FALSE(updates.supported()) << "not asked";
  updates.Asked();
  updates.Take({"1;2", "", 'R'});
  updates.Take({});
  EXPECT_FALSE(updates.supported());
  updates.Take({"2026;2", "$", 'y'});
  EXPECT_TRUE(updates.supported());
}

TEST(SynchronizedUpdates, AreAwaitedUntilTheAttributesCome) {
  SynchronizedUpdates updates;
  EXPECT_FALSE(updates.awaitingAnswer()) << "not asked";
  // Taken before Asked(), this must not end the wait that starts next.
  updates.Take({"62;22", "", 'c'});
  updates.Asked();
  EXPECT_TRUE(updates.awaitingAnswer()) << "an attributes answer before the query";
  updates.Take({"2026;2", "$", 'y'});
  EXPECT_TRUE(updates.awaitingAnswer()) << "the attributes come after the mode's answer";
  // The "$" makes this a different report, although it also ends in 'c'.
  updates.Take({"62;22", "$", 'c'});
  EXPECT_TRUE(updates.awaitingAnswer()) << "no attributes answer";
  updates.Take({"62;22", "", 'c'});
  EXPECT_FALSE(updates.awaitingAnswer());
  EXPECT_TRUE(updates.supported());
}

TEST(SynchronizedUpdates, FramesAreWrappedOnlyWhenSupportedAndNotEmpty) {
  const auto wrapped = [](const SynchronizedUpdates& updates, std::string frame) {
    updates.Wrap(frame);
    return frame;
  };
  SynchronizedUpdates updates;
  updates.Asked();
  EXPECT_EQ(wrapped(updates, "abc"), "abc");
  updates.Take({"2026;2", "$", 'y'});
  EXPECT_EQ(wrapped(updates, "abc"), "\x1b[?2026habc\x1b[?2026l");
  EXPECT_EQ(wrapped(updates, ""), "");
}

TEST(SynchronizedUpdates, AreAskedForExceptOnTheLinuxConsoleAndDumbTerminals) {
  EXPECT_TRUE(AsksForSynchronizedUpdates("xterm-256color"));
  EXPECT_TRUE(AsksForSynchronizedUpdates("tmux-256color"));
  EXPECT_FALSE(AsksForSynchronizedUpdates("linux"));
  EXPECT_FALSE(AsksForSynchronizedUpdates("dumb"));
  EXPECT_FALSE(AsksForSynchronizedUpdates(""));
  // getenv() returns null for an unset variable, so null must be accepted too.
  EXPECT_FALSE(AsksForSynchronizedUpdates(nullptr));
}

}  // namespace
}  // namespace veltro::platform
