#pragma once

#include <string>
#include <string_view>

#include "platform/posix/key_decoder.h"

namespace veltro::platform {

// Synchronized updates (private mode 2026): the terminal shows a frame sent between the begin
// and the end at once, never half drawn.
inline constexpr std::string_view kBeginSynchronizedUpdate = "\x1b[?2026h";
inline constexpr std::string_view kEndSynchronizedUpdate = "\x1b[?2026l";
// Asks whether the terminal knows the mode (DECRQM), then for its device attributes, which
// every terminal answers: an attributes answer that comes first means no answer to the mode.
inline constexpr std::string_view kSynchronizedUpdateQuery =
    "\x1b[?2026$p"  // does the terminal know mode 2026?
    "\x1b[c";       // the primary device attributes

// Whether to ask a terminal of type `term` at all: the Linux console knows no mode requests and
// would show the query's last letter.
bool AsksForSynchronizedUpdates(const char* term);

// What the terminal said about synchronized updates, from its answers to the query.
class SynchronizedUpdates {
 public:
  enum class State { kNotAsked, kAsked, kSupported, kUnsupported };

  // The query was sent.
  void Asked() { state_ = State::kAsked; }
  // Takes an answer of the terminal; reports that are no answer to the query change nothing.
  void Take(const TerminalReport& report);
  bool supported() const { return state_ == State::kSupported; }
  // The query was sent and the device attributes, its last answer, have not come yet.
  bool awaitingAnswer() const { return state_ != State::kNotAsked && !answered_; }
  // Makes `frame` what is sent: inside a synchronized update when the terminal has them.
  void Wrap(std::string& frame) const;

 private:
  State state_ = State::kNotAsked;
  bool answered_ = false;
};

}  // namespace veltro::platform
