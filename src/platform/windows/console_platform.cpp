#include "platform/windows/console_platform.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/stop.h"
#include "platform/windows/console_keys.h"
#include "platform/windows/console_mouse.h"

namespace veltro::platform {
namespace {

// The one platform the console's control handler reaches.
std::atomic<ConsolePlatform*> activePlatform{nullptr};
std::atomic<bool> interruptRequested{false};

constexpr double kClockTicksPerSecond = 18.2;
constexpr auto kRefusalToneLength =
    std::chrono::milliseconds(static_cast<int>(kRefusalToneTicks * 1000 / kClockTicksPerSecond));

// SetConsoleScreenBufferInfoEx takes the window's right and bottom edge one past where
// GetConsoleScreenBufferInfoEx gives them.
void ForSetting(CONSOLE_SCREEN_BUFFER_INFOEX& info) {
  ++info.srWindow.Right;
  ++info.srWindow.Bottom;
}

std::optional<CONSOLE_SCREEN_BUFFER_INFOEX> BufferInfo(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  if (!GetConsoleScreenBufferInfoEx(buffer, &info)) return std::nullopt;
  return info;
}

}  // namespace

ConsolePlatform::ConsolePlatform(PlatformOptions options)
    : input_(GetStdHandle(STD_INPUT_HANDLE)),
      original_(GetStdHandle(STD_OUTPUT_HANDLE)),
      interrupt_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      mouse_(options.mouse.value_or(true)) {
  // A set-up that fails half way gives back what it took: the console through Fail, the
  // handles through their owners.
  if (!interrupt_.valid() || !GetConsoleMode(input_, &inputMode_)) Fail();
  originalInfo_ = BufferInfo(original_);
  originalCells_ = TakeSnapshot(original_);
  buffer_ = OwnedHandle(CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                  CONSOLE_TEXTMODE_BUFFER, nullptr));
  if (!buffer_.valid()) Fail();
  // The buffer holds at least the 80 x 25 screen; a larger window keeps its size.
  if (const auto info = BufferInfo(buffer_.get())) {
    const COORD size{std::max<SHORT>(info->dwSize.X, kScreenColumns),
                     std::max<SHORT>(info->dwSize.Y, kScreenRows)};
    SetConsoleScreenBufferSize(buffer_.get(), size);
  }
  if (!SetConsoleActiveScreenBuffer(buffer_.get())) Fail();
  // Keys come one record at a time, without line editing or echo; Ctrl+C stays a signal. With
  // the mouse, the extended flags without quick edit keep the mouse from selecting text: clicks
  // reach the program. Without it the mouse stays the console's, quick edit as it was found.
  const DWORD kept = inputMode_ & (ENABLE_EXTENDED_FLAGS | ENABLE_QUICK_EDIT_MODE);
  SetConsoleMode(input_, ENABLE_PROCESSED_INPUT |
                             (mouse_ ? ENABLE_EXTENDED_FLAGS | ENABLE_MOUSE_INPUT : kept));
  activePlatform = this;
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

ConsolePlatform::~ConsolePlatform() {
  Restore();
  SetConsoleCtrlHandler(OnControlEvent, FALSE);
  activePlatform = nullptr;
}

void ConsolePlatform::Fail() {
  Restore();
  Stop(Failure::kConsoleUnusable);
}

// Ctrl+C or Ctrl+Break during the key wait ends the program in order, as a stop; at any other
// moment, and when the console is closed, the console is given back and the default handling
// ends the process.
BOOL WINAPI ConsolePlatform::OnControlEvent(DWORD event) {
  ConsolePlatform* platform = activePlatform;
  if (platform == nullptr) return FALSE;
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    std::lock_guard lock(platform->mutex_);
    if (platform->waiting_ && !platform->restored_) {
      interruptRequested = true;
      SetEvent(platform->interrupt_.get());
      return TRUE;
    }
  }
  platform->Restore();
  return FALSE;
}

void ConsolePlatform::Restore() {
  std::lock_guard lock(mutex_);
  if (restored_) return;
  restored_ = true;
  SetConsoleMode(input_, inputMode_);
  SetConsoleActiveScreenBuffer(original_);
  if (originalInfo_) {
    CONSOLE_SCREEN_BUFFER_INFOEX info = *originalInfo_;
    ForSetting(info);
    SetConsoleScreenBufferInfoEx(original_, &info);
  }
  if (clearOnRestore_) {
    ClearOriginalBuffer();
  } else if (originalCells_) {
    PutBack(original_, *originalCells_);
  }
  if (originalCells_) SetConsoleCursorInfo(original_, &originalCells_->cursorInfo);
  buffer_.Close();
}

void ConsolePlatform::ClearScreenForLaunch() {
  std::lock_guard lock(mutex_);
  clearOnRestore_ = true;
}

