#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#define VELTRO_HAS_POSIX_PROCESSES 1
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/stop.h"
#include "store/item_edit.h"
#include "store/menu_file.h"
#include "support/host_folder.h"
#include "support/menu_file_bytes.h"
#include "support/menu_items.h"
#include "support/menu_text_printer.h"

namespace veltro::store {
namespace {

using namespace std::string_literals;

using Item = ItemTexts;

Menu ModelOf(const Text& menuName, const std::vector<Item>& items) {
  Menu model;
  model.menuName = menuName;
  for (const Item& item : items) model.AppendItem(item);
  return model;
}

const std::vector<Item> kTwoItems = {
    {"First", "CMD1", {"1a", "1b", "1c", "1d"}},
    {"Second", "CMD2", {"2a", "2b", "2c", "2d"}},
};

// The first four bytes are the count line, so substr(4) starts at "First"; cutting two bytes from
// the end takes off the last CR LF. Cases below rely on both offsets.
const std::string kTwoItemBytes =
    " 2\r\nFirst\r\nCMD1\r\n1a\r\n1b\r\n1c\r\n1d\r\nSecond\r\nCMD2\r\n2a\r\n2b\r\n2c\r\n2d\r\n";

class SaveMenuTest : public ::testing::Test {
 protected:
  Menu LoadMain() {
    Menu model;
    model.menuName = "MAIN";
    LoadMenu(folder_.files(), model);
    return model;
  }

  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      names.push_back(testing::Utf8Name(entry.path().filename()));
    }
    // directory_iterator gives no fixed order, so the names are sorted to compare as lists. Names
    // with a leading dot are listed too, which is how a leftover temporary file shows.
    std::sort(names.begin(), names.end());
    return names;
  }

  platform::StopError SaveStop(const Menu& model) {
    try {
      SaveMenu(folder_.files(), model, model.menuName);
    } catch (const platform::StopError& stop) {
      return stop;
    }
    ADD_FAILURE() << "saving " << model.menuName << " did not stop";
    return platform::StopError(platform::Failure::kInternalError, "");
  }

  testing::HostFolder folder_;
};

TEST_F(SaveMenuTest, WritesTheCountWithABlankThenSixCrLfLinesPerItemAndNothingElse) {
  Menu model = ModelOf("MAIN", kTwoItems);
  model.setSpareTitles(SpareTitles::kEmpty);
  SaveMenu(folder_.files(), model, model.menuName);
  EXPECT_EQ(folder_.ReadFile("MAIN.mnu"), kTwoItemBytes);
  EXPECT_EQ(MenuFileBytes(model), kTwoItemBytes);
}

TEST_F(SaveMenuTest, ReplacesTheFileFoundIgnoringCase) {
  folder_.WriteFile("main.mnu", "* old\r\n1\r\nOld\r\nC\r\n\r\n\r\n\r\n\r\n");
  SaveMenu(folder_.files(), ModelOf("MAIN", kTwoItems), "MAIN");
  EXPECT_EQ(folder_.ReadFile("main.mnu"), kTwoItemBytes);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"main.mnu"}));
}

TEST_F(SaveMenuTest, TextsComeBackUnchangedFromSaveAndLoad) {
  const std::vector<Item> items = {
      {"*starts with a star", "  C:\\DIR\\A.EXE /x", {"   leading", "a, b, c", "\"q\" 'q'", ""}},
      {"   Leading blanks",
       "SUB\xE0",
       {"trailing   ", "\x14\x19\x1b\x1f controls", "\xFF\xB0", "!!"}},
      {"", "", {"", "", "", ""}},
      {"a\nb LF inside", "c\n\rd", {"e", "f", "g", "h"}},
  };
  SaveMenu(folder_.files(), ModelOf("MAIN", items), "MAIN");
  const Menu loaded = LoadMain();
  const Menu expected = ModelOf("MAIN", items);
  EXPECT_EQ(loaded.itemCount(), expected.itemCount());
  EXPECT_EQ(testing::TitleSlotsOf(loaded), testing::TitleSlotsOf(expected));
  EXPECT_EQ(testing::ItemsOf(loaded), testing::ItemsOf(expected));
}

