#pragma once

#include <QDialog>
#include <functional>

#include "core/variables.h"

class QListWidget;
class QPushButton;

namespace tarvelin {

// frmStdChat ("Фразы"): the 64 standard phrases in their fixed order. The
// chosen phrase goes to the peer as its number, by "Отправить" or a double
// click; "Отмена" or Esc closes the window without sending. Shown modally.
class PhrasesWindow : public QDialog {
  Q_OBJECT

 public:
  using SendPhrase = std::function<void(int number)>;

  // `v` answers the key C (the conventions box, once connected).
  PhrasesWindow(Variables& v, SendPhrase send, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Send();

  SendPhrase send_;
  QListWidget* list_ = nullptr;
  QPushButton* sendButton_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace tarvelin
