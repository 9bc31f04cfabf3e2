#pragma once

// Answers the modal windows a window test opens by a click (a question box, the
// conventions box, the statistics window), from inside their own event loop,
// and remembers what each one was.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace tarvelin::test {

struct SeenModal {
  QString objectName;
  QString title;
  QString text;  // a message box's text
};

class ModalAnswer {
 public:
  // Every modal window that opens above `below` is answered: a message box by
  // its `button` (or Esc when it has none), any other window by Esc.
  ModalAnswer(QWidget* below, QMessageBox::StandardButton button) : below_(below) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, button] { Answer(button); });
    timer_.start();
  }

  const QList<SeenModal>& Seen() const { return seen_; }

 private:
  void Answer(QMessageBox::StandardButton button) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == below_ || modal == answered_) return;
    answered_ = modal;
    SeenModal seen{modal->objectName(), modal->windowTitle(), {}};
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box != nullptr) seen.text = box->text();
    seen_.append(seen);
    if (box != nullptr && box->button(button) != nullptr) {
      box->button(button)->click();
    } else {
      QTest::keyClick(modal, Qt::Key_Escape);
    }
  }

  QWidget* below_;
  QPointer<QWidget> answered_;
  QTimer timer_;
  QList<SeenModal> seen_;
};

}  // namespace tarvelin::test
