// The floors the programs' start-up is measured against: the least a Qt Widgets
// program does to show a window. `startup_floor empty` shows an empty window;
// `startup_floor button` one holding a push button with a caption in a chosen
// font, as both programs' windows do.
#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
  const bool withButton = argc > 1 && std::strcmp(argv[1], "button") == 0;
  QApplication app(argc, argv);
  QWidget window;
  window.resize(277, 373);
  if (withButton) {
    auto* button = new QPushButton(QStringLiteral("&Sin"), &window);  // owned by the window
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(13);
    font.setBold(true);
    button->setFont(font);
    button->setGeometry(16, 120, 41, 33);
  }
  window.show();
  return QApplication::exec();
}
