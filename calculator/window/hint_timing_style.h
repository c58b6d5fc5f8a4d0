#pragma once
// The calculator's look: Qt's "Windows" style, the classic one its layout was
// drawn for, with hints shown after 500 ms of rest and hidden after 2500 ms.
#include <QProxyStyle>

namespace vor::calc {

inline constexpr int kHintDelayMs = 500;
inline constexpr int kHintShownMs = 2500;  // each control with a hint sets it as its tooltip duration

class HintTimingStyle : public QProxyStyle {
  Q_OBJECT
 public:
  explicit HintTimingStyle(QStyle* base);
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
};

// Makes it the application's style (the application owns it).
void UseCalculatorStyle();

}  // namespace vor::calc