TEST_F(SaveMenuTest, TextsLongerThanTheWritersChunksAreWrittenWhole) {
  const Text longTitle(200000, 't');
  const Text longHelp(70000, 'h');
  const Menu model =
      ModelOf("MAIN", {{longTitle, "CMD1", {"1a", longHelp, "1c", "1d"}}, kTwoItems[1]});
  SaveMenu(folder_.files(), model, "MAIN");
  EXPECT_EQ(folder_.ReadFile("MAIN.mnu"), MenuFileBytes(model));
  const Menu loaded = LoadMain();
  EXPECT_EQ(testing::TitleSlotsOf(loaded), testing::TitleSlotsOf(model));
  EXPECT_EQ(testing::ItemsOf(loaded), testing::ItemsOf(model));
}

TEST_F(SaveMenuTest, LoadThenSaveDropsCommentsTrailingRecordsAndNulBytes) {
  folder_.WriteFile("MAIN.mnu",
                    "* comment\r\n*another\r\n1\r\nTi\0tle\r\nCMD\r\na\r\nb\r\nc\r\nd\r\n"
                    "Extra\r\nX\r\n1\r\n2\r\n3\r\n4\r\n"s);
  SaveMenu(folder_.files(), LoadMain(), "MAIN");
  EXPECT_EQ(folder_.ReadFile("MAIN.mnu"), " 1\r\nTitle\r\nCMD\r\na\r\nb\r\nc\r\nd\r\n");
}

TEST_F(SaveMenuTest, LoadThenSaveEndsALastLineWithoutLineEnd) {
  folder_.WriteFile("MAIN.mnu", "2\r\n" + kTwoItemBytes.substr(4, kTwoItemBytes.size() - 6));
  SaveMenu(folder_.files(), LoadMain(), "MAIN");
  EXPECT_EQ(folder_.ReadFile("MAIN.mnu"), kTwoItemBytes);
}

// A loaded menu, changed or not, written again: the texts that are still views of the file's
// bytes are handed on as runs of those bytes, the others line by line, and the bytes are the
// same either way.
struct RewriteCase {
  const char* name;
  std::string file;
  void (*change)(Menu&);
  std::string written;
};

const RewriteCase kRewriteCases[] = {
    {"unchanged", kTwoItemBytes, [](Menu&) {}, kTwoItemBytes},
    {"count without a blank, behind comments", "* c\r\n2\r\n" + kTwoItemBytes.substr(4),
     [](Menu&) {}, kTwoItemBytes},
    {"first item deleted", kTwoItemBytes, [](Menu& model) { DeleteItem(model, 1); },
     " 1\r\nSecond\r\nCMD2\r\n2a\r\n2b\r\n2c\r\n2d\r\n"},
    {"last item deleted", kTwoItemBytes, [](Menu& model) { DeleteItem(model, 2); },
     " 1\r\nFirst\r\nCMD1\r\n1a\r\n1b\r\n1c\r\n1d\r\n"},
    {"item inserted between", kTwoItemBytes, [](Menu& model) { InsertItem(model, 1); },
     " 3\r\nFirst\r\nCMD1\r\n1a\r\n1b\r\n1c\r\n1d\r\n \r\n \r\n \r\n \r\n \r\n \r\n"
     "Second\r\nCMD2\r\n2a\r\n2b\r\n2c\r\n2d\r\n"},
    {"texts changed among views", kTwoItemBytes,
     [](Menu& model) {
       model.editCommand(1) = "NEW";
       model.editHelpLine(2, 4) = "a\rb";
     },
     " 2\r\nFirst\r\nNEW\r\n1a\r\n1b\r\n1c\r\n1d\r\nSecond\r\nCMD2\r\n2a\r\n2b\r\n2c\r\nab\r\n"},
    {"texts of other items, one twice", kTwoItemBytes,
     [](Menu& model) {
       const Text first(model.command(1));
       model.editCommand(1) = model.command(2);
       model.editCommand(2) = first;
       model.editTitle(2) = model.title(1);
     },
     " 2\r\nFirst\r\nCMD2\r\n1a\r\n1b\r\n1c\r\n1d\r\nFirst\r\nCMD1\r\n2a\r\n2b\r\n2c\r\n2d\r\n"},
    {"empty lines", " 1\r\nT\r\n\r\n\r\n\r\n\r\n\r\n", [](Menu&) {},
     " 1\r\nT\r\n\r\n\r\n\r\n\r\n\r\n"},
    {"lines ended by CR alone", " 1\rT\rC\r1\r2\r3\r4\r", [](Menu&) {},
     " 1\r\nT\r\nC\r\n1\r\n2\r\n3\r\n4\r\n"},
    {"records after the last item", " 1" + kTwoItemBytes.substr(2), [](Menu&) {},
     " 1\r\nFirst\r\nCMD1\r\n1a\r\n1b\r\n1c\r\n1d\r\n"},
    {"last line without line end", kTwoItemBytes.substr(0, kTwoItemBytes.size() - 2), [](Menu&) {},
     kTwoItemBytes},
    {"item inserted behind a last line without line end",
     kTwoItemBytes.substr(0, kTwoItemBytes.size() - 2), [](Menu& model) { InsertItem(model, 2); },
     " 3" + kTwoItemBytes.substr(2) + " \r\n \r\n \r\n \r\n \r\n \r\n"},
    {"bare LF", " 1\r\nT\nx\r\nC\r\n1\r\n2\r\n3\r\n4\n", [](Menu&) {},
     " 1\r\nT\nx\r\nC\r\n1\r\n2\r\n3\r\n4\r\n"},
    {"bare LF, first item deleted",
     " 2\r\nT\nx\r\nC\r\n1\r\n2\r\n3\r\n4\r\n" + kTwoItemBytes.substr(kTwoItemBytes.find("Second")),
     [](Menu& model) { DeleteItem(model, 1); }, " 1\r\nSecond\r\nCMD2\r\n2a\r\n2b\r\n2c\r\n2d\r\n"},
};

