#pragma once

#include <windows.h>

#include <deque>
#include <mutex>
#include <optional>

#include "platform/console.h"
#include "platform/windows/console_cells.h"
#include "platform/windows/console_snapshot.h"
#include "platform/windows/owned_handle.h"

namespace veltro::platform {

// The platform on the Windows console the program was started from: keys, and the mouse unless
// the options leave it off, from its input; the screen in a screen buffer of the program's own,
// made active while the program runs. What the console showed is read at the start and written
// back when it is given back.
class ConsolePlatform : public Console {
 public:
  // What the console shows, own screen buffer, input mode, Ctrl+C handler.
  explicit ConsolePlatform(PlatformOptions options = {});
  ~ConsolePlatform() override;  // Restore()

  TextScreen& screen() override { return screen_; }
  Key WaitKey() override;      // Present(), then wait (no spinning) for a key
  Input WaitInput() override;  // the same, for a key or a mouse event
  void Bell() override;
  void RefusalTone() override;
  void ClearScreenForLaunch() override;  // the console's buffer is cleared when it is restored
  void RestHiddenCursor(int row, int column) override;

  void Present();  // the rows that changed, the colour table when the palette changed, the cursor
  // Idempotent: the console's buffer, mode and colour table as they were found, its text,
  // attributes and cursor written back (the buffer blank, the cursor at the top left, after
  // ClearScreenForLaunch); the cursor shown or hidden as it was.
  void Restore();

  // The screen buffer the program draws in.
  HANDLE buffer() const { return buffer_.get(); }

 private:
  static BOOL WINAPI OnControlEvent(DWORD event);
  void PresentColourTable();
  void ClearOriginalBuffer();
  void Fail();
  void Take(const INPUT_RECORD& record);

  TextScreen screen_;
  std::mutex mutex_;
  HANDLE input_;
  HANDLE original_;
  OwnedHandle buffer_;
  OwnedHandle interrupt_;  // set by Ctrl+C during the key wait
  DWORD inputMode_ = 0;
  std::optional<CONSOLE_SCREEN_BUFFER_INFOEX> originalInfo_;
  std::optional<ConsoleSnapshot> originalCells_;
  std::optional<ConsoleFrame> shown_;
  std::optional<ConsoleColourTable> shownTable_;
  bool mouse_;
  DWORD heldButtons_ = 0;  // the mouse buttons down, as the last mouse record left them
  std::deque<Input> pending_;
  bool waiting_ = false;
  bool restored_ = false;
  bool clearOnRestore_ = false;
  std::optional<Cursor> hiddenCursorRest_;  // where a hidden cursor stands
};

}  // namespace veltro::platform
