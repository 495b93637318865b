// Random key streams over random menus, through the whole program: browsing, every edit
// command with its forms and prompts, launches and ESC (after which the menu starts again from
// its file, as the launcher loop starts it). After every key the model, the screen and the
// files written must be sound. A failure names its seed and the keys that led to it.
//
// VELTRO_RANDOM_KEYS sets the keys per seed, VELTRO_RANDOM_SEEDS the number of seeds and
// VELTRO_RANDOM_FIRST_SEED the first, for long runs by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/stop.h"
#include "screen/layout.h"
#include "screen/list_window.h"
#include "shell/menu_shell.h"
#include "store/menu_file.h"
#include "store/menu_lines.h"
#include "support/memory_files.h"
#include "support/menu_text_printer.h"
#include "support/scripted_platform.h"

namespace veltro::shell {
namespace {

using store::Menu;

constexpr int kDefaultKeysPerSeed = 2500;
constexpr int kDefaultSeeds = 8;
const Text kMenuName = "MAIN";
const std::string kMenuFile = "MAIN.mnu";

int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// A key as a person reads it in a failure's key list.
std::string KeyName(const Key& key) {
  static const std::pair<Key, const char*> kNames[] = {
      {keys::kF1, "F1"},       {keys::kF2, "F2"},       {keys::kHome, "Home"},
      {keys::kUp, "Up"},       {keys::kPageUp, "PgUp"}, {keys::kLeft, "Left"},
      {keys::kRight, "Right"}, {keys::kEnd, "End"},     {keys::kDown, "Down"},
      {keys::kDelete, "Del"},  {keys::kTab, "Tab"},     {keys::kEnter, "Enter"},
      {keys::kEscape, "Esc"}};
  for (const auto& [named, name] : kNames) {
    if (named == key) return name;
  }
  const int code = key.code;
  if (key.extended) return "ext" + std::to_string(code);
  if (code > 32 && code < 127) return std::string(1, static_cast<char>(code));
  return "#" + std::to_string(code);
}

// A random text of up to `longest` characters drawn from `alphabet`.
Text RandomText(std::mt19937& random, std::string_view alphabet, int longest) {
  Text text(std::uniform_int_distribution<int>(0, longest)(random), ' ');
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  for (char& c : text) c = alphabet[pick(random)];
  return text;
}

// Texts in the menu's own alphabet: printable ASCII and some CP437 letters and boxes.
const std::string kTextAlphabet =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz"
    "{|}~\x81\x82\x9b\xb0\xba\xcd\xe1";
// Commands hold what a DOS command line and a batch file name can: sub-menu names in them
// become file names.
const std::string kCommandAlphabet = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\\";

// The bytes of a random menu file: comment lines, a count line in one of its forms, records.
std::string RandomMenuFile(std::mt19937& random) {
  const int count = std::uniform_int_distribution<int>(1, 40)(random);
  std::vector<Text> lines;
  for (int comment = std::uniform_int_distribution<int>(0, 2)(random); comment > 0; --comment) {
    lines.push_back("*" + RandomText(random, kTextAlphabet, 30));
  }
  const bool blankInFront = std::bernoulli_distribution(0.5)(random);
  lines.push_back((blankInFront ? " " : "") + std::to_string(count));
  std::bernoulli_distribution isSubmenu(0.2);
  std::bernoulli_distribution hasDrive(0.1);
  std::bernoulli_distribution isAlert(0.2);
  for (int item = 1; item <= count; ++item) {
    lines.push_back(RandomText(random, kTextAlphabet, 50));
    Text command = RandomText(random, kCommandAlphabet, 35);
    if (hasDrive(random)) command = "A:\\" + command;
    if (isSubmenu(random)) {
      command = RandomText(random, "ABCDEFGHIJ", 5) + store::SubmenuMarker;
    }
    lines.push_back(command);
    for (int line = 1; line <= store::HelpLinesPerItem; ++line) {
      lines.push_back((isAlert(random) ? "!!" : "") + RandomText(random, kTextAlphabet, 80));
    }
  }
  return platform::CrLfLines(lines);
}

// Keys as a user at the menu may press them, weighted towards those that lead somewhere: the
// arrows, F2 and its command letters, typing in the forms.
Key RandomKey(std::mt19937& random) {
  static const std::vector<std::pair<int, std::vector<Key>>> kKeyGroups = {
      {20, {keys::kUp, keys::kDown}},
      {6, {keys::kF2}},
      {8,
       {OrdinaryKey('A'), OrdinaryKey('B'), OrdinaryKey('C'), OrdinaryKey('D'), OrdinaryKey('a'),
        OrdinaryKey('b'), OrdinaryKey('c'), OrdinaryKey('d'), OrdinaryKey('M'), OrdinaryKey('m')}},
      {8, {keys::kTab}},
      {2, {keys::kEscape}},
      {1, {keys::kEnter}},
      {6, {keys::kLeft, keys::kRight, keys::kHome, keys::kEnd}},
      {2, {keys::kF1, keys::kPageUp, keys::kDelete, keys::kF12, keys::kBackspace}},
  };
  constexpr int kTypedWeight = 20;  // any one-byte key, 20 to 126 most of the time
  int total = kTypedWeight;
  for (const auto& [weight, group] : kKeyGroups) total += weight;
  int draw = std::uniform_int_distribution<int>(1, total)(random);
  for (const auto& [weight, group] : kKeyGroups) {
    if (draw <= weight) {
      return group[std::uniform_int_distribution<size_t>(0, group.size() - 1)(random)];
    }
    draw -= weight;
  }
  const int code = std::bernoulli_distribution(0.9)(random)
                       ? std::uniform_int_distribution<int>(20, 126)(random)
                       : std::uniform_int_distribution<int>(0, 255)(random);
  return OrdinaryKey(code);
}

// The items of a model as a menu file holds them after a save.
struct StoredItems {
  std::vector<Text> titles;
  std::vector<Text> commands;
  std::vector<store::HelpLines> helpLines;
  friend bool operator==(const StoredItems&, const StoredItems&) = default;
};

StoredItems StoredItemsOf(const Menu& model) {
  StoredItems items;
  for (int item = 1; item <= model.itemCount(); ++item) {
    items.titles.push_back(store::WritableLine(model.title(item)));
    items.commands.push_back(store::WritableLine(model.command(item)));
    store::HelpLines help;
    for (int line = 1; line <= store::HelpLinesPerItem; ++line) {
      help[static_cast<size_t>(line - 1)] = store::WritableLine(model.helpLine(item, line));
    }
    items.helpLines.push_back(help);
  }
  return items;
}

std::optional<std::string> ModelFault(const Menu& model, browse::BrowseState highlight) {
  if (model.itemCount() < 1) return "itemCount " + std::to_string(model.itemCount());
  if (highlight.cursorRow < 1 || highlight.cursorRow > screen::ListRows) {
    return "cursorRow " + std::to_string(highlight.cursorRow);
  }
  if (highlight.scrollOffset < 0) return "scrollOffset " + std::to_string(highlight.scrollOffset);
  if (highlight.currentItem() > model.itemCount()) {
    return "currentItem " + std::to_string(highlight.currentItem()) + " of " +
           std::to_string(model.itemCount());
  }
  // Spare title slots: all a blank as loaded; all empty after an insertion; after a deletion
  // a blank in the first and the others empty.
  const auto spareTitle = [&model](int slot) { return screen::TitleOf(model, slot); };
  const int firstSpare = model.itemCount() + 1;
  const int titleSlots = screen::TitleSlots(model);
  bool asLoaded = true;
  bool asRebuilt =
      firstSpare > titleSlots || spareTitle(firstSpare) == "" || spareTitle(firstSpare) == " ";
  for (int slot = firstSpare; slot <= titleSlots; ++slot) {
    asLoaded = asLoaded && spareTitle(slot) == " ";
    if (slot > firstSpare) asRebuilt = asRebuilt && spareTitle(slot).empty();
  }
  if (!asLoaded && !asRebuilt) return "spare title slots neither as loaded nor as rebuilt";
  return std::nullopt;
}

// Column 80 and row 25 are never written: all their cells are the blanks that the last clear
// of the screen left there, in its colours.
std::optional<std::string> ScreenFault(const platform::TextScreen& screen) {
  const platform::Cell corner = screen.cell(platform::kScreenRows, platform::kScreenColumns);
  if (corner.code != ' ') return "row 25, column 80 written";
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    if (!(screen.cell(row, platform::kScreenColumns) == corner)) {
      return "column 80 written on row " + std::to_string(row);
    }
  }
  for (int column = 1; column <= platform::kScreenColumns; ++column) {
    if (!(screen.cell(platform::kScreenRows, column) == corner)) {
      return "row 25 written at column " + std::to_string(column);
    }
  }
  return std::nullopt;
}

// The seed of every new sub-menu, as the store writes it.
std::string SeedBytes() {
  const testing::MemoryFiles files;
  store::SeedSubmenuFile(files, "S");
  return std::string(files.Read(store::SubmenuFileName("S")).view());
}

// The scripted platform that draws its keys at random and checks the run and its folder, in
// memory, before each.
class KeyStorm : public testing::ScriptedPlatform {
 public:
  struct Finished {};
  struct Fault {
    std::string what;
  };

