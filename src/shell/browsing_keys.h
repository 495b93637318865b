#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "browse/browse_state.h"
#include "platform/console.h"
#include "platform/mouse.h"
#include "store/menu.h"

namespace veltro::shell {

// A second left click on the highlighted item within this time of the first is ENTER.
inline constexpr std::int64_t kDoubleClickMilliseconds = 400;

// The last left click on an item, which a second one may make a double click.
struct LastClick {
  int item = 0;  // 0 for none
  std::int64_t milliseconds = 0;
};

// The keys that the mouse stands for in browsing a menu of `itemCount` items with the highlight
// at `highlight`: a wheel notch is Up or Down; a left click on a list row that shows an item is
// as many Up or Down keys as move the highlight there; a second left click on the highlighted
// item within kDoubleClickMilliseconds of the first is ENTER. Anything else stands for no key.
std::vector<Key> KeysForMouse(const platform::MouseEvent& event, int itemCount,
                              browse::BrowseState highlight, LastClick& lastClick);

// The keys of browsing, one at a time: the keyboard's, and those the mouse stands for.
class BrowsingKeys {
 public:
  Key Next(platform::Console& platform, const store::Menu& menu, browse::BrowseState highlight);

 private:
  std::deque<Key> pending_;
  LastClick lastClick_;
};

}  // namespace veltro::shell
