/*
 * Loads and saves the three-line settings file through TextFile, testing the I/O error record
 * after each line so a failure surfaces at the line it hit. Saving writes through
 * ReplacingTextFile, and the old file is replaced only at Commit.
 */
#include "viewer/settings/viewer_settings.h"

#include "viewer/settings/replacing_text_file.h"
#include "viewer/settings/settings_location.h"
#include "viewer/settings/task_names.h"
#include "viewer/settings/text_file.h"

namespace vor::viewer {

namespace {

// Only the low 8 bits are kept.
std::uint8_t LowByte(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

void WriteFourNumbers(TextFile& file, std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
  file.WriteInteger(a);
  file.WriteBlank();
  file.WriteInteger(b);
  file.WriteBlank();
  file.WriteInteger(c);
  file.WriteBlank();
  file.WriteInteger(d);
  file.EndLine();
}

}  // namespace

void LoadViewerSettings(ViewerState& state) {
  UpdateExeDir(state);
  ReadViewerSettings(state);
}

void ReadViewerSettings(ViewerState& state) {
  IoErrorRecord& io = state.IoResult;
  TextFile file(io);
  file.OpenForReading(ViewerSettingsFiles(state).read);
  // An open failure returns here, before any field of ViewerSettings is touched.
  if (io.Take() != IoOk) return;
  ViewerSettingsRecord& s = state.ViewerSettings;

  file.ReadLine(s.FontName);
  // ReadLine leaves the line's LF unread; SkipLine consumes it so the numbers start on the second
  // line.
  file.SkipLine();
  io.Test();

  // Each field is stored as soon as it is read, so a malformed number keeps
  // what came before it.
  s.FontCharset = LowByte(file.ReadInteger());
  s.FontHeight = file.ReadInteger();
  s.FontSize = file.ReadInteger();
  s.FontStyle = LowByte(file.ReadInteger());
  // Drops whatever follows the fourth number on the line, including further tokens.
  file.SkipLine();
  io.Test();

  s.WindowWidth = file.ReadInteger();
  s.WindowHeight = file.ReadInteger();
  s.WindowLeft = file.ReadInteger();
  s.WindowTop = file.ReadInteger();
  file.SkipLine();
  io.Test();

  file.Close();
  io.Test();
}

void SaveViewerSettings(ViewerState& state) {
  const std::string path = ViewerSettingsFiles(state).write;
  // The directory is the path up to and including its last '/', so "/cfg/vor/Raport.par" gives
  // "/cfg/vor/".
  if (path.empty() || !MakeSettingsDir(path.substr(0, path.rfind('/') + 1))) return;
  IoErrorRecord& io = state.IoResult;
  ReplacingTextFile out(io);
  out.Open(path);
  if (io.Take() != IoOk) return;
  const ViewerSettingsRecord& s = state.ViewerSettings;
  TextFile& file = out.File();

  file.WriteText(s.FontName);
  file.EndLine();
  io.Test(path);

  // The byte fields widen to int64 and are written as 0 to 255; FontColor is not written.
  WriteFourNumbers(file, s.FontCharset, s.FontHeight, s.FontSize, s.FontStyle);
  io.Test(path);

  WriteFourNumbers(file, s.WindowWidth, s.WindowHeight, s.WindowLeft, s.WindowTop);
  io.Test(path);

  out.Commit();
  io.Test(path);
}

}  // namespace vor::viewer
