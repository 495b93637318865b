#include "launcher/launch_item.h"

#include "launcher/batch_files.h"
#include "launcher/launch_prompt.h"
#include "launcher/submenu_command.h"
#include "platform/keys.h"
#include "screen/colours.h"
#include "screen/draw_box.h"
#include "screen/layout.h"

namespace veltro::launcher {
namespace {

void ShowPrompt(platform::TextScreen& screen, const LaunchPrompt& prompt) {
  screen::DrawLaidOutBox(screen, screen::kLaunchPromptBox);
  screen.SetColours(screen::kAlertColours);
  screen.Locate(screen::kPromptLine1.row, screen::kPromptLine1.column, false);
  screen.Write(prompt.line1);
  screen.Locate(screen::kPromptLine2.row, screen::kPromptLine2.column, false);
  screen.Write(prompt.line2);
}

void ErasePrompt(platform::TextScreen& screen) {
  screen::DrawLaidOutBox(screen, screen::kLaunchPromptErase);
}

LaunchResult RefuseLaunch(platform::Console& platform, const SubmenuCommandFault& fault) {
  ShowPrompt(platform.screen(), RefusalPromptFor(fault));
  platform.RefusalTone();
  static_cast<void>(platform.WaitKey());
  ErasePrompt(platform.screen());
  return LaunchResult::kRefused;
}

}  // namespace

LaunchResult LaunchItem(platform::Console& platform, const platform::Files& files,
                        const store::Menu& menu, int item) {
  const Text command(menu.command(item));
  if (const auto fault = FaultOfSubmenuCommand(command)) return RefuseLaunch(platform, *fault);
  auto& screen = platform.screen();
  ShowPrompt(screen, PromptFor(command));
  const Key key = platform.WaitKey();
  if (key == keys::kEscape) {
    ErasePrompt(screen);
    return LaunchResult::kCancelled;
  }
  WriteLaunchBatches(files, menu.menuName, command);
  screen.SetColours(screen::kBackgroundColours);
  screen.Clear();
  platform.ClearScreenForLaunch();
  return LaunchResult::kLaunched;
}

}  // namespace veltro::launcher
