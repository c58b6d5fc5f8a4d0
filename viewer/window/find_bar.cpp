#include "viewer/window/find_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vor::viewer {

FindBar::FindBar(QWidget* parent)
    : QToolBar(parent),
      field_(new QLineEdit(this)),
      matchCase_(new QCheckBox(QStringLiteral("Uwzględniaj wielkość liter"), this)),
      message_(new QLabel(this)) {
  setObjectName(QStringLiteral("FindBar"));
  setMovable(false);
  setFloatable(false);
  toggleViewAction()->setVisible(false);  // not one of the toolbars a right-click offers to hide

  // One row in a layout of its own: squeezed, the text field gives way and the
  // message wraps, where a toolbar would hide what does not fit.
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(2, 2, 2, 2);
  auto* label = new QLabel(QStringLiteral("Znajdź:"), row);
  label->setBuddy(field_);
  field_->setObjectName(QStringLiteral("FindText"));
  field_->setMinimumWidth(80);
  field_->setMaximumWidth(240);
  auto* next = new QPushButton(QStringLiteral("Następny"), row);
  auto* previous = new QPushButton(QStringLiteral("Poprzedni"), row);
  next->setObjectName(QStringLiteral("FindNext"));
  previous->setObjectName(QStringLiteral("FindPrevious"));
  matchCase_->setObjectName(QStringLiteral("MatchCase"));
  message_->setObjectName(QStringLiteral("FindMessage"));
  message_->setWordWrap(true);
  message_->setMinimumWidth(60);
  for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(field_), static_cast<QWidget*>(next),
                          static_cast<QWidget*>(previous), static_cast<QWidget*>(matchCase_)}) {
    widget->setParent(row);
    layout->addWidget(widget);
  }
  layout->addWidget(message_, 1);
  addWidget(row);
  connect(next, &QPushButton::clicked, this, [this] { emit FindRequested(true); });
  connect(previous, &QPushButton::clicked, this, [this] { emit FindRequested(false); });
  connect(field_, &QLineEdit::textEdited, message_, &QLabel::clear);
}

QString FindBar::Needle() const { return field_->text(); }

bool FindBar::MatchCase() const { return matchCase_->isChecked(); }

void FindBar::Open() {
  show();
  field_->setFocus(Qt::ShortcutFocusReason);
  field_->selectAll();
}

void FindBar::ShowOutcome(FindOutcome outcome, bool forward) {
  switch (outcome) {
    case FindOutcome::Found: message_->clear(); break;
    case FindOutcome::FoundAfterWrapping:
      message_->setText(forward ? QStringLiteral("Przeszukano do końca, dalej od początku")
                                : QStringLiteral("Przeszukano do początku, dalej od końca"));
      break;
    case FindOutcome::NotFound: message_->setText(QStringLiteral("Nie znaleziono")); break;
  }
}

void FindBar::keyPressEvent(QKeyEvent* event) {
  // The field and the buttons leave these keys to the bar.
  switch (event->key()) {
    case Qt::Key_Escape:
      hide();
      emit Closed();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit FindRequested((event->modifiers() & Qt::ShiftModifier) == 0); return;
    default: QToolBar::keyPressEvent(event);
  }
}

}  // namespace vor::viewer
