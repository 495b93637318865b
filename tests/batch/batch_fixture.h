#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "batch/batch_runner.h"
#include "support/host_folder.h"

namespace veltro::batch {

// Drive C: on a temporary folder, the console an output string, "pause" counting its keys, and
// a fake veltro outside the drive that notes each of its command lines in VELTRO.LOG.
class BatchTest : public ::testing::Test {
 protected:
  BatchTest() {
    session_.drives.Map('C', drive_.path());
    session_.veltroBinary = elsewhere_.path() / "veltro";
    WriteExecutable(session_.veltroBinary, "#!/bin/sh\necho \"$@\" >> VELTRO.LOG\n");
  }

  std::filesystem::path C(const std::string& name) const { return drive_.path() / name; }

  void Write(const std::filesystem::path& path, const std::string& bytes) const {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void WriteExecutable(const std::filesystem::path& path, const std::string& script) const {
    Write(path, script);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  std::string Read(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Runs the batch `bytes` as T.BAT on drive C: and returns what it wrote to the console.
  std::string Run(const std::string& bytes) {
    Write(C("T.BAT"), bytes);
    return RunFile(C("T.BAT"));
  }
  // Runs the batch `bytes` as a launch batch that veltro wrote in the loop's private folder.
  std::string RunLaunchBatch(const std::string& bytes) {
    session_.batchFolder.root = elsewhere_.path() / "private";
    const auto file = session_.batchFolder.root / "C" / "MAIN.BAT";
    Write(file, bytes);
    return RunFile(file);
  }
  std::string RunFile(const std::filesystem::path& file) {
    RunBatch(session_, file, {file.filename().string()});
    return out_.str();
  }

  testing::TemporaryFolder drive_;
  testing::TemporaryFolder elsewhere_;
  std::ostringstream out_;
  int keysWaitedFor_ = 0;
  // Whether the keys waited for are Ctrl+C.
  bool controlC_ = false;
  BatchSession session_{{},
                        out_,
                        [this] {
                          ++keysWaitedFor_;
                          return controlC_;
                        },
                        {}};
};

}  // namespace veltro::batch
