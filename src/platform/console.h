#pragma once

#include <optional>

#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "platform/text_screen.h"

namespace veltro::platform {

// The refusal tone: 100 Hz for 5 clock ticks of 18.2 per second.
inline constexpr int kRefusalToneHertz = 100;
inline constexpr int kRefusalToneTicks = 5;

// How the user wants the platform set up.
struct PlatformOptions {
  // The mouse in browsing; nothing: as suits the console (off inside GNU screen, which holds
  // ESC back while the mouse reports).
  std::optional<bool> mouse;
};

// Everything the menu needs of the console: the text screen, the keyboard and the speaker. An
// interface of pure virtual functions and nothing else; the files are not part of it: the code
// that needs the disk is given them on their own. The terminal, the Windows console and the
// scripted test platform implement it.
class Console {
 public:
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // The DOS text screen the program draws on; what the console shows follows it.
  virtual TextScreen& screen() = 0;
  // Shows the screen as it now is, then blocks until a key is there and returns it. What the
  // mouse does meanwhile is read and dropped.
  virtual Key WaitKey() = 0;
  // As WaitKey, but returns what the mouse does too; only browsing asks for it.
  virtual Input WaitInput() = 0;
  // While the screen's cursor is hidden, the console's own cursor rests at this cell from the
  // next frame on (browsing puts it at the start of the highlight bar), so that a screen reader
  // or a braille display that follows the cursor reads the chosen item. A visible cursor stands
  // where the screen puts it.
  virtual void RestHiddenCursor(int row, int column) = 0;
  // The console bell (character 7 written to the console).
  virtual void Bell() = 0;
  // The refusal tone for a key that is not accepted.
  virtual void RefusalTone() = 0;
  // The program ends so that a launched program runs next: the screen given back to it is to
  // be cleared, with the cursor at the top left.
  virtual void ClearScreenForLaunch() = 0;

 protected:
  Console() = default;
};

}  // namespace veltro::platform
