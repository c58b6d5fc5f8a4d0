#include "viewer/window/find_bar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "viewer/window/one_line_label.h"

namespace vor::viewer {
namespace {

const QString kWrappedForward = QStringLiteral("Przeszukano do końca, dalej od początku");
const QString kWrappedBackward = QStringLiteral("Przeszukano do początku, dalej od końca");
const QString kNotFound = QStringLiteral("Nie znaleziono");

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

  // A row of controls in a layout of its own: squeezed, the text field gives
  // way, where a toolbar would hide what does not fit. The message stands
  // beside them when the longest one fits there, else on a line below them: a
  // search never changes the bar's height.
  row_ = new QWidget(this);
  lines_ = new QVBoxLayout(row_);
  lines_->setContentsMargins(2, 2, 2, 2);
  lines_->setSpacing(2);
  controls_ = new QHBoxLayout();
  lines_->addLayout(controls_);
  auto* label = new QLabel(QStringLiteral("Znajdź:"), row_);
  label->setBuddy(field_);
  field_->setObjectName(QStringLiteral("FindText"));
  field_->setMinimumWidth(80);
  field_->setMaximumWidth(240);
  auto* next = new QPushButton(QStringLiteral("Następny"), row_);
  auto* previous = new QPushButton(QStringLiteral("Poprzedni"), row_);
  next->setObjectName(QStringLiteral("FindNext"));
  previous->setObjectName(QStringLiteral("FindPrevious"));
  matchCase_->setObjectName(QStringLiteral("MatchCase"));
  message_->setObjectName(QStringLiteral("FindMessage"));
  for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(field_), static_cast<QWidget*>(next),
                          static_cast<QWidget*>(previous), static_cast<QWidget*>(matchCase_)}) {
    widget->setParent(row_);
    controls_->addWidget(widget);
  }
  controls_->addStretch(1);
  message_->setParent(row_);
  lines_->addWidget(message_);
  // The row spans the bar and, however narrow the window, stays in it.
  row_->setMinimumWidth(1);
  row_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  row_->installEventFilter(this);
  addWidget(row_);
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
    case FindOutcome::FoundAfterWrapping: message_->setText(forward ? kWrappedForward : kWrappedBackward); break;
    case FindOutcome::NotFound: message_->setText(kNotFound); break;
  }
}

void FindBar::ShowSearching(int percent) { message_->setText(QStringLiteral("Szukanie… %1%").arg(percent)); }

bool FindBar::MessageBeside() const { return controls_->indexOf(message_) >= 0; }

int FindBar::WidthForMessageBeside() const {
  const QMargins margins = lines_->contentsMargins();
  int width = margins.left() + margins.right();
  for (int i = 0; i < controls_->count(); ++i) {
    if (const QWidget* control = controls_->itemAt(i)->widget(); control != message_ && control != nullptr) {
      width += control->sizeHint().width() + controls_->spacing();
    }
  }
  int longest = 0;
  for (const QString& text : {kWrappedForward, kWrappedBackward, kNotFound}) {
    longest = std::max(longest, message_->fontMetrics().horizontalAdvance(text));
  }
  return width + longest;
}

void FindBar::PlaceMessage() {
  const bool beside = row_->width() >= WidthForMessageBeside();
  if (beside == MessageBeside()) return;
  if (beside) {
    lines_->removeWidget(message_);
    delete controls_->takeAt(controls_->count() - 1);  // the stretch that held the controls together
    controls_->addWidget(message_, 1);
  } else {
    controls_->removeWidget(message_);
    controls_->addStretch(1);
    lines_->addWidget(message_);
  }
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == row_ && event->type() == QEvent::Resize) PlaceMessage();
  return QToolBar::eventFilter(watched, event);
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
