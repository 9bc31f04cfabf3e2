#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

namespace tarvelin {

// A place on the table that shows one card picture, the back, or nothing.
// It is a button, so a click, the keyboard (Enter, Space) and assistive
// technology all play the card the same way; its accessible name is the
// card's name, "Рубашка" for a back, empty for an empty place. An empty place
// lets clicks through to the card it lies over. The picture is drawn for the
// size the place has, at the screen's pixel ratio.
class CardPlace : public QAbstractButton {
  Q_OBJECT

 public:
  explicit CardPlace(QWidget* parent);

  // A card's key (CardName or "Рубашка"), or "" for nothing. The place takes
  // no keyboard focus until SetTurnMarks says it may be played.
  void ShowCard(const QString& key);
  const QString& Key() const { return key_; }

  // On the player's turn: a card that may not be played now is dimmed; the
  // keyboard reaches only the cards that may be.
  void SetTurnMarks(bool dimmed, bool keyboard);
  bool Dimmed() const { return dimmed_; }

  QSize sizeHint() const override;

  // What the place covers with opaque picture, in its own coordinates: all
  // of it that is in sight but the rounded corners' band; nothing when it
  // shows no picture.
  QRegion SolidPart() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FocusNeighbour(int step);
  QRegion ShownPart() const;

  QString key_;
  bool dimmed_ = false;
  bool picture_ = false;  // the key is one a picture is drawn for
  // While the player drags the window's edge the picture drawn last is
  // stretched to the new size (see LiveResize).
  QPixmap drawn_;
  QString drawnKey_;
  bool drawnDimmed_ = false;
};

}  // namespace tarvelin
