#pragma once
// The shown report as a view reads it, without owning it: lines of UTF-8 text, each
// followed by '\n' as far as offsets go. The text held in memory gives it, and so does
// a report whose lines are read from its file when they are wanted.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vor::viewer {

class RowIndex;

// Told when the shown text changes; the view that shows a model listens.
class ReportModelListener {
 public:
  virtual ~ReportModelListener() = default;
  // Every line is gone.
  virtual void ModelCleared() = 0;
  // Lines from `firstNewLine` on were added at the end.
  virtual void LinesAppended(std::size_t firstNewLine) = 0;
};

class ReportModel {
 public:
  virtual ~ReportModel() = default;

  virtual std::size_t LineCount() const = 0;
  // Bytes of the whole text, every line with its '\n'.
  virtual std::size_t Size() const = 0;
  // Offset of the line's first byte in the text. `line` below LineCount().
  virtual std::size_t LineStart(std::size_t line) const = 0;
  // The line that holds byte `offset`; an offset past the end gives the last line, and
  // a text without lines line 0.
  virtual std::size_t LineAt(std::size_t offset) const = 0;
  // The line's bytes without its '\n'. `line` below LineCount().
  virtual std::string Line(std::size_t line) const = 0;
  // The bytes [from, to) of the text, held to it, '\n' after every line.
  virtual std::string Text(std::size_t from, std::size_t to) const = 0;

  // The rows of every line for the metrics they were measured with, when the model
  // measures them itself (a report read from its file is measured where it is read);
  // nullptr when the view measures the lines it is given.
  virtual const RowIndex* MeasuredRows() const { return nullptr; }

  // A fingerprint of the body's lines (those after the banner) up to and past `line`,
  // when the model keeps them: equal fingerprints through the same line mean the same
  // text before it. nullopt when it keeps none; the text itself is then compared.
  virtual std::optional<std::uint64_t> FingerprintThrough(std::size_t line) const {
    (void)line;
    return std::nullopt;
  }

  // At most one listener; nullptr for none.
  void SetListener(ReportModelListener* listener) { listener_ = listener; }

 protected:
  void NotifyCleared() const {
    if (listener_ != nullptr) listener_->ModelCleared();
  }
  void NotifyAppended(std::size_t firstNewLine) const {
    if (listener_ != nullptr) listener_->LinesAppended(firstNewLine);
  }

 private:
  ReportModelListener* listener_ = nullptr;
};

}  // namespace vor::viewer