// A launched program writes on a blank console, as after cls: every cell of the buffer a blank
// in the buffer's current attributes, the cursor at the top left.
void ConsolePlatform::ClearOriginalBuffer() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(original_, &info)) return;
  const COORD home{0, 0};
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD written = 0;
  FillConsoleOutputCharacterW(original_, L' ', cells, home, &written);
  FillConsoleOutputAttribute(original_, info.wAttributes, cells, home, &written);
  SetConsoleCursorPosition(original_, home);
}

void ConsolePlatform::PresentColourTable() {
  const ConsoleColourTable table = ColourTableFor(screen());
  if (shownTable_ == table) return;
  auto info = BufferInfo(buffer_.get());
  if (!info) return;
  std::copy(table.begin(), table.end(), info->ColorTable);
  ForSetting(*info);
  SetConsoleScreenBufferInfoEx(buffer_.get(), &*info);
  shownTable_ = table;
}

void ConsolePlatform::RestHiddenCursor(int row, int column) {
  std::lock_guard lock(mutex_);
  hiddenCursorRest_ = Cursor{row, column, false};
}

void ConsolePlatform::Present() {
  std::lock_guard lock(mutex_);
  if (restored_) return;
  PresentColourTable();
  const ConsoleFrame wanted = FrameOf(screen());
  ConsoleFrame blank{};
  for (const int row : ChangedRows(shown_ ? *shown_ : blank, wanted)) {
    const SHORT top = static_cast<SHORT>(row - 1);
    SMALL_RECT region{0, top, kScreenColumns - 1, top};
    WriteConsoleOutputW(buffer_.get(), &wanted[static_cast<size_t>(top * kScreenColumns)],
                        COORD{kScreenColumns, 1}, COORD{0, 0}, &region);
  }
  shown_ = wanted;
  const Cursor& cursor =
      screen().cursor().visible || !hiddenCursorRest_ ? screen().cursor() : *hiddenCursorRest_;
  SetConsoleCursorPosition(buffer_.get(), COORD{static_cast<SHORT>(cursor.column - 1),
                                                static_cast<SHORT>(cursor.row - 1)});
  CONSOLE_CURSOR_INFO cursorInfo{};
  if (GetConsoleCursorInfo(buffer_.get(), &cursorInfo)) {
    cursorInfo.bVisible = cursor.visible;
    SetConsoleCursorInfo(buffer_.get(), &cursorInfo);
  }
}

Key ConsolePlatform::WaitKey() {
  for (;;) {
    Input input = WaitInput();
    if (const auto* key = std::get_if<Key>(&input)) return *key;
  }
}

Input ConsolePlatform::WaitInput() {
  Present();
  {
    std::lock_guard lock(mutex_);
    waiting_ = true;
  }
  const HANDLE events[] = {input_, interrupt_.get()};
  while (pending_.empty() && !interruptRequested) {
    WaitForMultipleObjects(2, events, FALSE, INFINITE);
    INPUT_RECORD record{};
    DWORD read = 0;
    DWORD available = 0;
    if (!GetNumberOfConsoleInputEvents(input_, &available) || available == 0) continue;
    if (ReadConsoleInputW(input_, &record, 1, &read) && read != 0) Take(record);
  }
  {
    std::lock_guard lock(mutex_);
    waiting_ = false;
  }
  if (interruptRequested) Stop(Failure::kInterrupted);
  Input input = pending_.front();
  pending_.pop_front();
  return input;
}

// The keys or the mouse event of an input record join those waiting to be read.
void ConsolePlatform::Take(const INPUT_RECORD& record) {
  if (record.EventType == MOUSE_EVENT && mouse_) {
    MouseEvent event = MouseEventFromRecord(record.Event.MouseEvent, heldButtons_);
    event.milliseconds = static_cast<std::int64_t>(GetTickCount64());
    pending_.push_back(event);
    return;
  }
  if (record.EventType != KEY_EVENT) return;
  const auto key = KeyFromRecord(record.Event.KeyEvent);
  if (!key) return;
  // A key held down comes as one record with a repeat count.
  for (WORD n = 0; n < std::max<WORD>(record.Event.KeyEvent.wRepeatCount, 1); ++n) {
    pending_.push_back(*key);
  }
}

void ConsolePlatform::Bell() {
  DWORD written = 0;
  WriteConsoleW(buffer_.get(), L"\a", 1, &written, nullptr);
}

// Beep may return before the tone is over (or play nothing): the program keeps time itself.
void ConsolePlatform::RefusalTone() {
  const auto end = std::chrono::steady_clock::now() + kRefusalToneLength;
  Beep(kRefusalToneHertz, static_cast<DWORD>(kRefusalToneLength.count()));
  // The system's sleep may end a little early: wait out the rest.
  for (auto now = std::chrono::steady_clock::now(); now < end;
       now = std::chrono::steady_clock::now()) {
    std::this_thread::sleep_for(end - now);
  }
}

}  // namespace veltro::platform
