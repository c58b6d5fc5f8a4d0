#pragma once
// What became of showing a report. LoadReport gives a bare number (-1, 0 or an I/O
// code); it is turned into this where it is taken, and the rest of the viewer reads
// the kind by name.
#include <cstdint>

namespace vor::viewer {

struct ReportOutcome {
  enum class Kind {
    NoReportFile,       // nothing loaded: the report shown before stays
    Shown,              // read without an I/O error
    IoFailure,          // read up to an I/O error, whose code is ioCode
    ErrorAlreadyShown,  // the load stopped on an error that the error box has shown
    Reading,            // the report is being read away from the window; its outcome comes at the end
  };

  Kind kind = Kind::NoReportFile;
  std::int32_t ioCode = 0;  // the I/O error code of an IoFailure; 0 otherwise

  // From LoadReport's result: -1 no report file, 0 read, otherwise the I/O error code.
  static constexpr ReportOutcome FromLoadResult(std::int32_t result) {
    if (result < 0) return {.kind = Kind::NoReportFile};
    if (result == 0) return {.kind = Kind::Shown};
    return {.kind = Kind::IoFailure, .ioCode = result};
  }

  friend bool operator==(const ReportOutcome&, const ReportOutcome&) = default;
};

}  // namespace vor::viewer
