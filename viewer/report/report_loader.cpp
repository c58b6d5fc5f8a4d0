#include "viewer/report/report_loader.h"

#include <QLocale>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "viewer/report/report_banner.h"
#include "viewer/report/report_body_reader.h"
#include "viewer/report/report_text.h"
#include "viewer/report/report_text_decoder.h"
#include "viewer/settings/io_error.h"
#include "viewer/settings/task_names.h"
#include "viewer/settings/text_file.h"

namespace vor::viewer {
namespace {

constexpr std::size_t kEndMarkerLength = 43;
static_assert(ReportEndMarkers[0].size() == kEndMarkerLength);
static_assert(ReportEndMarkers[1].size() == kEndMarkerLength);
static_assert(ReportEndMarkers[2].size() == kEndMarkerLength);

// Shown body lines for an output that takes them through AppendLines: written into a
// buffer of this sink's own and handed over many at a time, between two feeds of the
// reader. Room never written costs no memory.
class BatchSink final : public ShownLineSink {
 public:
  explicit BatchSink(ReportOutput& output) : output_(output) {}

  char* LineRoom(std::size_t bytes) override {
    if (used_ >= kReportOutputBatchBytes || capacity_ - used_ < bytes) Flush();
    if (capacity_ < bytes) {
      // Empty once flushed: nothing is copied, and the old buffer is gone before the new one comes.
      utf8_.reset();
      capacity_ = std::max(bytes, kCapacity);
      utf8_ = std::make_unique_for_overwrite<char[]>(capacity_);
    }
    return utf8_.get() + used_;
  }

  void EndLine(std::size_t length, std::uint64_t /*rawStart*/, const LineMarks& /*marks*/) override { used_ += length; }

  void Flush() {
    if (used_ == 0) return;
    output_.AppendLines(std::string_view(utf8_.get(), used_));
    used_ = 0;
  }

 private:
  // Room for a batch and the feed that completes it, at its longest in UTF-8.
  static constexpr std::size_t kCapacity = 2 * kReportOutputBatchBytes;
  static_assert(kCapacity - kReportOutputBatchBytes >= kMaxUtf8BytesPerReportByte * kTextFileBufferSize + 1);

  ReportOutput& output_;
  std::unique_ptr<char[]> utf8_;  // the first used_ bytes are whole decoded lines
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

// Shown body lines written straight into the output's own text.
class TextSink final : public ShownLineSink {
 public:
  explicit TextSink(ReportText& text) : text_(text) {}

  char* LineRoom(std::size_t bytes) override {
    next_ = text_.LineRoom(bytes);
    return next_;
  }
  void EndLine(std::size_t length, std::uint64_t /*rawStart*/, const LineMarks& /*marks*/) override {
    next_ += length;
    text_.EndLine(next_);
  }

 private:
  ReportText& text_;
  char* next_ = nullptr;  // where the next line starts
};

// Reads the body, after the header, into `sink`.
void ReadBody(TextFile& report, ShownLineSink& sink) {
  ReportBodyReader body(sink);
  for (std::string_view bytes = report.NextBytes(); !bytes.empty(); bytes = report.NextBytes()) {
    if (!body.Feed(bytes)) return;
  }
  body.Finish();
}

}  // namespace

QDateTime CurrentLocalTime() { return QDateTime::currentDateTime(); }

bool IsReportEnd(std::string_view line) {
  if (line.size() < kEndMarkerLength) return false;
  for (const std::string_view marker : ReportEndMarkers) {
    if (line[0] == marker[0] && std::memcmp(line.data(), marker.data(), kEndMarkerLength) == 0) {
      return true;
    }
  }
  return false;
}

std::int32_t LoadReport(ViewerState& state, ReportOutput& output, const LocalClock& clock, FailedOpen failedOpen) {
  const std::string reportName = ReportNameOnDisk(state);
  if (!TaskFileExists(state, reportName)) return -1;
  // The result is what goes wrong with this reading, not a failure left over from before.
  IoErrorRecord& io = state.IoResult;
  io.Take();

  TextFile report(io);
  report.OpenForReading(state.TaskDir + reportName);  // a failed open shows in the result
  if (!report.IsOpen() && failedOpen == FailedOpen::KeepOutput) {
    report.Close();  // "file not open", the code the reads and the close of the unopened file end with
    return io.Take();
  }
  output.Clear();
  output.AppendLines(ReportBannerText(state.TaskName, clock(), QLocale::system()));
  for (int i = 0; i < ReportHeaderLines; ++i) report.SkipLine();

  // An output that keeps a ReportText gets the lines written straight into it, which
  // takes the whole body at its longest without ever moving.
  if (ReportText* text = output.Text()) {
    text->Reserve(report.BytesLeft() * kMaxUtf8BytesPerReportByte + 1);
    TextSink sink(*text);
    ReadBody(report, sink);
    output.TextWritten();
  } else {
    BatchSink sink(output);
    ReadBody(report, sink);
    sink.Flush();
  }

  report.Close();
  return io.Take();
}

}  // namespace vor::viewer
