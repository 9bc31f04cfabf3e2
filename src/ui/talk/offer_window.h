#pragma once

#include <QDialog>

#include "core/variables.h"

class QCheckBox;
class QPushButton;
class QTextEdit;

namespace tarvelin {

// frmOffer: the peer's offer to end the deal ("Принять" / "Отклонить"), or a
// message ("Ответить" / "OK") or standard phrase ("OK") from the peer, with
// the box "Показывать все сообщения.". A new window for every use, shown
// modally: exec() returns Accepted for "Принять" or "Ответить" and Rejected
// for the other button, Esc or closing.
//
// The text comes from the peer and is shown as it stands, never as markup. A
// long text wraps within the window's width; the window grows downwards to a
// few lines and scrolls beyond them.
class OfferWindow : public QDialog {
  Q_OBJECT

 public:
  // `v` answers the key C (the conventions box, once connected).
  explicit OfferWindow(Variables& v, QWidget* parent = nullptr);

  void SetOffer(const QString& caption, const QString& text);
  void SetMessage(const QString& caption, const QString& text, bool canReply, bool showAllMessages);

  // The box "Показывать все сообщения." as the player left it.
  bool ShowAllMessages() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetText(const QString& text);
  void FitText();

  QTextEdit* text_ = nullptr;
  QCheckBox* showAll_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* discard_ = nullptr;
};

}  // namespace tarvelin
