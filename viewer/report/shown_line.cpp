/*
 * Turns one raw report line into its shown UTF-8 text: MarksOf scans the line once, and Write then
 * skips each step whose mark is clear. The steps run in order: CRs removed, end marker and filter,
 * decoding or a plain copy, then the '\n'. ShownTextOf runs the same writer into a string sized
 * for the worst case.
 */
#include "viewer/report/shown_line.h"

#include <cstring>

#include "viewer/report/report_line_filter.h"
#include "viewer/report/report_loader.h"
#include "viewer/report/report_text_decoder.h"

namespace vor::viewer {
namespace {

void AppendWithoutCrs(std::string& text, std::string_view bytes) {
  for (const char c : bytes) {
    if (c != '\r') text.push_back(c);
  }
}

}  // namespace

LineMarks MarksOf(std::string_view raw) {
  LineMarks marks;
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') ++marks.crs;
    marks.decode = marks.decode || byte == 0 || byte >= 0x80;
    marks.filter = marks.filter || kFilterTriggerOfByte[byte] != 0;
    marks.tab = marks.tab || c == '\t';
  }
  return marks;
}

ShownLineWriter::Written ShownLineWriter::Write(std::string_view raw, const LineMarks& marks, char* out) {
  // CRs are no part of a line; CR LF leaves the text as it is.
  if (marks.crs == 1 && !raw.empty() && raw.back() == '\r') {
    raw.remove_suffix(1);
  } else if (marks.crs != 0) {
    // Any other CR, whether in the middle or one of several, makes a copy of the line without its
    // CRs in scratch_.
    scratch_.clear();
    AppendWithoutCrs(scratch_, raw);
    raw = scratch_;
  }
  if (const FilterTriggers triggers = marks.filter ? FilterTriggersIn(raw) : 0; triggers != 0) {
    if (IsReportEnd(raw)) return {LineFate::EndsReport, out};
    raw = FilterReportLine(raw, raw.data() == scratch_.data() ? scratch_ : filtered_, triggers);
  }
  // A raw line that was empty from the start is dropped too, as is one that the filter emptied.
  if (raw.empty()) return {LineFate::Dropped, out};
  char* end = out;
  if (marks.decode) {
    end = DecodeReportText(raw, out);
    if (end == out) return {LineFate::Dropped, out};  // NULs only: nothing to show
  } else {
    std::memcpy(out, raw.data(), raw.size());
    end += raw.size();
  }
  *end++ = '\n';
  return {LineFate::Shown, end};
}

ShownText ShownTextOf(std::string_view raw) {
  std::string room(raw.size() * kMaxUtf8BytesPerReportByte + 1, '\0');
  ShownLineWriter writer;
  const ShownLineWriter::Written written = writer.Write(raw, MarksOf(raw), room.data());
  if (written.fate != LineFate::Shown) return {written.fate, {}};
  // Example: "ab\r" gets 10 bytes of room, "ab\n" is written, and cutting at 3 less 1 keeps "ab".
  room.resize(static_cast<std::size_t>(written.end - room.data()) - 1);
  return {LineFate::Shown, std::move(room)};
}

}  // namespace vor::viewer
