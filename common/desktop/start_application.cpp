#include "common/desktop/start_application.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/desktop/display_check.h"
#include "common/desktop/platform_choice.h"
#include "common/desktop/platform_plugins.h"

namespace vor::desktop {
namespace {

// A message of Qt's, held back while the application is made. The context's
// strings are Qt's own constants.
struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};

// While the application is made: Qt's own handler for its messages, what Qt
// said so far, and what to say instead of its fatal message. A message handler
// is a plain function, so they are kept here.
QtMessageHandler qtHandler = nullptr;
std::vector<HeldMessage> heldMessages;
std::string messageInsteadOfAbort;

// Qt ends a start it cannot make with a fatal message and an abort; the
// English warnings before it are left out then, the Polish line says it all.
void HoldMessagesAndSayNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    heldMessages.push_back({type, context.file, context.line, context.function, context.category, text});
    return;
  }
  std::fputs(messageInsteadOfAbort.c_str(), stderr);
  std::_Exit(kNoDisplayStatus);
}

// Qt started: what it said goes out as it would have.
void ReleaseHeldMessages() {
  qInstallMessageHandler(qtHandler);
  for (const HeldMessage& m : std::exchange(heldMessages, {})) {
    const QMessageLogContext context(m.file, m.line, m.function, m.category);
    qtHandler(m.type, context, m.text);
  }
}

}  // namespace

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, std::string_view program,
                                               std::string_view advice) {
  const PlatformChoice choice = ChoosePlatform(DisplayEnvironmentNow(), InstalledPlatformPlugins());
  if (!choice.platforms) {
    std::fputs(NoDisplayMessage(program, choice.problem, advice).c_str(), stderr);
    return nullptr;
  }
  qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*choice.platforms));
  messageInsteadOfAbort = NoDisplayMessage(program, NoConnectionProblem(*choice.platforms), advice);
  qtHandler = qInstallMessageHandler(&HoldMessagesAndSayNoDisplay);
  auto app = std::make_unique<QApplication>(argc, argv);
  ReleaseHeldMessages();
  return app;
}

}  // namespace vor::desktop
