#pragma once
// What showing a report needs from the viewer window: the output into its memo, its
// caption and a modal message box.
#include <string>

#include "viewer/report/report_output.h"

namespace vor::viewer {

class ReportView {
 public:
  virtual ~ReportView() = default;

  virtual ReportOutput& Output() = 0;

  // UTF-8.
  virtual void SetCaption(const std::string& caption) = 0;

  // A modal box owned by the application, with the exclamation icon and one OK button;
  // returns once closed. UTF-8.
  virtual void ShowWarningBox(const std::string& caption, const std::string& text) = 0;
};

}  // namespace vor::viewer
