#pragma once
// The memo that shows a report, as the loader sees it. The viewer window implements
// it over its read-only text field; the headless printer over standard output.
#include <string_view>

namespace viewer {

class ReportText;

class ReportMemo {
 public:
  virtual ~ReportMemo() = default;

  virtual void Clear() = 0;

  // Appends whole lines at the end, many at once. `lines` is UTF-8 text in which every
  // line, the last included, ends with '\n' and no line holds another '\n'. A large
  // report arrives in a few such batches (see ReportMemoBatchBytes), a small one in two:
  // the banner, then the body.
  virtual void AppendLines(std::string_view lines) = 0;

  // The memo's text when it keeps it as a ReportText: the loader then writes the
  // lines straight into it rather than through AppendLines, and calls TextWritten
  // once they are all there.
  virtual ReportText* Text() { return nullptr; }
  virtual void TextWritten() {}
};

}  // namespace viewer
