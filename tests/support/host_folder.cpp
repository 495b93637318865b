/*
 * Gives tests a real directory on the host's disk and byte-for-byte access to the files in it.
 * TemporaryFolder makes the directory and removes it, while HostFolder joins each name, converted
 * by HostName, to its path. Utf8Name converts the other way.
 */
#include "support/host_folder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace veltro::testing {

std::filesystem::path HostName(const std::string& utf8) {
  // The char8_t string marks the bytes as UTF-8; from a plain std::string, Windows would decode
  // them by its code page.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Name(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

// A folder of a random name that did not exist before, made with the standard library alone so
// that the tests run on every host.
TemporaryFolder::TemporaryFolder() {
  constexpr int kAttempts = 100;
  std::random_device random;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const auto candidate = std::filesystem::temp_directory_path() /
                           ("veltro-test-" + std::to_string(random()) + std::to_string(random()));
    // False means the name is already taken, so the loop draws another; other failures throw from
    // here.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(path_, ignored);
}

void HostFolder::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path() / HostName(name), std::ios::binary);
  out << bytes;
}

std::string HostFolder::ReadFile(const std::string& name) const {
  std::ifstream in(path() / HostName(name), std::ios::binary);
  if (!in) throw std::runtime_error("no file " + name + " in the test folder");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool HostFolder::HasFile(const std::string& name) const {
  return std::filesystem::exists(path() / HostName(name));
}

}  // namespace veltro::testing