TEST_F(SaveMenuTest, ALoadedMenuIsWrittenAsItsTextsRead) {
  for (const RewriteCase& rewrite : kRewriteCases) {
    SCOPED_TRACE(rewrite.name);
    // Built directly, without OpenMenuFile, so the input is not taken from disk. The SaveMenu
    // below writes MAIN.mnu, and later rounds replace it.
    OpenedMenuFile file{"MAIN.mnu", platform::ByteBuffer(rewrite.file)};
    Menu model;
    model.menuName = "MAIN";
    ReadMenuFile(file, model);
    rewrite.change(model);
    EXPECT_EQ(MenuFileBytes(model), rewrite.written);
    SaveMenu(folder_.files(), model, model.menuName);
    EXPECT_EQ(folder_.ReadFile("MAIN.mnu"), rewrite.written);
  }
}

// What makes a large save fast: the texts of a loaded menu go to the sink in a few pieces, and
// those are the file's own bytes, not copies.
TEST_F(SaveMenuTest, ALoadedMenuWithItsFirstItemDeletedGoesOutAsPiecesOfTheFilesBytes) {
  constexpr int kItems = 20000;
  std::string file = " " + std::to_string(kItems) + "\r\n";
  for (int item = 1; item <= kItems; ++item) {
    file += "Item " + std::to_string(item) + "\r\nC\r\n1\r\n2\r\n3\r\n4\r\n";
  }
  OpenedMenuFile opened{"MAIN.mnu", platform::ByteBuffer(file)};
  Menu model;
  ReadMenuFile(opened, model);
  DeleteItem(model, 1);
  // Each piece as it was handed on (a chunk's bytes are valid only during the call), and where.
  std::vector<std::pair<std::string, const char*>> pieces;
  WriteMenuFile(model,
                [&pieces](std::string_view piece) { pieces.emplace_back(piece, piece.data()); });

  const std::string_view loaded = *model.fileBytes();
  const std::string_view items = loaded.substr(loaded.find("Item 2\r\n"));
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces[0].first, " " + std::to_string(kItems - 1) + "\r\n");
  EXPECT_LT(pieces.size(), 100U);
  std::string written;
  for (size_t at = 1; at < pieces.size(); ++at) {
    const auto& [bytes, start] = pieces[at];
    SCOPED_TRACE("piece " + std::to_string(at));
    EXPECT_GE(start, items.data());
    EXPECT_LE(start + bytes.size(), items.data() + items.size());
    written += bytes;
  }
  EXPECT_EQ(written, items);
}

