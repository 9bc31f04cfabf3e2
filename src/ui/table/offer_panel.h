#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace tarvelin {

class LinkLabel;

// pctOfferArea: "Предложить" and six slots, each holding a code ("Kerbo019:"
// an offer, "Kerbo029:" the phrases, "Kerbo028:" a message, "Kerbo016:" an
// empty slot) that says what a click on it does. Below them a seventh line,
// "7. История", opens the message history; it is no offer and has no code.
class OfferPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSlots = 6;

  explicit OfferPanel(QWidget* parent);

  // Puts a code on a slot: captioned with its number and what it does, or
  // hidden for the empty slot.
  void SetupSlot(int slot, const QString& code);
  void HideSlot(int slot);
  QString Code(int slot) const;

 Q_SIGNALS:
  void slotClicked(int slot);
  void historyClicked();

 private:
  QList<LinkLabel*> slots_;
  QList<QString> codes_;
};

}  // namespace tarvelin
