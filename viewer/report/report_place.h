#pragma once
// The user's place in the shown report (the line at the top of the view, the
// caret and the selection, whether the view is at the very end), kept while
// the same report is loaded again. The view that shows the report implements it.
namespace vor::viewer {

class ReportPlaceKeeper {
 public:
  virtual ~ReportPlaceKeeper() = default;

  // Notes the place, just before the report is loaded again.
  virtual void NotePlace() = 0;
  // After the load: the noted top line is at the top again, or the end is in
  // view when the view was at the very end; the caret and selection are where
  // they were as long as the text before them is unchanged.
  virtual void RestorePlace() = 0;
};

}  // namespace vor::viewer