// Texts that no line can hold as they are (byte 26, a lone CR, a LF at the end) are written so
// that the file still loads with every item in its place.
TEST_F(SaveMenuTest, TextsNoLineCanHoldDoNotCutOrShiftTheFile) {
  std::vector<Item> items = kTwoItems;
  items[0].title = "Ctrl-Z\x1a here";
  items[0].command = "a\rb";
  items[0].helpLines[3] = "ends in LF\n";
  SaveMenu(folder_.files(), ModelOf("MAIN", items), "MAIN");
  const Menu loaded = LoadMain();
  EXPECT_EQ(loaded.itemCount(), 2);
  EXPECT_EQ(loaded.title(1), "Ctrl-Z here");
  EXPECT_EQ(loaded.command(1), "ab");
  EXPECT_EQ(loaded.helpLine(1, 4), "ends in LF");
  EXPECT_EQ(loaded.title(2), "Second");
  EXPECT_EQ(loaded.helpLine(2, 4), "2d");
}

TEST_F(SaveMenuTest, ASaveThatCannotReplaceADirectoryLeavesItAndNoTemporary) {
  std::filesystem::create_directory(folder_.path() / "MAIN.mnu");
  folder_.WriteFile("MAIN.mnu/inside", "kept");
  const platform::StopError stop = SaveStop(ModelOf("MAIN", kTwoItems));
  EXPECT_EQ(stop.report, "Path/File access error");
  EXPECT_EQ(stop.file, "MAIN.mnu");
  EXPECT_EQ(folder_.ReadFile("MAIN.mnu/inside"), "kept");
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"MAIN.mnu"}));
}

TEST_F(SaveMenuTest, ASaveIntoAMissingFolderFailsPathNotFound) {
  const platform::StopError stop = SaveStop(ModelOf("NOWHERE/MAIN", kTwoItems));
  EXPECT_EQ(stop.report, "Path not found");
  EXPECT_EQ(stop.file, "NOWHERE/MAIN.mnu");
}

#ifdef VELTRO_HAS_POSIX_PROCESSES
// Holds the process's file size limit low, so that writing more fails as a full disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // A write beyond the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that the save can report.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    // Just the soft limit is lowered, since a process without privileges could not raise a lowered
    // hard limit again.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(SaveMenuTest, ASaveThatFailsHalfWayLeavesTheOldFileWhole) {
  const std::string old = " 1\r\nOld\r\nC\r\n\r\n\r\n\r\n\r\n";
  folder_.WriteFile("MAIN.mnu", old);
  // Declared outside the block so that its fields are checked after the limit is lifted. The limit
  // holds for the whole process, so test output that goes to a file could run into it too.
  platform::StopError stop(platform::Failure::kInternalError, "");
  {
    // The new menu takes 63 bytes and the limit is 31, so the save can't write it whole.
    const FileSizeLimit limit(kTwoItemBytes.size() / 2);
    stop = SaveStop(ModelOf("MAIN", kTwoItems));
  }
  EXPECT_EQ(stop.report, "Disk full");
  EXPECT_EQ(stop.file, "MAIN.mnu");
  EXPECT_EQ(folder_.ReadFile("MAIN.mnu"), old);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"MAIN.mnu"}));
}

// A menu of `count` items whose titles end in `mark`.
Menu LargeMenu(int count, const Text& mark) {
  std::vector<Item> items;
  items.reserve(static_cast<size_t>(count));
  for (int item = 1; item <= count; ++item) {
    items.push_back({std::to_string(item) + mark, "C", {"", "", "", ""}});
  }
  return ModelOf("MAIN", items);
}

