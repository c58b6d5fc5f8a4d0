#pragma once
// A ViewerDialogs for window tests: answers the window's dialogs from queues
// the test fills and records the boxes shown. An unexpected question fails the
// test and is cancelled. For a test linked with viewer_window and QtTest.
#include <QFont>
#include <QString>
#include <QTest>

#include <deque>
#include <optional>
#include <vector>

#include "viewer/window/viewer_dialogs.h"

namespace vor::viewer::testing {

class ScriptedViewerDialogs : public ViewerDialogs {
 public:
  struct Box {
    bool error;  // the error box; otherwise the warning box
    QString caption;
    QString text;
  };

  // A null path or font answers "cancelled".
  std::deque<QString> reportFiles;
  std::deque<QFont> fonts;
  std::deque<bool> fontConfirmed;
  std::vector<QFont> fontStarts;
  std::vector<Box> boxes;
  std::vector<QString> startFolders;

  std::optional<QString> AskReportFile(QWidget*, const QString& startFolder) override {
    startFolders.push_back(startFolder);
    if (reportFiles.empty()) {
      QTest::qFail("open dialog not expected", __FILE__, __LINE__);
      return std::nullopt;
    }
    const QString answer = reportFiles.front();
    reportFiles.pop_front();
    if (answer.isNull()) return std::nullopt;
    return answer;
  }
  std::optional<QFont> AskFont(QWidget*, const QFont& start) override {
    fontStarts.push_back(start);
    if (fonts.empty()) {
      QTest::qFail("font dialog not expected", __FILE__, __LINE__);
      return std::nullopt;
    }
    const QFont answer = fonts.front();
    const bool confirmed = fontConfirmed.front();
    fonts.pop_front();
    fontConfirmed.pop_front();
    if (!confirmed) return std::nullopt;
    return answer;
  }
  void ShowErrorBox(QWidget*, const QString& caption, const QString& text) override {
    boxes.push_back({true, caption, text});
  }
  void ShowWarningBox(QWidget*, const QString& caption, const QString& text) override {
    boxes.push_back({false, caption, text});
  }
};

}  // namespace vor::viewer::testing
