#pragma once

#include <QLabel>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace tarvelin {

class CardPlace;

// One place of the table (pctAreaLeft, pctAreaRight, pctAreaCntr): its card
// places, each lying over the one before it, and the name label below them.
class HandPanel : public QWidget {
  Q_OBJECT

 public:
  // `place` is "Left", "Right" or "Cntr"; it names the panel and its
  // controls. The bottom panel has twelve places for the discard.
  HandPanel(const QString& place, int places, Qt::Alignment nameAlignment, QWidget* parent);

  // Ten cards in a row at their normal height ("" an empty place).
  void ShowCards(const QStringList& keys);
  // The twelve cards of the discard: the panel widens, the chosen cards stand
  // raised and the name label makes way for the lowered ones.
  void ShowDiscardCards(const QStringList& keys, const QList<bool>& raised);

  // Which cards are dimmed (may not be played now) and which the keyboard
  // reaches (may be clicked now), by place; none outside the player's turn.
  void SetTurnMarks(const QList<bool>& dimmed, const QList<bool>& keyboard);
  CardPlace* FirstKeyboardCard() const;
  // Raises the card drawn at `shown` above the others (the hint's card),
  // until the hand is shown again.
  void RaiseCard(int shown);

  void SetName(const QString& text);
  void SetHighlighted(bool highlighted);
  QLabel* NameLabel() const { return name_; }

 Q_SIGNALS:
  void cardClicked(int place);

 private:
  void SetWidth(int twips);

  QList<CardPlace*> places_;
  QLabel* name_;
};

}  // namespace tarvelin
