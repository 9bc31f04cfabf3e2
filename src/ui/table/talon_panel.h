#pragma once

#include <QWidget>

namespace tarvelin {

class CardPlace;
class LinkLabel;

// pctStockArea: "Прикуп", the two talon cards face up, and its "Далее".
class TalonPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TalonPanel(QWidget* parent);

  void ShowCards(const QString& first, const QString& second);

 Q_SIGNALS:
  void nextClicked();

 private:
  CardPlace* first_;
  CardPlace* second_;
};

}  // namespace tarvelin
