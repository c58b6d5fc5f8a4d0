#pragma once
// What the indexed report's tests and its fuzz target share: a report loaded into an
// IndexedReport through a scan, a continuation of it, and the first difference between
// such a model and the report loaded into memory by the loader. No test framework: a
// fuzz target uses it too.
#include <fcntl.h>

#include <stop_token>
#include <string>
#include <vector>

#include "viewer/report/file_descriptor.h"
#include "viewer/report/indexed_report.h"
#include "viewer/report/report_scan.h"
#include "viewer/report/report_text.h"
#include "viewer/report/text_rows.h"

namespace vor::report_test {

inline viewer::FileDescriptor OpenForScan(const std::string& path) {
  return viewer::FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

// The scan's chunks into `model`; the last one is kept in `last` when asked.
inline viewer::ScanResume ScanInto(viewer::IndexedReport& model, const std::string& path,
                                   const viewer::ScanStart& start, const viewer::RowMetrics& metrics,
                                   viewer::IndexChunk* last = nullptr) {
  const viewer::FileDescriptor file = OpenForScan(path);
  return viewer::ScanReport(file.Get(), start, metrics, std::stop_token(), [&](viewer::IndexChunk chunk) {
    model.Append(chunk);
    if (last != nullptr) *last = std::move(chunk);
  });
}

// Loads the report at `path` afresh, under `banner`.
inline viewer::ScanResume LoadIndexed(viewer::IndexedReport& model, const std::string& path,
                                      std::vector<std::string> banner, const viewer::RowMetrics& metrics,
                                      viewer::IndexChunk* last = nullptr) {
  model.Clear(metrics);
  model.SetFile(OpenForScan(path));
  model.SetBanner(std::move(banner));
  return ScanInto(model, path, viewer::ScanStart{}, metrics, last);
}

// Reads what was added to the report since `resume`, as following does.
inline viewer::ScanResume ContinueIndexed(viewer::IndexedReport& model, const std::string& path,
                                          const viewer::ScanResume& resume, const viewer::RowMetrics& metrics) {
  model.TruncateTo(model.BannerLineCount() + resume.next.bodyLines);
  return ScanInto(model, path, resume.next, metrics);
}

// The first three lines of the loaded text.
inline std::vector<std::string> BannerOf(const viewer::ReportText& text) {
  std::vector<std::string> banner;
  for (std::size_t i = 0; i < 3 && i < text.LineCount(); ++i) banner.emplace_back(text.Line(i));
  return banner;
}

// How `model` differs from `text`, whose rows are measured with `metrics`; empty when
// it does not.
inline std::string DifferenceFrom(const viewer::ReportModel& model, const viewer::ReportText& text,
                                  const viewer::RowMetrics& metrics) {
  const auto at = [](const char* what, std::size_t i) { return std::string(what) + " " + std::to_string(i); };
  if (model.LineCount() != text.LineCount()) {
    return "line count " + std::to_string(model.LineCount()) + " instead of " + std::to_string(text.LineCount());
  }
  if (model.Size() != text.Bytes().size()) return "size";
  const viewer::RowIndex* rows = model.MeasuredRows();
  if (rows != nullptr && rows->LineCount() != text.LineCount()) return "rows for another number of lines";
  for (std::size_t i = 0; i < text.LineCount(); ++i) {
    if (model.Line(i) != text.Line(i)) return at("line", i);
    if (model.LineStart(i) != text.LineStart(i)) return at("start of line", i);
    if (model.LineAt(text.LineStart(i)) != i) return at("line at the start of line", i);
    if (rows != nullptr && rows->RowsOf(i) != viewer::RowCountOf(text.Line(i), metrics)) return at("rows of line", i);
  }
  const std::size_t size = text.Bytes().size();
  // Every offset of a small text; of a large one the line ends.
  if (size <= 64 * 1024) {
    for (std::size_t offset = 0; offset <= size + 1; ++offset) {
      if (model.LineAt(offset) != text.LineAt(offset)) return at("line at offset", offset);
    }
  } else {
    for (std::size_t i = 1; i < text.LineCount(); ++i) {
      if (model.LineAt(text.LineStart(i) - 1) != i - 1) return at("line at the end of line", i - 1);
    }
  }
  if (model.Text(0, size + 5) != text.Bytes()) return "whole text";
  if (size >= 2 && model.Text(1, size - 1) != text.Bytes().substr(1, size - 2)) return "text but its ends";
  for (std::size_t i = 0; i < text.LineCount() && i < 50; ++i) {
    const std::size_t from = text.LineStart(i) + text.Line(i).size() / 2;
    const std::size_t to = text.LineStart(i) + text.Line(i).size() + 2;
    if (model.Text(from, to) != text.Bytes().substr(from, to - from)) {
      return at("text across the end of line", i);
    }
  }
  return {};
}

// How two models of the same report differ (lines, their starts, their rows); empty
// when they do not.
inline std::string DifferenceBetween(const viewer::ReportModel& model, const viewer::ReportModel& other) {
  const auto at = [](const char* what, std::size_t i) { return std::string(what) + " " + std::to_string(i); };
  if (model.LineCount() != other.LineCount()) {
    return "line count " + std::to_string(model.LineCount()) + " instead of " + std::to_string(other.LineCount());
  }
  if (model.Size() != other.Size()) return "size";
  const viewer::RowIndex* rows = model.MeasuredRows();
  const viewer::RowIndex* otherRows = other.MeasuredRows();
  if ((rows == nullptr) != (otherRows == nullptr)) return "rows measured by one only";
  for (std::size_t i = 0; i < other.LineCount(); ++i) {
    if (model.Line(i) != other.Line(i)) return at("line", i);
    if (model.LineStart(i) != other.LineStart(i)) return at("start of line", i);
    if (rows != nullptr && rows->RowsOf(i) != otherRows->RowsOf(i)) return at("rows of line", i);
  }
  return {};
}

}  // namespace vor::report_test
