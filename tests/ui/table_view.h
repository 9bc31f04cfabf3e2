#pragma once

// Reading the card table as a player sees it, in the short card notation of
// the rule tests: "7S QH AD", "##" for a back, "--" for an empty place.

#include <QString>
#include <QWidget>
#include <QtTest>

#include "cards/deck.h"
#include "cards/notation.h"
#include "ui/pictures/card_pictures.h"
#include "ui/table/card_place.h"

namespace tarvelin::test {

inline QString KeyNotation(const QString& key) {
  if (key.isEmpty()) return QStringLiteral("--");
  if (key == CardBackKey()) return QStringLiteral("##");
  for (std::int16_t suit = 1; suit <= 4; ++suit) {
    for (std::int16_t rank = 7; rank <= 14; ++rank) {
      const Card card{rank, suit, kHeld};
      if (QString::fromStdString(CardName(card)) == key)
        return QString::fromStdString(Notation(card));
    }
  }
  return QStringLiteral("?");
}

inline CardPlace* CardAt(QWidget* window, const QString& name) {
  auto* place = window->findChild<CardPlace*>(name);
  if (place == nullptr) qFatal("no card place %s", qPrintable(name));
  return place;
}

// The cards of a hand panel ("Cntr", "Left", "Right"), places 0 to count - 1.
inline QString HandShown(QWidget* window, const QString& place, int count = 10) {
  QStringList cards;
  for (int i = 0; i < count; ++i)
    cards.append(
        KeyNotation(CardAt(window, QStringLiteral("imgCard%1(%2)").arg(place).arg(i))->Key()));
  return cards.join(QLatin1Char(' '));
}

// A click where the player would click: on a point of `target`, delivered to
// whatever widget of the window lies on top there (cards overlap).
inline void ClickAt(QWidget* target, QPoint pos) {
  QWidget* window = target->window();
  const QPoint inWindow = target->mapTo(window, pos);
  QWidget* top = window->childAt(inWindow);
  if (top == nullptr) top = window;
  QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(window, inWindow));
}

// A click on the strip of a card that shows from under its neighbour.
inline void ClickCard(QWidget* card) { ClickAt(card, QPoint(4, card->height() / 2)); }

}  // namespace tarvelin::test
