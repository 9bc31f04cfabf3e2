#pragma once

#include <QDialog>

class QTableWidget;

namespace tarvelin {

struct Variables;

// The messages and phrases of this game, both players', in the order they
// went: deal number, sender and text, each as plain text. Opened from the
// offers panel ("История") and with the key L of the table.
class HistoryWindow : public QDialog {
  Q_OBJECT

 public:
  explicit HistoryWindow(Variables& v, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitRows();

  QTableWidget* list_;
};

}  // namespace tarvelin
