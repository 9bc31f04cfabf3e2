#pragma once

// Tests drive modal windows (message boxes, input boxes, windows under exec())
// from inside their own event loop: a watch looks for the next modal window to
// open and hands it to the test, which reads it and closes it.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace tarvelin::test {

// Calls `act` once, with the first modal window other than `except` that is
// shown while the watch lives. Looks at the modal stack whenever the event
// loop runs; the test's function timeout guards a window that never opens.
class ModalWatch {
 public:
  explicit ModalWatch(std::function<void(QWidget*)> act, QWidget* except = nullptr)
      : act_(std::move(act)), except_(except) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }
  ModalWatch(const ModalWatch&) = delete;
  ModalWatch& operator=(const ModalWatch&) = delete;

  bool Fired() const { return fired_; }

 private:
  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == except_ || !modal->isVisible()) return;
    timer_.stop();
    fired_ = true;
    act_(modal);
  }

  std::function<void(QWidget*)> act_;
  QPointer<QWidget> except_;
  QTimer timer_;
  bool fired_ = false;
};

// What a message box showed, as the player sees it.
struct SeenBox {
  bool opened = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
};

// Records the next message box and closes it with its button.
class BoxWatch {
 public:
  explicit BoxWatch(QWidget* except = nullptr)
      : watch_(
            [this](QWidget* modal) {
              seen_.opened = true;
              seen_.title = modal->windowTitle();
              if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen_.text = box->text();
                seen_.icon = box->icon();
                seen_.format = box->textFormat();
              }
              modal->close();
            },
            except) {}

  const SeenBox& Seen() const { return seen_; }

 private:
  SeenBox seen_;
  ModalWatch watch_;
};

}  // namespace tarvelin::test
