#pragma once

// Tests drive modal windows (message boxes, input boxes, windows under exec())
// from inside their own event loop: a watch looks for the next modal window to
// open and hands it to the test, which reads it and closes it.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace tarvelin::test {

// Hands each modal window that opens while the watch lives (other than
// `except`) to the next of `acts`, in order, until all have had one. Looks at
// the modal stack whenever the event loop runs; the test's function timeout
// guards a window that never opens.
class ModalWatch {
 public:
  using Act = std::function<void(QWidget*)>;

  explicit ModalWatch(std::vector<Act> acts, QWidget* except = nullptr)
      : acts_(std::move(acts)), except_(except) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }
  explicit ModalWatch(Act act, QWidget* except = nullptr)
      : ModalWatch(std::vector<Act>{std::move(act)}, except) {}
  ModalWatch(const ModalWatch&) = delete;
  ModalWatch& operator=(const ModalWatch&) = delete;

  // How many windows have been handed over so far.
  std::size_t Handled() const { return handled_; }

 private:
  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == except_ || modal == last_ || !modal->isVisible()) return;
    last_ = modal;
    const Act& act = acts_[handled_++];
    if (handled_ == acts_.size()) timer_.stop();
    act(modal);
  }

  std::vector<Act> acts_;
  QPointer<QWidget> except_;
  QPointer<QWidget> last_;
  QTimer timer_;
  std::size_t handled_ = 0;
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
