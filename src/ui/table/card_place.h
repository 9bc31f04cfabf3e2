#pragma once

#include <QAbstractButton>
#include <QString>

namespace tarvelin {

// A place on the table that shows one card picture, the back, or nothing.
// It is a button, so a click, the keyboard (Tab, Space) and assistive
// technology all play the card the same way; its accessible name is the
// card's name, "Рубашка" for a back, empty for an empty place. An empty place
// lets clicks through to the card it lies over.
class CardPlace : public QAbstractButton {
  Q_OBJECT

 public:
  explicit CardPlace(QWidget* parent);

  // A card's key (CardName or "Рубашка"), or "" for nothing.
  void ShowCard(const QString& key);
  const QString& Key() const { return key_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString key_;
};

}  // namespace tarvelin
