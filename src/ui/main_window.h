#pragma once

#include <QMainWindow>

namespace tarvelin {

// frmMain: the green card table seen from the local player's seat.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace tarvelin
