/*
 * Measures a font once for the report's row layout and hands out RowMetrics in one of two forms:
 * whole cells with an empty advance for a fixed-pitch font, or an advance function in sixteenths
 * of a pixel for any other. The constructor decides on fixed pitch by comparing a few glyphs with
 * 'M'. Only for a proportional font does it fill one shared AdvanceTable, covering ASCII and the
 * Windows-1250 upper half. ForWidth wraps that table with a cache that measures unknown characters
 * with the font, while ForWorker swaps in a table-only advance. SameRows tells the two kinds apart
 * through std::function::target.
 */
#include "viewer/window/report_font_metrics.h"

#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

#include "viewer/settings/windows_1250.h"

namespace vor::viewer {

// Tab stops fall every eight units: eight cells on a fixed-pitch font, eight space advances on any
// other.
constexpr int kTabCells = 8;

// Advances in sixteenths of a pixel. The table is filled once in the constructor, then held as
// shared_ptr<const>, so every RowMetrics copy reads the same table.
struct ReportFontMetrics::AdvanceTable {
  std::array<std::int64_t, 0x80> ascii{};
  std::unordered_map<char32_t, std::int64_t> upperHalf;
  std::int64_t fallback = 0;

  // Code points below 0x80 index the array directly. Others are looked up in the map, and a miss
  // gives nullopt so each caller picks its own fallback.
  std::optional<std::int64_t> Find(char32_t c) const {
    if (c < ascii.size()) return ascii[c];
    if (const auto found = upperHalf.find(c); found != upperHalf.end()) return found->second;
    return std::nullopt;
  }
};

namespace {

using AdvanceTable = ReportFontMetrics::AdvanceTable;

// Rounded to the nearest sixteenth: an advance of 7.53 px becomes lround(120.48) = 120.
std::int64_t Subpixels(const QFontMetricsF& metrics, char32_t c, int subpixels) {
  return static_cast<std::int64_t>(std::lround(metrics.horizontalAdvance(QString::fromUcs4(&c, 1)) * subpixels));
}

// The advances from the table alone: safe on any thread.
struct TableAdvance {
  std::shared_ptr<const AdvanceTable> table;
  // A character outside the table takes the replacement character's advance, so no font is touched
  // here.
  std::int64_t operator()(char32_t c) const { return table->Find(c).value_or(table->fallback); }
};

// The table, then the font for what it lacks, kept as met: the window's thread only.
struct MeasuredAdvance {
  std::shared_ptr<const AdvanceTable> table;
  std::shared_ptr<QFontMetricsF> metrics;
  std::shared_ptr<std::unordered_map<char32_t, std::int64_t>> met;
  int subpixels;

  // A character outside the table is measured on first meeting and stored in `met`. Copies of one
  // ForWidth result share that map through the shared_ptr, so each character is measured once per
  // result.
  std::int64_t operator()(char32_t c) const {
    if (const std::optional<std::int64_t> known = table->Find(c)) return *known;
    if (const auto found = met->find(c); found != met->end()) return found->second;
    return met->emplace(c, Subpixels(*metrics, c, subpixels)).first->second;
  }
};

// target<T>() is non-null only when the stored callable is exactly T. Any other callable gives
// nullptr, which SameRows treats as not comparable.
const AdvanceTable* TableOf(const RowMetrics& metrics) {
  if (const auto* advance = metrics.advance.target<TableAdvance>()) return advance->table.get();
  if (const auto* advance = metrics.advance.target<MeasuredAdvance>()) return advance->table.get();
  return nullptr;
}

}  // namespace

ReportFontMetrics::ReportFontMetrics(const QFont& font) : font_(font) {
  const QFontMetricsF metrics(font);
  cell_ = metrics.horizontalAdvance(QLatin1Char('M'));
  // Fixed pitch only when 'M' has a positive advance and each of the sample glyphs has exactly
  // that advance.
  fixedPitch_ = cell_ > 0 && std::ranges::all_of(QStringLiteral("iW.l_"),
                                                 [&](QChar c) { return metrics.horizontalAdvance(c) == cell_; });
  // Raised to 1 after the pitch test, so that `pixels / cell_` and UnitOf never divide by or
  // return zero.
  if (cell_ <= 0) cell_ = 1;
  space_ = metrics.horizontalAdvance(QLatin1Char(' '));
  lineHeight_ = std::max(1, static_cast<int>(std::ceil(metrics.height())));
  ascent_ = metrics.ascent();
  // On a fixed-pitch font advances_ stays null: ForWidth and ForWorker never read it on that path.
  if (fixedPitch_) return;
  auto table = std::make_shared<AdvanceTable>();
  for (char32_t c = 0; c < table->ascii.size(); ++c) table->ascii[c] = Subpixels(metrics, c, kSubpixels);
  for (const char16_t c : kWindows1250HighHalf) table->upperHalf.emplace(c, Subpixels(metrics, c, kSubpixels));
  table->fallback = Subpixels(metrics, U'\uFFFD', kSubpixels);
  advances_ = std::move(table);
}

RowMetrics ReportFontMetrics::ForWidth(double pixels) const {
  // At least one pixel, so a viewport narrower than its margins (a negative width) still yields
  // one-cell rows.
  pixels = std::max(1.0, pixels);
  if (fixedPitch_) {
    // Whole cells that fit, at least one: 100 px at a 7 px cell gives 14. The empty advance marks
    // cell counting.
    return {.rowWidth = std::max<std::int64_t>(1, static_cast<std::int64_t>(pixels / cell_)),
            .tabStop = kTabCells,
            .advance = {}};
  }
  // Each call gets its own font metrics and its own cache of characters met.
  MeasuredAdvance advance{.table = advances_,
                          .metrics = std::make_shared<QFontMetricsF>(font_),
                          .met = std::make_shared<std::unordered_map<char32_t, std::int64_t>>(),
                          .subpixels = kSubpixels};
  // Eight space advances, at least eight sixteenths: a 3.5 px space gives 56, so the tab stop is
  // 448.
  const std::int64_t tabStop = kTabCells * std::max<std::int64_t>(1, advance(U' '));
  return {.rowWidth = static_cast<std::int64_t>(pixels * kSubpixels), .tabStop = tabStop, .advance = advance};
}

RowMetrics ReportFontMetrics::ForWorker(double pixels) const {
  RowMetrics metrics = ForWidth(pixels);
  // Keeps the width and tab stop, but drops the font and the cache so the advances read the table
  // alone.
  if (!fixedPitch_) metrics.advance = TableAdvance{advances_};
  return metrics;
}

bool SameRows(const RowMetrics& a, const RowMetrics& b) {
  // Widths and tab stops are compared after raising each to 1. Metrics with an advance never equal
  // metrics without one.
  if (std::max<std::int64_t>(1, a.rowWidth) != std::max<std::int64_t>(1, b.rowWidth) ||
      std::max<std::int64_t>(1, a.tabStop) != std::max<std::int64_t>(1, b.tabStop) ||
      static_cast<bool>(a.advance) != static_cast<bool>(b.advance)) {
    return false;
  }
  // Advances from anywhere but a table are not known to be the same.
  return !a.advance || (TableOf(a) != nullptr && TableOf(a) == TableOf(b));
}

}  // namespace vor::viewer
