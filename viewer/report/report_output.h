#pragma once
// Where the loader puts the report it shows: the viewer window's memo, over its
// read-only text field, or the headless printer's standard output.
#include <string_view>

namespace vor::viewer {

class ReportText;

class ReportOutput {
 public:
  virtual ~ReportOutput() = default;

  virtual void Clear() = 0;

  // Appends whole lines at the end, many at once. `lines` is UTF-8 text in which every
  // line, the last included, ends with '\n' and no line holds another '\n'. A large
  // report arrives in a few such batches (see ReportOutputBatchBytes), a small one in two:
  // the banner, then the body.
  virtual void AppendLines(std::string_view lines) = 0;

  // The output's text when it keeps it as a ReportText: the loader then writes the
  // lines straight into it rather than through AppendLines, and calls TextWritten
  // once they are all there.
  virtual ReportText* Text() { return nullptr; }
  virtual void TextWritten() {}
};

}  // namespace vor::viewer
