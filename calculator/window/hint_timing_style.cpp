/*
 * Wraps Qt's classic "Windows" style in a proxy that answers only the tooltip wake-up delay itself
 * and passes every other style hint to that wrapped style.
 */
#include "calculator/window/hint_timing_style.h"

#include <QApplication>
#include <QStyleFactory>

namespace vor::calc {

HintTimingStyle::HintTimingStyle(QStyle* base) : QProxyStyle(base) {}

int HintTimingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return kHintDelayMs;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void UseCalculatorStyle() {
  // The proxy takes ownership of the created base style.
  QApplication::setStyle(new HintTimingStyle(QStyleFactory::create(QStringLiteral("Windows"))));
}

}  // namespace vor::calc
