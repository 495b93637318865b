#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/text.h"

namespace veltro::store {

// A text of a menu, held compactly: a view of bytes that outlive it (the loaded menu
// file, a literal) until it is changed, and from then on its own Text (copy on write). Sixteen
// bytes whatever it holds, so that a menu of a million items costs little beyond its file.
class MenuText {
 public:
  MenuText() = default;
  // A text of its own; implicit, so that a text stands wherever a menu text does.
  MenuText(const char* text) : MenuText(Text(text)) {}
  MenuText(Text text) : pointer_(new Text(std::move(text))), isOwned_(true) {}
  // A view of `bytes`, which must outlive every copy made of it.
  static MenuText View(std::string_view bytes) {
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) return MenuText(Text(bytes));
    MenuText text;
    text.pointer_ = const_cast<char*>(bytes.data());
    text.size_ = static_cast<uint32_t>(bytes.size());
    return text;
  }

  MenuText(const MenuText& other) : MenuText() { *this = other; }
  MenuText(MenuText&& other) noexcept : MenuText() { Swap(other); }
  MenuText& operator=(const MenuText& other) {
    if (this == &other) return *this;
    if (other.isOwned_) return *this = MenuText(Text(*other.ownText()));
    Release();
    pointer_ = other.pointer_;
    size_ = other.size_;
    return *this;
  }
  MenuText& operator=(MenuText&& other) noexcept {
    MenuText taken(std::move(other));
    Swap(taken);
    return *this;
  }
  ~MenuText() { Release(); }

  // Whether it holds its own copy, rather than a view.
  bool owned() const { return isOwned_; }
  std::string_view view() const {
    return isOwned_ ? std::string_view(*ownText())
                    : std::string_view(static_cast<const char*>(pointer_), size_);
  }
  // Implicit: a menu text reads as its bytes.
  operator std::string_view() const { return view(); }
  // The text to change: from now on its own copy of the bytes.
  Text& text() {
    if (!isOwned_) *this = MenuText(Text(view()));
    return *ownText();
  }

  friend bool operator==(const MenuText& a, const MenuText& b) { return a.view() == b.view(); }
  friend bool operator==(const MenuText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const MenuText& a, const char* b) { return a.view() == b; }

 private:
  Text* ownText() const { return static_cast<Text*>(pointer_); }
  void Swap(MenuText& other) noexcept {
    std::swap(pointer_, other.pointer_);
    std::swap(size_, other.size_);
    std::swap(isOwned_, other.isOwned_);
  }
  void Release() noexcept {
    if (isOwned_) delete ownText();
    pointer_ = nullptr;
    size_ = 0;
    isOwned_ = false;
  }

  void* pointer_ = nullptr;  // a view's bytes (only read), or the text's own copy
  uint32_t size_ = 0;        // a view's length
  bool isOwned_ = false;
};

}  // namespace veltro::store
