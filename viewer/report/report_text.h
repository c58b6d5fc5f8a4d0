#pragma once
// The report as shown: every line followed by '\n', UTF-8, in one buffer, with the
// offsets of the line starts. The loader appends to it; the view reads it as its
// model. A report of millions of lines is two allocations, not an object per line.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/report/report_model.h"
#include "viewer/report/report_output.h"

namespace vor::viewer {

class ReportText final : public ReportOutput, public ReportModel {
 public:
  // Each of these tells the listener what changed.
  void Clear() override;
  // Whole lines, each ending in '\n'; a batch whose last line lacks its '\n' gets one.
  void AppendLines(std::string_view lines) override;
  ReportText* Text() override { return this; }
  // The lines written through LineRoom and EndLine since the last word are there.
  void TextWritten() override;

  std::size_t LineCount() const override { return lineStarts_.size(); }
  std::size_t Size() const override { return size_; }
  // Offset of the line in Bytes(). `index` below LineCount().
  std::size_t LineStart(std::size_t index) const override { return lineStarts_[index]; }
  // The line that holds byte `offset`; an offset past the end gives the last line,
  // and a text without lines line 0.
  std::size_t LineAt(std::size_t offset) const override;
  // Without its '\n'. `index` below LineCount().
  std::string Line(std::size_t index) const override { return std::string(LineView(index)); }
  std::string Text(std::size_t from, std::size_t to) const override;

  // The same line without a copy, for whoever knows the model is this one.
  std::string_view LineView(std::size_t index) const;
  // All lines, each followed by '\n'.
  std::string_view Bytes() const { return {bytes_.get(), size_}; }

  // The loader's way in, without a copy. Makes room for `bytes` more bytes in one
  // allocation, so that a report reserved from its file's size never moves.
  void Reserve(std::size_t bytes);
  // Room for `bytes` more bytes at the end of the text; the caller writes lines
  // there, each with its '\n', and hands the end of each to EndLine. The room lasts
  // until the next LineRoom, Reserve, AppendLines or Clear.
  char* LineRoom(std::size_t bytes);
  void EndLine(const char* end);

 private:
  void Grow(std::size_t needed);
  void AnnounceNewLines();

  std::unique_ptr<char[]> bytes_;  // the first size_ bytes are the text
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::vector<std::size_t> lineStarts_;
  std::size_t announcedLines_ = 0;  // the lines the listener was told of
};

}  // namespace vor::viewer
