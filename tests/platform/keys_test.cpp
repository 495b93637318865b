#include "platform/keys.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/key_printer.h"

namespace veltro {
namespace {

// The keys the program acts on, with the form and the code the keyboard delivers them in.
struct NamedKey {
  const char* name;
  Key key;
  bool extended;
  int code;
};

constexpr NamedKey kNamedKeys[] = {
    {"Tab", keys::kTab, false, 9},     {"Enter", keys::kEnter, false, 13},
    {"Esc", keys::kEscape, false, 27}, {"F1", keys::kF1, true, 59},
    {"F2", keys::kF2, true, 60},       {"Home", keys::kHome, true, 71},
    {"Up", keys::kUp, true, 72},       {"Left", keys::kLeft, true, 75},
    {"Right", keys::kRight, true, 77}, {"End", keys::kEnd, true, 79},
    {"Down", keys::kDown, true, 80},
};

TEST(Keys, NamedKeysHaveTheirFormAndCode) {
  for (const auto& named : kNamedKeys) {
    EXPECT_EQ(named.key.extended, named.extended) << named.name;
    EXPECT_EQ(named.key.code, named.code) << named.name;
    const Key made = named.extended ? ExtendedKey(named.code) : OrdinaryKey(named.code);
    EXPECT_EQ(made, named.key) << named.name;
  }
}

// An extended key with ENTER's code is no ENTER, and an ordinary key with Up's code no Up.
TEST(Keys, TheOtherFormWithTheSameCodeIsAnotherKey) {
  for (const auto& named : kNamedKeys) {
    const Key otherForm = named.extended ? OrdinaryKey(named.code) : ExtendedKey(named.code);
    EXPECT_NE(otherForm, named.key) << named.name;
    EXPECT_EQ(otherForm.code, named.key.code) << named.name;
  }
}

TEST(Keys, OnlyAnOrdinaryKeyTypesACharacter) {
  struct CharacterCase {
    Key key;
    std::optional<char> character;
  };
  const CharacterCase cases[] = {
      {OrdinaryKey('M'), 'M'},         {OrdinaryKey(' '), ' '},   {OrdinaryKey(0xE0), '\xE0'},
      {OrdinaryKey(255), '\xFF'},      {keys::kEscape, '\x1B'},   {ExtendedKey('M'), std::nullopt},
      {ExtendedKey(27), std::nullopt}, {keys::kUp, std::nullopt},
  };
  for (const auto& [key, character] : cases) {
    EXPECT_EQ(key.character(), character) << ::testing::PrintToString(key);
  }
}

}  // namespace
}  // namespace veltro
