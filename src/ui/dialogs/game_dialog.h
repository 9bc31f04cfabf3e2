#pragma once

#include <QDialog>
#include <QString>

namespace tarvelin {

struct Variables;

// A modal dialog of the game with a fixed frame and no close box: the only
// way out is one of its own buttons, so neither Esc nor the window manager's
// close ends it, unless the dialog lets Esc close it (LetEscClose). Answers
// the keys every window shares (C, F1); other keys do nothing.
class GameDialog : public QDialog {
  Q_OBJECT

 public:
  GameDialog(Variables& v, const QString& helpPage, QWidget* parent);

  // Esc and the window manager would reject the dialog; it has no such exit,
  // unless Esc closes it.
  void reject() override {
    if (escCloses_) QDialog::reject();
  }

  // A line above the buttons that says what is asked ("Компьютер заказал
  // 7 пик."): the dialog grows to hold it and keeps its centre.
  void ShowQuestion(const QString& text);

 protected:
  // Puts the dialog at the centre of its screen, `raiseTwips` higher.
  void PlaceOnScreen(int raiseTwips);
  // For a window whose "Закрыть" is also the cancel button: Esc closes it.
  void LetEscClose() { escCloses_ = true; }
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  Variables& v_;

 private:
  QString helpPage_;
  bool escCloses_ = false;
};

}  // namespace tarvelin
