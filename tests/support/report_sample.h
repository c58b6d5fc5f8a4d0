#pragma once
// What report tests and the loader's fuzz target share: the solver's header that
// every report starts with, fixed loading times, and an output that records the lines
// it is given. No test framework: a fuzz target uses it too.
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/report/report_output.h"

namespace vor::report_test {

inline const QDateTime kFirstLoad(QDate(2024, 3, 5), QTime(9, 5, 7));
inline const QDateTime kSecondLoad(QDate(2024, 3, 6), QTime(17, 45, 0));

inline QDateTime FirstLoad() { return kFirstLoad; }
inline QDateTime SecondLoad() { return kSecondLoad; }

// The 14 header lines every report starts with.
inline std::string Header() {
  std::string header;
  for (int i = 1; i <= 14; ++i) header += "naglowek " + std::to_string(i) + "\r\n";
  return header;
}

// Keeps every line, in order; a Clear empties it and is counted. Each batch is
// first handed to CheckBatch, where the test or the fuzz target checks that it
// ends with a whole line in its own way.
class LineRecordingOutput : public vor::viewer::ReportOutput {
 public:
  int clears = 0;
  std::vector<std::string> lines;

  void Clear() override {
    ++clears;
    lines.clear();
  }

  void AppendLines(std::string_view text) override {
    CheckBatch(text);
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      lines.emplace_back(text.substr(0, end));
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
  }

  // The lines after the three of the banner.
  std::vector<std::string> Body() const {
    return lines.size() < 3 ? std::vector<std::string>{} : std::vector<std::string>(lines.begin() + 3, lines.end());
  }

 protected:
  virtual void CheckBatch(std::string_view text) = 0;
};

}  // namespace vor::report_test
