#pragma once
// The user's place in the report view, kept across a reload of the same
// report: the view's own place (top line, caret, selection, the end), with the
// caret and selection kept only where the text before them is unchanged.
#include <cstdint>
#include <optional>
#include <string>

#include "viewer/report/report_place.h"
#include "viewer/window/report_text_view.h"

namespace vor::viewer {

class TextViewPlace final : public ReportPlaceKeeper {
 public:
  explicit TextViewPlace(ReportTextView& view) : view_(view) {}

  void NotePlace() override;
  void RestorePlace() override;

  // What is noted of the place; public for the comparisons that read it.
  struct Noted {
    ViewPlace place;
    // Caret and anchor counted from the start of the report's body (below the
    // banner, whose time changes at every load), and the body up to the later.
    std::int64_t caret = 0;
    std::int64_t anchor = 0;
    // What stood before the later of the two: for a report read from its file, the
    // fingerprint of its lines through the one that holds it (the old text may be gone
    // by the time the report is loaded again) and where that line starts; otherwise the
    // text itself.
    struct Fingerprint {
      std::size_t line = 0;
      std::int64_t lineStart = 0;  // from the body's start
      std::uint64_t value = 0;
      friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
    };
    std::optional<Fingerprint> fingerprint;
    std::string bodyBefore;
  };

 private:
  ReportTextView& view_;
  std::optional<Noted> noted_;
};

}  // namespace vor::viewer
