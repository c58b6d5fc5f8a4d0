/*
 * Keeps the view's place across a reload, restoring the caret and selection only when the report's
 * body before them reads the same. Caret and anchor are noted relative to the body's start, below
 * the banner lines, so a banner of a different length does not shift them. NotePlace must run
 * before the reload and RestorePlace after it; each note is used once. The body before the later
 * end is compared by the model's line fingerprint where the model gives one, and otherwise by its
 * bytes.
 */
#include "viewer/window/text_view_place.h"

#include <algorithm>
#include <string>
#include <utility>

#include "viewer/report/report_banner.h"

namespace vor::viewer {
namespace {

// Where the body starts: after the banner's lines (the end when there is no body).
std::size_t BodyStart(const ReportModel& text) {
  const auto bannerLines = static_cast<std::size_t>(kReportBannerLines);
  // A text with no more lines than the banner has no body, so it starts at the end.
  return text.LineCount() > bannerLines ? text.LineStart(bannerLines) : text.Size();
}

std::string BodyBefore(const ReportModel& text, std::int64_t length) {
  const std::size_t start = BodyStart(text);
  // A negative length, from a caret inside the banner, gives an empty body.
  return text.Text(start, start + static_cast<std::size_t>(std::max<std::int64_t>(length, 0)));
}

using Fingerprint = TextViewPlace::Noted::Fingerprint;

// The fingerprint of the body through the line that holds body offset `end`, when the model keeps one.
std::optional<Fingerprint> FingerprintBefore(const ReportModel& text, std::int64_t end) {
  const auto body = static_cast<std::int64_t>(BodyStart(text));
  // An offset before the text's start is held to the first line.
  const std::size_t line = text.LineAt(static_cast<std::size_t>(std::max<std::int64_t>(0, body + end)));
  const std::optional<std::uint64_t> value = text.FingerprintThrough(line);
  if (!value) return std::nullopt;
  // The line's start is kept relative to the body, so it compares the same under a banner of
  // another length.
  return Fingerprint{
      .line = line, .lineStart = static_cast<std::int64_t>(text.LineStart(line)) - body, .value = *value};
}

// True when the body before `end` is what was noted.
bool SameBodyBefore(const ReportModel& text, const TextViewPlace::Noted& noted, std::int64_t end) {
  if (!noted.fingerprint) return BodyBefore(text, end) == noted.bodyBefore;
  // Fewer lines than the noted one means the text before the caret changed.
  if (text.LineCount() <= noted.fingerprint->line) return false;
  const std::optional<std::uint64_t> value = text.FingerprintThrough(noted.fingerprint->line);
  const auto lineStart =
      static_cast<std::int64_t>(text.LineStart(noted.fingerprint->line)) - static_cast<std::int64_t>(BodyStart(text));
  // A missing fingerprint compares unequal, as does a line that moved.
  return value == noted.fingerprint->value && lineStart == noted.fingerprint->lineStart;
}

std::size_t FromBody(const ReportModel& text, std::int64_t offset) {
  // Example: a caret 70 bytes above a body at 100, noted as -70, lands at 40 under a body at 110;
  // results below 0 are held to 0.
  return static_cast<std::size_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>(BodyStart(text)) + offset));
}

}  // namespace

void TextViewPlace::NotePlace() {
  const ReportModel& text = view_.Text();
  // Nothing is noted for an empty text, so the next restore does nothing.
  if (text.LineCount() == 0) {
    noted_.reset();
    return;
  }
  const auto body = static_cast<std::int64_t>(BodyStart(text));
  Noted noted{.place = view_.Place(),
              .caret = static_cast<std::int64_t>(view_.Caret()) - body,
              .anchor = static_cast<std::int64_t>(view_.Anchor()) - body,
              .fingerprint = std::nullopt,
              .bodyBefore = {}};
  // The later end, so the compared body covers the whole selection.
  const std::int64_t end = std::max(noted.caret, noted.anchor);
  noted.fingerprint = FingerprintBefore(text, end);
  if (!noted.fingerprint) noted.bodyBefore = BodyBefore(text, end);
  noted_ = std::move(noted);
}

void TextViewPlace::RestorePlace() {
  if (!noted_) return;
  // The note is taken out, so a second restore does nothing.
  Noted noted = *std::exchange(noted_, std::nullopt);
  const ReportModel& text = view_.Text();
  if (text.LineCount() == 0) return;
  // Top line, top offset and the end flag are kept whether or not the body changed.
  ViewPlace place = noted.place;
  if (SameBodyBefore(text, noted, std::max(noted.caret, noted.anchor))) {
    place.caret = FromBody(text, noted.caret);
    place.anchor = FromBody(text, noted.anchor);
  } else {
    // What stood before the caret changed: it goes to the start of the top line.
    place.caret = place.anchor = text.LineStart(std::min(place.topLine, text.LineCount() - 1));
  }
  view_.RestorePlace(place);
}

}  // namespace vor::viewer
