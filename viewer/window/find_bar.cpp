#include "viewer/window/find_bar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "viewer/window/one_line_label.h"

namespace vor::viewer {
namespace {

// The bar for assistive technology: a tool bar named as the user sees it, whose
// one child is its row. A toolbar also holds an extension button for what does
// not fit, hidden and nameless; the row gives way instead, so it never shows
// and is left out.
class FindBarAccessible final : public QAccessibleWidget {
 public:
  explicit FindBarAccessible(QWidget* bar) : QAccessibleWidget(bar, QAccessible::ToolBar) {}

  int childCount() const override { return static_cast<int>(Parts().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> parts = Parts();
    if (index < 0 || index >= parts.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(parts[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    return static_cast<int>(Parts().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  // The children that show whenever the bar does.
  QList<QWidget*> Parts() const {
    QList<QWidget*> parts;
    for (QWidget* part : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!part->isWindow() && part->isVisibleTo(widget())) parts << part;
    }
    return parts;
  }
};

QAccessibleInterface* FindBarAccessibleFactory(const QString&, QObject* object) {
  if (auto* bar = qobject_cast<FindBar*>(object)) return new FindBarAccessible(bar);
  return nullptr;
}

void InstallAccessibilityOnce() {
  static const bool kInstalled = [] {
    QAccessible::installFactory(FindBarAccessibleFactory);
    return true;
  }();
  (void)kInstalled;
}

}  // namespace

FindBar::FindBar(QWidget* parent)
    : QToolBar(QStringLiteral("Znajdź"), parent),
      field_(new QLineEdit(this)),
      matchCase_(new QCheckBox(QStringLiteral("Uwzględniaj wielkość liter"), this)),
      message_(new OneLineLabel(this)) {
  InstallAccessibilityOnce();
  setObjectName(QStringLiteral("FindBar"));
  setAccessibleName(windowTitle());
  setMovable(false);
  setFloatable(false);
  toggleViewAction()->setVisible(false);  // not one of the toolbars a right-click offers to hide

  // One row in a layout of its own: squeezed, the text field gives way and the
  // message is cut short, where a toolbar would hide what does not fit.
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
  for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(field_), static_cast<QWidget*>(next),
                          static_cast<QWidget*>(previous), static_cast<QWidget*>(matchCase_)}) {
    widget->setParent(row);
    layout->addWidget(widget);
  }
  message_->setParent(row);
  layout->addWidget(message_, 1);
  // The row spans the bar and, however narrow the window, stays in it.
  row->setMinimumWidth(1);
  row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  addWidget(row);
  connect(next, &QPushButton::clicked, this, [this] { emit FindRequested(true); });
  connect(previous, &QPushButton::clicked, this, [this] { emit FindRequested(false); });
  connect(field_, &QLineEdit::textEdited, message_, &QLabel::clear);
}

QString FindBar::Needle() const { return field_->text(); }

bool FindBar::MatchCase() const { return matchCase_->isChecked(); }

QLabel* FindBar::Message() const { return message_; }

void FindBar::Open() {
  show();
  field_->setFocus(Qt::ShortcutFocusReason);
  field_->selectAll();
}

void FindBar::Close() {
  hide();
  emit Closed();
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
    case Qt::Key_Escape: Close(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit FindRequested((event->modifiers() & Qt::ShiftModifier) == 0); return;
    default: QToolBar::keyPressEvent(event);
  }
}

}  // namespace vor::viewer
