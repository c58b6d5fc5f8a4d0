#pragma once
// How the report view's font lays rows out: a cell per character on a fixed-pitch
// font, each character's own advance in sixteenths of a pixel on any other. The
// advances of every character a report can hold (ASCII and the Windows-1250 upper
// half) are measured once, here, on the window's thread: the metrics handed to
// another thread read that table alone, never the font.
#include <QFont>

#include <cstdint>
#include <memory>

#include "viewer/report/text_rows.h"

namespace vor::viewer {

class ReportFontMetrics {
 public:
  explicit ReportFontMetrics(const QFont& font);

  // The pixels per unit of rows measured with `metrics`, which may be another
  // font's: cells of this font, or sixteenths of a pixel.
  double UnitOf(const RowMetrics& metrics) const { return metrics.advance ? 1.0 / kSubpixels : cell_; }
  int LineHeight() const { return lineHeight_; }
  double Ascent() const { return ascent_; }
  double SpaceAdvance() const { return space_; }

  // Rows `pixels` wide, measured on the window's thread: a character outside the
  // table is measured with the font when first met.
  RowMetrics ForWidth(double pixels) const;
  // The same rows, for measuring on another thread: a character outside the table
  // takes the advance of the replacement character.
  RowMetrics ForWorker(double pixels) const;

  struct AdvanceTable;

 private:
  static constexpr int kSubpixels = 16;

  QFont font_;
  bool fixedPitch_ = true;
  double cell_ = 1;
  double space_ = 1;
  int lineHeight_ = 1;
  double ascent_ = 0;
  std::shared_ptr<const AdvanceTable> advances_;  // proportional fonts only
};

// Whether rows measured with `a` and with `b` come out the same: the same width and
// tab stop, and the same advances (the same table).
bool SameRows(const RowMetrics& a, const RowMetrics& b);

}  // namespace vor::viewer
