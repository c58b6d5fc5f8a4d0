#pragma once
// The command line Qt is given: the program's name alone. Qt reads options such
// as -reverse, -platform or -style from the command line its application object
// is made with; the programs' arguments are their own (the viewer's task and
// what follows it, which it ignores), so none of them may reach Qt. Qt's
// environment variables (QT_QPA_PLATFORM and the like) still work.
#include <array>
#include <string>

namespace vor::desktop {

class ProgramNameOnly {
 public:
  // `programName` is argv[0] (which may be missing: then an empty name).
  explicit ProgramNameOnly(const char* programName) : name_(programName != nullptr ? programName : "") {}
  ProgramNameOnly(const ProgramNameOnly&) = delete;
  ProgramNameOnly& operator=(const ProgramNameOnly&) = delete;

  // What QApplication takes and keeps: this object must outlive the application.
  int& Count() { return count_; }
  char** Values() { return values_.data(); }

 private:
  std::string name_;
  int count_ = 1;
  std::array<char*, 2> values_{name_.data(), nullptr};
};

}  // namespace vor::desktop
