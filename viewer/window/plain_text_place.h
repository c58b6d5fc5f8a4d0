#pragma once
// The user's place in a QPlainTextEdit that shows a report, kept across a
// reload of the same report: the line at the top of the view (or the end,
// when the view was at the very end), the caret and the selection.
#include <QPlainTextEdit>

#include <optional>

#include "report_place.h"

namespace viewer {

class PlainTextPlace final : public ReportPlaceKeeper {
 public:
  explicit PlainTextPlace(QPlainTextEdit& edit) : edit_(edit) {}

  void NotePlace() override;
  void RestorePlace() override;

 private:
  struct Place {
    int topBlock = 0;       // the line at the top of the view
    int topLineInBlock = 0;  // which of its wrapped lines
    bool atEnd = false;
    // Caret and selection end, counted from the start of the report's body
    // (below the banner, whose time changes at every load).
    int anchor = 0;
    int position = 0;
    QString bodyBefore;  // the body up to the later of the two
  };

  QPlainTextEdit& edit_;
  std::optional<Place> noted_;
};

}  // namespace viewer