  KeyStorm(unsigned seed, int keyCount)
      : random_(seed), keyCount_(keyCount), seedBytes_(SeedBytes()) {
    files_.Replace(kMenuFile, RandomMenuFile(random_));
    lastMenuBytes_ = Contents(kMenuFile);
  }

  const platform::Files& files() const { return files_; }

  // The run's model, checked at every key.
  void Watch(const Menu& model, const browse::BrowseState& highlight) {
    model_ = &model;
    highlight_ = &highlight;
  }
  const std::vector<Key>& keys() const { return keys_; }

  Key WaitKey() override {
    if (auto fault = RunFault()) throw Fault{std::move(*fault)};
    if (static_cast<int>(keys_.size()) == keyCount_) throw Finished{};
    keys_.push_back(RandomKey(random_));
    return keys_.back();
  }
  // Browsing asks for keys and mouse events alike: the storm gives keys.
  platform::Input WaitInput() override { return WaitKey(); }

 private:
  std::string Contents(const Text& name) const { return std::string(files_.Read(name).view()); }

  std::optional<std::string> RunFault() {
    if (auto fault = ModelFault(*model_, *highlight_)) return fault;
    if (auto fault = ScreenFault(screen())) return fault;
    return FilesFault();
  }

  // A menu file that changed since the last key loads back to the model's items; every other
  // menu file is a sub-menu's seed.
  std::optional<std::string> FilesFault() {
    const std::string bytes = Contents(kMenuFile);
    if (bytes != lastMenuBytes_) {
      lastMenuBytes_ = bytes;
      Menu loaded;
      loaded.menuName = kMenuName;
      store::LoadMenu(files(), loaded);
      if (!(StoredItemsOf(loaded) == StoredItemsOf(*model_))) {
        return "the saved menu file does not load back to the menu's items";
      }
    }
    for (const Text& name : files_.Names()) {
      if (name == kMenuFile || !name.ends_with(".mnu") || checked_.count(name) > 0) continue;
      if (Contents(name) != seedBytes_) return "the sub-menu file " + name + " is not the seed";
      checked_.insert(name);
    }
    return std::nullopt;
  }

