#include "ui/main_window.h"

#include <QPalette>
#include <QStatusBar>

namespace tarvelin {

namespace {
// Twips to pixels at 96 dots per inch.
constexpr int Px(int twips) { return twips / 15; }
}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Тарвелин"));
  setFixedSize(Px(8085), Px(7185));
  QPalette table = palette();
  table.setColor(QPalette::Window, QColor(0, 128, 0));
  setPalette(table);
  setAutoFillBackground(true);
  statusBar()->setSizeGripEnabled(false);
}

}  // namespace tarvelin
