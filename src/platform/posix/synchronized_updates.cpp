#include "platform/posix/synchronized_updates.h"

#include <algorithm>
#include <iterator>

#include "platform/posix/terminal_abilities.h"

namespace veltro::platform {
namespace {

// The answer to the mode request: CSI ? 2026 ; value $ y. Values 1 (set), 2 (reset) and 3
// (always set) mean the terminal has the mode; 0 (unknown) and 4 (always reset) that it has not.
constexpr std::string_view kModeAnswerPrefix = "2026;";
constexpr std::string_view kModeAnswerIntermediates = "$";
constexpr char kModeAnswerFinal = 'y';
constexpr std::string_view kModeValuesSupported[] = {"1", "2", "3"};

constexpr std::string_view kTermsNotAsked[] = {"linux", "dumb"};

}  // namespace

bool AsksForSynchronizedUpdates(const char* term) {
  if (term == nullptr || *term == '\0') return false;
  // Whole names are compared, so "linux-16color" is still asked.
  return std::find(std::begin(kTermsNotAsked), std::end(kTermsNotAsked), term) ==
         std::end(kTermsNotAsked);
}

void SynchronizedUpdates::Take(const TerminalReport& report) {
  const bool deviceAttributes = IsDeviceAttributes(report);
  if (deviceAttributes && state_ != State::kNotAsked) answered_ = true;
  const std::string_view parameters = report.parameters;
  const bool modeAnswer = parameters.starts_with(kModeAnswerPrefix) &&
                          report.intermediates == kModeAnswerIntermediates &&
                          report.final == kModeAnswerFinal;
  if (modeAnswer && state_ != State::kNotAsked) {
    const std::string_view value = parameters.substr(kModeAnswerPrefix.size());
    const bool supported =
        std::find(std::begin(kModeValuesSupported), std::end(kModeValuesSupported), value) !=
        std::end(kModeValuesSupported);
    state_ = supported ? State::kSupported : State::kUnsupported;
  } else if (deviceAttributes && state_ == State::kAsked) {
    state_ = State::kUnsupported;
  }
}

void SynchronizedUpdates::Wrap(std::string& frame) const {
  if (!supported() || frame.empty()) return;
  frame.insert(0, kBeginSynchronizedUpdate);
  frame += kEndSynchronizedUpdate;
}

}  // namespace veltro::platform
