// The report memo as a user meets it: selection by keys and by the mouse,
// copying, the context menu, finding, the top line kept across a resize and a
// font change, and a readable base on a dark palette. And a model the view does
// not own: followed, read only where it is painted, its rows measured elsewhere.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QMenu>
#include <QScrollBar>
#include <QStyleHints>
#include <QtTest>

#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/counting_report_model.h"
#include "tests/support/test_fonts.h"
#include "viewer/report/text_rows.h"
#include "viewer/window/report_text_view.h"

using vor::report_test::CountingReportModel;
using vor::viewer::FindOutcome;
using vor::viewer::ReportTextView;

namespace {

using Keys = QList<QKeyCombination>;  // pressed one after another

// The families the test loads from font files in initTestCase: each cell of the
// view is then as wide as the monospaced font's advance read below, and the
// proportional font's letters differ in width, whatever fonts the machine has.
QString monospacedFamily;
QString proportionalFamily;

QFont MonoFont(int points = 10) {
  QFont font(monospacedFamily);
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(points);
  return font;
}

// A shown view of `text`, `columns` cells wide, with the primary selection caught.
struct Shown {
  std::unique_ptr<ReportTextView> view = std::make_unique<ReportTextView>();
  std::string primary;

  explicit Shown(const std::string& text, int columns = 40, int rows = 10) {
    view->setFont(MonoFont());
    view->SetSelectionSink([this](std::string_view selected) { primary = std::string(selected); });
    view->show();
    // The viewport holds `columns` cells and a margin of 4 pixels each side.
    const QFontMetricsF metrics(view->font());
    const QSize frame = view->size() - view->viewport()->size();
    view->resize(static_cast<int>(columns * metrics.horizontalAdvance('M') + 8.5) + frame.width(),
                 static_cast<int>(std::ceil(rows * metrics.height())) + 8 + frame.height());
    view->Output().Clear();
    view->Output().AppendLines(text);
    view->setFocus();
  }

  QPoint At(std::size_t offset) const {
    return view->CharacterRect(offset).center() - QPoint(view->CharacterRect(offset).width() / 2 - 1, 0);
  }
};

std::string Lines(int count, const std::string& stem = "wiersz ") {
  std::string text;
  for (int i = 0; i < count; ++i) text += stem + std::to_string(i) + "\n";
  return text;
}

// Counts the paints of one widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

std::uint64_t ScrollRows(const ReportTextView& view) {
  return static_cast<std::uint64_t>(view.verticalScrollBar()->maximum() + view.verticalScrollBar()->pageStep());
}

}  // namespace

class ReportTextViewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(1000000);
    const std::optional<QString> monospaced =
        vor::viewer::testing::LoadFontFile(vor::viewer::testing::kMonospacedFontFile);
    const std::optional<QString> proportional =
        vor::viewer::testing::LoadFontFile(vor::viewer::testing::kProportionalFontFile);
    QVERIFY2(monospaced && proportional, "the DejaVu fonts cannot be loaded: install fonts-dejavu-core");
    monospacedFamily = *monospaced;
    proportionalFamily = *proportional;
    QVERIFY(QFontInfo(MonoFont()).fixedPitch());
    QVERIFY(!QFontInfo(QFont(proportionalFamily, 10)).fixedPitch());
  }

  void keysMoveTheCaretAndShiftSelects_data() {
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    // "abc def\n" "ghij\n" "kl\n": lines start at 0, 8 and 13; the text ends at 15.
    QTest::newRow("right") << Keys{Qt::Key_Right, Qt::Key_Right} << 2 << 2;
    QTest::newRow("shift right") << Keys{Qt::Key_Right, Qt::SHIFT | Qt::Key_Right} << 1 << 2;
    QTest::newRow("down keeps the column") << Keys{Qt::Key_End, Qt::Key_Down} << 12 << 12;
    QTest::newRow("down then down") << Keys{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down} << 14 << 14;
    QTest::newRow("shift end") << Keys{Qt::SHIFT | Qt::Key_End} << 0 << 7;
    QTest::newRow("ctrl end") << Keys{Qt::CTRL | Qt::Key_End} << 15 << 15;
    QTest::newRow("shift ctrl end, shift left")
        << Keys{Qt::CTRL | Qt::SHIFT | Qt::Key_End, Qt::SHIFT | Qt::Key_Left} << 0 << 14;
    QTest::newRow("home after end") << Keys{Qt::Key_Down, Qt::Key_End, Qt::Key_Home} << 8 << 8;
    QTest::newRow("ctrl home") << Keys{Qt::Key_Down, Qt::SHIFT | Qt::CTRL | Qt::Key_Home} << 8 << 0;
    QTest::newRow("left stops at the start") << Keys{Qt::Key_Left} << 0 << 0;
    QTest::newRow("right over a line end") << Keys{Qt::Key_End, Qt::Key_Right} << 8 << 8;
    QTest::newRow("page down to the last line") << Keys{Qt::Key_PageDown} << 13 << 13;
    QTest::newRow("ctrl right to the next word") << Keys{Qt::CTRL | Qt::Key_Right, Qt::CTRL | Qt::Key_Right} << 8 << 8;
    QTest::newRow("ctrl left to the word's start")
        << Keys{Qt::Key_Down, Qt::Key_Right, Qt::CTRL | Qt::Key_Left, Qt::CTRL | Qt::SHIFT | Qt::Key_Left} << 8 << 4;
    QTest::newRow("left collapses a selection to its start")
        << Keys{Qt::Key_Right, Qt::SHIFT | Qt::Key_Right, Qt::SHIFT | Qt::Key_Right, Qt::Key_Left} << 1 << 1;
    QTest::newRow("right collapses a selection to its end")
        << Keys{Qt::Key_End, Qt::SHIFT | Qt::Key_Left, Qt::SHIFT | Qt::Key_Left, Qt::Key_Right} << 7 << 7;
  }

  void keysMoveTheCaretAndShiftSelects() {
    QFETCH(Keys, keys);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    Shown shown("abc def\nghij\nkl\n");
    for (const QKeyCombination key : keys) QTest::keyClick(shown.view.get(), key.key(), key.keyboardModifiers());
    QCOMPARE(static_cast<int>(shown.view->Anchor()), anchor);
    QCOMPARE(static_cast<int>(shown.view->Caret()), caret);
  }

  void ctrlASelectsAllAndCopyGivesUtf8WithLineFeeds() {
    Shown shown("zażółć\ngęślą jaźń\n");
    QTest::keyClick(shown.view.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(shown.view->SelectedText(), QStringLiteral("zażółć\ngęślą jaźń"));
    QCOMPARE(QString::fromStdString(shown.primary), QStringLiteral("zażółć\ngęślą jaźń"));
    QApplication::clipboard()->clear();
    QTest::keyClick(shown.view.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("zażółć\ngęślą jaźń"));
    QCOMPARE(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain;charset=utf-8")),
             QByteArray("zażółć\ngęślą jaźń"));
    QApplication::clipboard()->clear();
    QTest::keyClick(shown.view.get(), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("zażółć\ngęślą jaźń"));
  }

  void nothingIsEditable() {
    Shown shown("abc\n");
    QTest::keyClicks(shown.view.get(), QStringLiteral("xyz"));
    QTest::keyClick(shown.view.get(), Qt::Key_Delete);
    QTest::keyClick(shown.view.get(), Qt::Key_Backspace);
    QTest::keyClick(shown.view.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shown.view->PlainText(), QStringLiteral("abc"));
  }

  void theMouseSelects() {
    Shown shown("pierwszy wiersz\ndrugi wiersz\n");
    QWidget* viewport = shown.view->viewport();
    // Drag from "wiersz" of the first line to "drugi"'s end.
    QTest::mousePress(viewport, Qt::LeftButton, {}, shown.At(9));
    QTest::mouseMove(viewport, shown.At(21));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, shown.At(21));
    QCOMPARE(shown.view->SelectedText(), QStringLiteral("wiersz\ndrugi"));
    QCOMPARE(shown.primary, std::string("wiersz\ndrugi"));
    // Shift+click moves the selection's end.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, shown.At(18));
    QCOMPARE(shown.view->SelectedText(), QStringLiteral("wiersz\ndr"));
    // A double-click takes a word, a third click its line.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, shown.At(19));
    QCOMPARE(shown.view->SelectedText(), QStringLiteral("drugi"));
    QCOMPARE(shown.primary, std::string("drugi"));
    QTest::mousePress(viewport, Qt::LeftButton, {}, shown.At(19));
    QCOMPARE(shown.view->SelectedText(), QStringLiteral("drugi wiersz"));
    // A plain click drops the selection.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, shown.At(2));
    QVERIFY(!shown.view->HasSelection());
    QCOMPARE(static_cast<int>(shown.view->Caret()), 2);
  }

  void aPolishWordIsOneWord() {
    Shown shown("wynik: źdźbło, ćma\n");
    QTest::mouseDClick(shown.view->viewport(), Qt::LeftButton, {}, shown.At(10));
    QCOMPARE(shown.view->SelectedText(), QStringLiteral("źdźbło"));
  }

  void theContextMenuCopiesAndSelectsAll() {
    Shown shown("jeden dwa\n");
    QVERIFY(shown.view->findChild<QMenu*>() == nullptr);  // made when first asked for
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), shown.view->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(shown.view->viewport(), &event);
    QMenu* menu = shown.view->findChild<QMenu*>();
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("Kopiuj"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Zaznacz wszystko"));
    QVERIFY(!actions[0]->isEnabled());  // nothing selected
    menu->hide();
    actions[1]->trigger();
    QCOMPARE(shown.view->SelectedText(), QStringLiteral("jeden dwa"));
    QApplication::sendEvent(shown.view->viewport(), &event);
    QVERIFY(actions[0]->isEnabled());
    menu->hide();
    QApplication::clipboard()->clear();
    actions[0]->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("jeden dwa"));
  }

  void findSelectsTheNextMatchAndWraps() {
    Shown shown("Ala ma kota\nkot ma Alę\nKOT\n");
    ReportTextView& view = *shown.view;
    QCOMPARE(view.Find(QStringLiteral("kot"), false, true), FindOutcome::Found);
    QCOMPARE(static_cast<int>(view.Anchor()), 7);
    QCOMPARE(view.SelectedText(), QStringLiteral("kot"));
    QCOMPARE(view.Find(QStringLiteral("kot"), false, true), FindOutcome::Found);
    QCOMPARE(static_cast<int>(view.Anchor()), 12);
    QCOMPARE(view.Find(QStringLiteral("kot"), false, true), FindOutcome::Found);
    QCOMPARE(view.SelectedText(), QStringLiteral("KOT"));
    QCOMPARE(view.Find(QStringLiteral("kot"), false, true), FindOutcome::FoundAfterWrapping);
    QCOMPARE(static_cast<int>(view.Anchor()), 7);
    QCOMPARE(view.Find(QStringLiteral("kot"), false, false), FindOutcome::FoundAfterWrapping);
    QCOMPARE(view.SelectedText(), QStringLiteral("KOT"));
    QCOMPARE(view.Find(QStringLiteral("kot"), false, false), FindOutcome::Found);
    QCOMPARE(static_cast<int>(view.Anchor()), 12);
    // With case: only the two lower-case ones.
    QCOMPARE(view.Find(QStringLiteral("kot"), true, true), FindOutcome::FoundAfterWrapping);
    QCOMPARE(static_cast<int>(view.Anchor()), 7);
    QCOMPARE(view.Find(QStringLiteral("pies"), false, true), FindOutcome::NotFound);
    QCOMPARE(static_cast<int>(view.Anchor()), 7);  // the selection stays
    // Polish letters fold.
    QCOMPARE(view.Find(QStringLiteral("ALĘ"), false, true), FindOutcome::Found);
    QCOMPARE(view.SelectedText(), QStringLiteral("Alę"));
    QCOMPARE(view.Find(QStringLiteral("ALĘ"), true, true), FindOutcome::NotFound);
  }

  void aMatchFarDownIsScrolledIntoView() {
    Shown shown(Lines(500) + "igła\n" + Lines(500));
    QCOMPARE(shown.view->Find(QStringLiteral("igła"), false, true), FindOutcome::Found);
    const QRect match = shown.view->CharacterRect(shown.view->Anchor());
    QVERIFY(shown.view->viewport()->rect().contains(match));
  }

  void theTopLineStaysAcrossAResizeAndAFontChange() {
    // Lines that wrap differently at every width.
    Shown shown(Lines(300, "słowo słowo słowo słowo słowo słowo słowo słowo nr "), 30);
    ReportTextView& view = *shown.view;
    view.verticalScrollBar()->setValue(200);
    const std::size_t top = view.TopLine();
    QVERIFY(top > 50);
    view.resize(view.width() + 150, view.height());
    QCOMPARE(view.TopLine(), top);
    view.resize(view.width() - 250, view.height() + 40);
    QCOMPARE(view.TopLine(), top);
    view.setFont(MonoFont(14));
    QCOMPARE(view.TopLine(), top);
    // Scrolled to the very end too: narrower, the top line stays and the end moves down.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    const std::size_t last = view.TopLine();
    view.resize(view.width() - 100, view.height());
    QVERIFY(!view.AtEnd());
    QCOMPARE(view.TopLine(), last);
  }

  // At the very end, the end stays in view when the view gets shorter or
  // taller, as a followed report's must; a change of width alone keeps the top
  // line (above).
  void theEndStaysInViewWhenTheHeightChanges_data() {
    QTest::addColumn<QSize>("change");
    QTest::newRow("shorter") << QSize(0, -60);
    QTest::newRow("taller") << QSize(0, 60);
    QTest::newRow("shorter and narrower") << QSize(-50, -60);
  }

  void theEndStaysInViewWhenTheHeightChanges() {
    QFETCH(QSize, change);
    Shown shown(Lines(300), 40, 20);
    ReportTextView& view = *shown.view;
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(view.AtEnd());
    view.resize(view.size() + change);
    QVERIFY(view.AtEnd());
    QVERIFY(view.viewport()->rect().contains(view.CharacterRect(view.Text().Size() - 2)));
  }

  // The menu opened from the keyboard appears under the caret: by Shift+F10,
  // and by the Menu key, whose event Qt places where the view says its cursor is.
  void theKeyboardOpensTheMenuAtTheCaret_data() {
    QTest::addColumn<bool>("menuKey");
    QTest::newRow("Shift+F10") << false;
    QTest::newRow("Menu key") << true;
  }

  void theKeyboardOpensTheMenuAtTheCaret() {
    QFETCH(bool, menuKey);
    Shown shown(Lines(100), 40, 10);
    ReportTextView& view = *shown.view;
    view.verticalScrollBar()->setValue(50);
    const std::size_t caret = view.Text().LineStart(53) + 3;
    view.SetSelection(caret, caret);
    if (menuKey) {
      const QPoint at = view.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
      QContextMenuEvent event(QContextMenuEvent::Keyboard, at, view.mapToGlobal(at));
      QApplication::sendEvent(&view, &event);
    } else {
      QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier);
    }
    auto* menu = view.findChild<QMenu*>();
    QVERIFY(menu != nullptr);
    QVERIFY(menu->isVisible());
    const QRect at = view.CharacterRect(caret);
    QCOMPARE(menu->pos(), view.viewport()->mapToGlobal(QPoint(at.left(), at.bottom() + 1)));
    menu->hide();
  }

  void aPlaceIsKeptAcrossAReload() {
    const std::string text = Lines(400);
    Shown shown(text);
    ReportTextView& view = *shown.view;
    view.verticalScrollBar()->setValue(120);
    view.SetSelection(2000, 2010);
    const vor::viewer::ViewPlace place = view.Place();
    QVERIFY(!place.atEnd);
    view.Output().Clear();
    view.Output().AppendLines(text);
    QCOMPARE(view.TopLine(), std::size_t{0});
    view.RestorePlace(place);
    QCOMPARE(view.TopLine(), place.topLine);
    QCOMPARE(view.Anchor(), std::size_t{2000});
    QCOMPARE(view.Caret(), std::size_t{2010});
    // At the end it stays at the end, however much more there is.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    const vor::viewer::ViewPlace end = view.Place();
    QVERIFY(end.atEnd && view.AtEnd());
    view.Output().Clear();
    view.Output().AppendLines(text + Lines(100));
    view.RestorePlace(end);
    QVERIFY(view.AtEnd());
  }

  void theWheelScrolls() {
    Shown shown(Lines(300));
    QWheelEvent down(QPointF(10, 10), shown.view->viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(shown.view->viewport(), &down);
    QCOMPARE(shown.view->verticalScrollBar()->value(), QApplication::wheelScrollLines());
  }

  void aHugeLineWrapsAndScrollsToItsEnd() {
    const std::string line(20 * 1024 * 1024, 'a');
    Shown shown("baner\n" + line + "\nkoniec\n", 40);
    ReportTextView& view = *shown.view;
    const int rows = 1 + 20 * 1024 * 1024 / 40 + 1;
    QCOMPARE(view.verticalScrollBar()->maximum() + view.verticalScrollBar()->pageStep(), rows);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(view.AtEnd());
    view.viewport()->repaint();
    QTest::keyClick(&view, Qt::Key_PageUp);
    view.viewport()->repaint();
    QCOMPARE(static_cast<int>(view.Caret()) > 6, true);
  }

  void assistiveTechnologyReadsTextCaretAndSelection() {
    Shown shown("zażółć\ngęślą 😀 jaźń\n");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown.view.get());
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().readOnly && accessible->state().multiLine);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    const QString whole = QStringLiteral("zażółć\ngęślą 😀 jaźń");
    QCOMPARE(text->characterCount(), whole.size());
    QCOMPARE(text->text(7, 12), QStringLiteral("gęślą"));
    QCOMPARE(text->text(13, 20), QStringLiteral("😀 jaźń"));  // the emoji is two UTF-16 units
    shown.view->SetSelection(std::string("zażółć\n").size(), std::string("zażółć\ngęślą").size());
    QCOMPARE(text->selectionCount(), 1);
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    QCOMPARE(start, 7);
    QCOMPARE(end, 12);
    QCOMPARE(text->cursorPosition(), 12);
    text->setSelection(0, 16, 20);
    QCOMPARE(shown.view->SelectedText(), QStringLiteral("jaźń"));
    text->setCursorPosition(3);
    QVERIFY(!shown.view->HasSelection());
    QCOMPARE(shown.view->Caret(), std::string("zaż").size());
    const QRect third = text->characterRect(2);
    QCOMPARE(text->offsetAtPoint(third.center()), 2);
  }

  // A hand-edited settings file may name a proportional font: every character is
  // measured, and no row runs past the right edge.
  void aProportionalFontWrapsWithinTheWidth() {
    const std::string line =
        "Wiele wąskich iii i szerokich WWW MMM słów, mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm\n";
    Shown shown(line + line, 30);
    shown.view->setFont(QFont(proportionalFamily, 10));
    const int right = shown.view->viewport()->width();
    int rows = 0;
    int lastTop = -1;
    for (std::size_t at = 0; at + 1 < line.size(); at = vor::viewer::NextCharacter(line, at)) {
      const QRect rect = shown.view->CharacterRect(at);
      if (line[at] != ' ') QVERIFY2(rect.right() <= right, qPrintable(QString::number(at)));
      if (rect.top() != lastTop) ++rows;
      lastTop = rect.top();
    }
    QVERIFY(rows >= 3);
    QTest::mouseDClick(shown.view->viewport(), Qt::LeftButton, {}, shown.At(7));
    QCOMPARE(shown.view->SelectedText(), QStringLiteral("wąskich"));
  }

  void aModelTheViewDoesNotOwnIsShownAndFollowed() {
    Shown shown("własny\n", 40, 10);
    ReportTextView& view = *shown.view;
    CountingReportModel model(Lines(1000));
    view.SetModel(&model);
    QCOMPARE(view.Text().LineCount(), std::size_t{1000});
    QCOMPARE(ScrollRows(view), std::uint64_t{1000});
    // Painting reads the rows on screen, no others.
    view.verticalScrollBar()->setValue(500);
    model.ForgetReads();
    view.viewport()->grab();
    const std::vector<std::size_t> painted = model.LinesTouched();
    QVERIFY(!painted.empty());
    QVERIFY(std::ranges::all_of(painted, [](std::size_t line) { return line >= 500 && line < 500 + 12; }));
    // Keys, the mouse, finding and copying go through it.
    QCOMPARE(view.Find(QStringLiteral("WIERSZ 700"), false, true), FindOutcome::Found);
    QCOMPARE(view.SelectedText(), QStringLiteral("wiersz 700"));
    QVERIFY(view.viewport()->rect().contains(view.CharacterRect(view.Anchor())));
    QTest::keyClick(&view, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view.SelectedText(), QStringLiteral("wiersz 700\n"));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, shown.At(model.LineStart(701) + 2));
    QCOMPARE(view.SelectedText(), QStringLiteral("wiersz"));
    // Its new lines and its clearing are followed.
    model.Append(Lines(5, "nowy "));
    QCOMPARE(ScrollRows(view), std::uint64_t{1005});
    model.Clear();
    QVERIFY(view.PlainText().isEmpty());
    QCOMPARE(view.Caret(), std::size_t{0});
    model.Append("po\n");
    QCOMPARE(view.PlainText(), QStringLiteral("po"));
    // The view's own text, written meanwhile, comes back; the other is no longer followed.
    view.Output().Clear();
    view.Output().AppendLines("zapisany\n");
    QCOMPARE(view.PlainText(), QStringLiteral("po"));
    view.SetModel(nullptr);
    QCOMPARE(view.PlainText(), QStringLiteral("zapisany"));
    model.Append(Lines(50));
    QCOMPARE(view.PlainText(), QStringLiteral("zapisany"));
    QCOMPARE(view.verticalScrollBar()->maximum(), 0);  // one line, nothing to scroll
  }

  // Lines that begin below the screen repaint the scroll bar and not the text: a report
  // read in chunks does not paint the same screen again for every chunk.
  void linesAppendedBelowTheScreenLeaveTheTextUnpainted() {
    Shown shown("", 40, 10);
    ReportTextView& view = *shown.view;
    CountingReportModel model(Lines(3));
    view.SetModel(&model);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PaintCounter text(view.viewport());
    PaintCounter bar(view.verticalScrollBar());
    model.Append(Lines(100, "dalej "));  // its first lines fill the screen
    QTRY_VERIFY(text.count > 0);
    QCOMPARE(view.TopLine(), std::size_t{0});
    text.count = bar.count = 0;
    model.Append(Lines(100, "niżej "));
    QTRY_VERIFY(bar.count > 0);  // a window's dirty widgets are painted together
    QCOMPARE(text.count, 0);
    QCOMPARE(ScrollRows(view), std::uint64_t{203});
    // At the end, what comes is on screen.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QTRY_VERIFY(text.count > 0);
    text.count = 0;
    model.Append("ostatni\n");
    QTRY_VERIFY(text.count > 0);
  }

  void rowsTheModelMeasuredAreShownUntilMeasuredAgain() {
    Shown shown("", 40, 10);
    ReportTextView& view = *shown.view;
    CountingReportModel model(Lines(300, "słowo słowo słowo słowo słowo słowo słowo słowo nr "));
    model.MeasureRows(view.WorkerRowMetrics());
    QSignalSpy asked(&view, &ReportTextView::RowMetricsChanged);
    model.ForgetReads();
    view.SetModel(&model);
    QCOMPARE(asked.count(), 0);        // measured as the view would have
    QVERIFY(model.linesRead.empty());  // and not again by the view
    QCOMPARE(ScrollRows(view), model.MeasuredRows()->RowCount());
    view.verticalScrollBar()->setValue(200);
    const std::size_t top = view.TopLine();
    const std::uint64_t rows = ScrollRows(view);
    // Wider: the rows stay as they were measured, under the same top line, and new
    // ones are asked for.
    view.resize(view.width() + 150, view.height());
    QCOMPARE(asked.count(), 1);
    QCOMPARE(view.TopLine(), top);
    QCOMPARE(ScrollRows(view), rows);
    view.viewport()->grab();
    // Measured anew for the width: fewer rows, the same top line, nothing more asked.
    model.MeasureRows(view.WorkerRowMetrics());
    view.MeasuredRowsReplaced();
    QVERIFY(ScrollRows(view) < rows);
    QCOMPARE(view.TopLine(), top);
    QCOMPARE(asked.count(), 1);
    // A change of height alone gives the same rows; a font of other cells does not.
    view.resize(view.width(), view.height() + 40);
    QCOMPARE(asked.count(), 1);
    view.setFont(MonoFont(14));
    QCOMPARE(asked.count(), 2);
    QCOMPARE(view.TopLine(), top);
  }

  // The metrics handed to a worker lay a proportional font's Polish text out as the
  // view lays it out itself, measured on another thread.
  void workerMetricsLayTheTextOutAsTheViewDoes() {
    const std::string line = "Wiele wąskich iii i szerokich WWW MMM słów, zażółć gęślą jaźń ŁÓDŹ\tmmmmmmmmmmmmmmmmmm\n";
    Shown shown(line + line, 30);
    ReportTextView& view = *shown.view;
    view.setFont(QFont(proportionalFamily, 10));
    std::vector<QRect> own;
    for (std::size_t at = 0; at < 2 * line.size(); at = vor::viewer::NextCharacter(line + line, at)) {
      own.push_back(view.CharacterRect(at));
    }
    CountingReportModel model(line + line);
    const vor::viewer::RowMetrics metrics = view.WorkerRowMetrics();
    std::thread worker([&model, metrics] { model.MeasureRows(metrics); });
    worker.join();
    QSignalSpy asked(&view, &ReportTextView::RowMetricsChanged);
    view.SetModel(&model);
    QCOMPARE(asked.count(), 0);
    std::size_t i = 0;
    for (std::size_t at = 0; at < 2 * line.size(); at = vor::viewer::NextCharacter(line + line, at)) {
      QCOMPARE(view.CharacterRect(at), own[i++]);
    }
  }

  void aDarkPaletteGetsAWhiteBase() {
    Shown shown("tekst\n");
    QPalette dark = shown.view->palette();
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2e, 0x32));  // Breeze Dark
    dark.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    shown.view->setPalette(dark);
    QCOMPARE(shown.view->BaseColour(), QColor(Qt::white));
    QCOMPARE(shown.view->TextColour(), QColor(Qt::black));
    QCOMPARE(shown.view->viewport()->grab().toImage().pixelColor(shown.view->viewport()->width() - 3, 3),
             QColor(Qt::white));
    QPalette light = shown.view->palette();
    light.setColor(QPalette::Base, QColor(0xfc, 0xfc, 0xf0));
    light.setColor(QPalette::Text, QColor(Qt::darkBlue));  // a colour from the settings
    shown.view->setPalette(light);
    QCOMPARE(shown.view->BaseColour(), QColor(0xfc, 0xfc, 0xf0));
    QCOMPARE(shown.view->TextColour(), QColor(Qt::darkBlue));
  }
};

QTEST_MAIN(ReportTextViewTest)
#include "report_text_view_test.moc"
