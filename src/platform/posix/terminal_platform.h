#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/synchronized_updates.h"
#include "platform/posix/terminal_abilities.h"
#include "platform/posix/terminal_mode.h"
#include "platform/posix/terminal_renderer.h"
#include "platform/posix/terminal_signals.h"

namespace veltro::platform {

// True when standard input and standard output are both terminals.
bool StandardStreamsAreTerminals();
// Why a terminal of the type `term` (TERM, may be null) cannot show the menu: an unset or
// empty TERM, or "dumb", which cannot place the cursor. Nothing when it can.
std::optional<std::string> TerminalTypeProblem(const char* term);
// Why standard input and output cannot carry the menu (not terminals, or a terminal type that
// cannot place the cursor), or nothing when they can.
std::optional<std::string> TerminalProblem();

// The platform on a POSIX terminal: keys from standard input, the screen on standard output.
class TerminalPlatform : public Console {
 public:
  // Raw mode, the alternate screen, mouse reports unless the options leave them off, signal
  // handlers.
  explicit TerminalPlatform(PlatformOptions options = {});
  ~TerminalPlatform() override;  // Restore()

  TextScreen& screen() override { return screen_; }
  Key WaitKey() override;      // Present(), then block (poll, zero idle CPU) until a key
  Input WaitInput() override;  // the same, for a key or a mouse event
  void Bell() override;
  void RefusalTone() override;
  void ClearScreenForLaunch() override;  // the normal screen is cleared when it is restored
  void RestHiddenCursor(int row, int column) override { renderer_.RestHiddenCursor(row, column); }

  // Sends the cells that changed since the last frame, inside a synchronized update when the
  // terminal has them.
  void Present();
  // Idempotent: terminal exactly as it was found. The answer to the query of the start is read
  // first (until a short time after the query), so that it never reaches what runs after
  // veltro.
  void Restore();

 private:
  void Send(std::string_view bytes);
  std::optional<Input> NextInput();
  void AwaitInput();
  void ReadInput();
  void TakeSignals(bool pipeReady = false);
  // The terminal's reports decoded so far, taken as answers to the synchronized update query.
  void TakeQueryAnswers();
  void TakeReports();
  void AwaitQueryAnswer() noexcept;

  TextScreen screen_;
  TerminalProfile profile_;  // what the environment tells of the terminal
  TerminalMode mode_;
  TerminalSignals signals_;
  TerminalRenderer renderer_;
  // The bytes of the frame being sent, their room kept from frame to frame.
  std::string frame_;
  KeyDecoder decoder_;
  SynchronizedUpdates synchronized_;
  // Whether the terminal type ($TERM) lets the refusal tone set the bell's pitch and length.
  bool bellIsTunable_;
  TerminalSize size_;  // read at the start and on every redraw signal
  bool redrawWanted_ = false;
  // Until when the way out waits for the answer to the query of the start.
  std::int64_t queryAnswerDeadline_ = 0;
};

}  // namespace veltro::platform
