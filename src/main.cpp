#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "settings/settings_files.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  using namespace tarvelin;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const CommandLineParse parse = ParseCommandLine(args);
  if (!parse.options) {
    std::cerr << parse.error << "\n" << UsageText();
    return 1;
  }
  const CommandLine& options = *parse.options;
  if (options.mode == CommandLine::Mode::Unconfig) {
    DeleteSettingsFiles(DefaultSettingsFolder());
    return 1;
  }

  QApplication app(argc, argv);
  MainWindow window;
  window.show();
  return app.exec();
}