// SIGTERM while a large menu is being saved takes effect only once the save is over: the menu
// file is the old one or the new one, whole, and no temporary file is left. A child process
// saves two menus in turn until the signal comes; it is sent while a temporary file of the
// child's is there.
TEST_F(SaveMenuTest, SigtermDuringASaveLeavesAWholeFileAndNoTemporary) {
  // The marks are equally long, so both files have the same size and differ in their titles; a
  // file mixed from the two equals neither.
  const Menu first = LargeMenu(200000, "a");
  const Menu second = LargeMenu(200000, "b");
  const std::string firstBytes = MenuFileBytes(first);
  const std::string secondBytes = MenuFileBytes(second);
  folder_.WriteFile("MAIN.mnu", firstBytes);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGTERM, SIG_DFL);
    try {
      for (;;) {
        SaveMenu(folder_.files(), second, "MAIN");
        SaveMenu(folder_.files(), first, "MAIN");
      }
    } catch (...) {
      // _exit skips destructors and the rest of the test run, which the child would otherwise go
      // through with its own copy of the fixture.
      _exit(1);
    }
  }
  // A temporary file is expected to carry the number of the process that saves. If that naming
  // changes, the loop below sees no save and runs into the deadline.
  const std::string temporaryPrefix = ".veltro-" + std::to_string(child) + "-";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool caughtSaving = false;
  while (!caughtSaving && std::chrono::steady_clock::now() < deadline) {
    for (const std::string& name : FolderEntries()) {
      if (name.rfind(temporaryPrefix, 0) == 0) caughtSaving = true;
    }
  }
  // Sent after a timeout as well: the child loops without end, and waitpid below would otherwise
  // not return.
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(caughtSaving) << "no save of the child was seen under way";
  // WTERMSIG has a meaning just for a process ended by a signal; a child that left through
  // _exit(1) stops the test here.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"MAIN.mnu"});
  const std::string saved = folder_.ReadFile("MAIN.mnu");
  // Compared with == inside EXPECT_TRUE, since a failing EXPECT_EQ would print the strings, nearly
  // 3.9 million bytes for a whole menu.
  EXPECT_TRUE(saved == firstBytes || saved == secondBytes)
      << "a menu file of " << saved.size() << " bytes is neither menu";
}
#endif

// The count line has no blank in front, unlike the one SaveMenu writes; LoadMenu takes both.
const std::string kSeedBytes =
    "1\r\nSample item name\r\nC:\\SAMPLE.EXE\r\n"
    "Sample help area - line 1 - change this to be something you want.\r\n"
    "                   line 2\r\n                   line 3\r\n                   line 4\r\n";
// "SUB" followed by two characters 224 and ".mnu", as the host names it.
const char kSubmenuHostName[] = "SUB\u03B1\u03B1.mnu";

TEST_F(SaveMenuTest, SeedWritesTheSevenSampleLinesUnderTheNameWithTwoMarkers) {
  SeedSubmenuFile(folder_.files(), "SUB\xE0");
  EXPECT_EQ(SubmenuFileName("SUB\xE0"), "SUB\xE0\xE0.mnu");
  EXPECT_EQ(folder_.ReadFile(kSubmenuHostName), kSeedBytes);

  Menu model;
  model.menuName = "SUB\xE0\xE0";
  LoadMenu(folder_.files(), model);
  EXPECT_EQ(model.itemCount(), 1);
  EXPECT_EQ(model.title(1), "Sample item name");
  EXPECT_EQ(model.command(1), "C:\\SAMPLE.EXE");
  EXPECT_EQ(model.helpLine(1, 4), "                   line 4");
}

TEST_F(SaveMenuTest, SeedLeavesAnExistingSubmenuFileAlsoWhenOnlyItsCaseDiffers) {
  const std::string earlier = " 1\r\nMine\r\nX\r\n\r\n\r\n\r\n\r\n";
  folder_.WriteFile(kSubmenuHostName, earlier);
  SeedSubmenuFile(folder_.files(), "SUB\xE0");
  // Without a search that ignores case, a host that tells case apart would get a second file
  // beside the first, and the list of entries below would show it.
  SeedSubmenuFile(folder_.files(), "sub\xE0");
  EXPECT_EQ(folder_.ReadFile(kSubmenuHostName), earlier);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{kSubmenuHostName}));
}

TEST_F(SaveMenuTest, ALowerCaseSubmenuIsFoundWhenItsLoopStartsItUpperCased) {
  SeedSubmenuFile(folder_.files(), "games\xE0");
  EXPECT_TRUE(folder_.HasFile("games\u03B1\u03B1.mnu"));
  Menu model;
  model.menuName = "GAMES\xE0\xE0";
  LoadMenu(folder_.files(), model);
  EXPECT_EQ(model.title(1), "Sample item name");
}

}  // namespace
}  // namespace veltro::store