  testing::MemoryFiles files_;
  std::mt19937 random_;
  int keyCount_;
  std::string seedBytes_;
  std::string lastMenuBytes_;
  std::set<std::string> checked_;
  const Menu* model_ = nullptr;
  const browse::BrowseState* highlight_ = nullptr;
  std::vector<Key> keys_;
};

std::string KeyList(const std::vector<Key>& keys) {
  std::ostringstream list;
  for (const Key& key : keys) list << KeyName(key) << ' ';
  return list.str();
}

// Runs the menu over the storm's keys, starting it again after each end, as the launcher loop
// does; the failure, if any.
std::optional<std::string> Storm(KeyStorm& storm) {
  for (;;) {
    Menu model;
    model.menuName = kMenuName;
    browse::BrowseState highlight;
    storm.Watch(model, highlight);
    try {
      auto file = store::OpenMenuFile(storm.files(), model.menuName);
      highlight = StartUp(storm, model, file);
      // An end (ESC or a launch) starts the menu again, as the launcher loop does.
      static_cast<void>(MainKeyLoop(storm, storm.files(), model, highlight));
    } catch (const KeyStorm::Finished&) {
      return std::nullopt;
    } catch (const KeyStorm::Fault& fault) {
      return fault.what;
    } catch (const platform::StopError& stop) {
      return "stopped: " + stop.report + " (" + stop.file + ")";
    } catch (const std::exception& failure) {
      return std::string("exception: ") + failure.what();
    }
  }
}

TEST(RandomKeys, EveryKeyLeavesTheModelTheScreenAndTheFilesSound) {
  const int keysPerSeed = FromEnvironment("VELTRO_RANDOM_KEYS", kDefaultKeysPerSeed);
  const int seeds = FromEnvironment("VELTRO_RANDOM_SEEDS", kDefaultSeeds);
  const int firstSeed = FromEnvironment("VELTRO_RANDOM_FIRST_SEED", 1);
  for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
    KeyStorm storm(static_cast<unsigned>(seed), keysPerSeed);
    if (const auto failure = Storm(storm)) {
      ADD_FAILURE() << "seed " << seed << ", after key " << storm.keys().size() << ": " << *failure
                    << "\nkeys: " << KeyList(storm.keys());
    }
  }
}

}  // namespace
}  // namespace veltro::shell
