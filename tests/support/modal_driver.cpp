/*
 * Polls for a modal widget by reposting a zero-delay timer on the application object, one
 * event-loop turn at a time. The action runs on the first modal widget found, or is dropped after
 * kTurns turns.
 */
#include "tests/support/modal_driver.h"

#include <QApplication>
#include <QTimer>

#include <utility>

namespace vor::viewer_test {
namespace {

constexpr int kTurns = 10000;

void Retry(std::function<void(QWidget*)> action, int turnsLeft) {
  QTimer::singleShot(0, qApp, [action = std::move(action), turnsLeft]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr) {
      action(modal);
      return;
    }
    if (turnsLeft > 0) Retry(std::move(action), turnsLeft - 1);
  });
}

}  // namespace

void WhenModalShown(std::function<void(QWidget*)> action) { Retry(std::move(action), kTurns); }

}  // namespace vor::viewer_test
