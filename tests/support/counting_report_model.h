#pragma once
// A report model that is not the view's: lines held here, every read of them
// noted (the lines read whole, the byte ranges read), and rows measured "where it
// was read" when a test gives it metrics. For the engine's and the view's tests of
// what is read, and when.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "viewer/report/report_model.h"
#include "viewer/report/report_text.h"
#include "viewer/report/text_rows.h"

namespace vor::report_test {

class CountingReportModel final : public vor::viewer::ReportModel {
 public:
  struct Range {
    std::size_t from;
    std::size_t to;
  };

  CountingReportModel() = default;
  explicit CountingReportModel(std::string_view lines) { text_.AppendLines(lines); }

  // Lines at the end, measured too when the model measures its rows; the listener is told.
  void Append(std::string_view lines) {
    const std::size_t first = text_.LineCount();
    text_.AppendLines(lines);
    if (measured_) {
      for (std::size_t line = first; line < text_.LineCount(); ++line) measured_->AppendLine(text_.LineView(line));
    }
    NotifyAppended(first);
  }
  void Clear() {
    text_.Clear();
    if (measured_) measured_->Reset(measured_->Metrics());
    NotifyCleared();
  }
  // From now on the model measures its rows itself, with `metrics`; every line now.
  void MeasureRows(vor::viewer::RowMetrics metrics) {
    measured_.emplace();
    measured_->Reset(std::move(metrics));
    for (std::size_t line = 0; line < text_.LineCount(); ++line) measured_->AppendLine(text_.LineView(line));
  }

  std::size_t LineCount() const override { return text_.LineCount(); }
  std::size_t Size() const override { return text_.Size(); }
  std::size_t LineStart(std::size_t line) const override { return text_.LineStart(line); }
  std::size_t LineAt(std::size_t offset) const override { return text_.LineAt(offset); }
  std::string Line(std::size_t line) const override {
    linesRead.push_back(line);
    return text_.Line(line);
  }
  std::string Text(std::size_t from, std::size_t to) const override {
    rangesRead.push_back({from, to});
    return text_.Text(from, to);
  }
  const vor::viewer::RowIndex* MeasuredRows() const override { return measured_ ? &*measured_ : nullptr; }

  void ForgetReads() const {
    linesRead.clear();
    rangesRead.clear();
  }
  // Every line that a read touched, whole or in part.
  std::vector<std::size_t> LinesTouched() const {
    std::vector<std::size_t> lines = linesRead;
    for (const Range& range : rangesRead) {
      if (range.to <= range.from) continue;
      for (std::size_t line = text_.LineAt(range.from); line <= text_.LineAt(range.to - 1); ++line) {
        lines.push_back(line);
      }
    }
    return lines;
  }
  std::size_t BytesRead() const {
    std::size_t bytes = 0;
    for (const std::size_t line : linesRead) bytes += text_.LineView(line).size();
    for (const Range& range : rangesRead) bytes += range.to > range.from ? range.to - range.from : 0;
    return bytes;
  }

  mutable std::vector<std::size_t> linesRead;
  mutable std::vector<Range> rangesRead;

 private:
  vor::viewer::ReportText text_;
  std::optional<vor::viewer::RowIndex> measured_;
};

}  // namespace vor::report_test
