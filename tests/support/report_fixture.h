#pragma once
// Shared by the loader, show and print tests: a scratch task directory with a fresh
// viewer state, report files written byte for byte, and an output that records what it
// is given (report_sample.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/report_sample.h"
#include "tests/support/temp_dir.h"
#include "viewer/settings/task_names.h"
#include "viewer/settings/viewer_state.h"

namespace vor::report_test {

class RecordingOutput : public LineRecordingOutput {
 protected:
  void CheckBatch(std::string_view text) override {
    EXPECT_TRUE(text.ends_with('\n')) << "a batch must end with a whole line";
  }
};

// A fresh directory and a fresh viewer state per test.
class ReportDirectory : public testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  void WriteFile(const std::string& name, std::string_view bytes) const {
    std::ofstream file(dir_ / name, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good());
  }

  // Writes zadanie.rpt and makes zadanie.vor the current task.
  void UseReport(std::string_view bytes) {
    WriteFile("zadanie.rpt", bytes);
    vor::viewer::SetTaskFile(state_, PathOf("zadanie.vor"));
  }

  vor::viewer::testing::TempDir scratch_;
  std::filesystem::path dir_{scratch_.Dir()};
  vor::viewer::ViewerState state_;
};

}  // namespace vor::report_test
