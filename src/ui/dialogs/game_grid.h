#pragma once

#include <QList>
#include <QPushButton>
#include <array>

namespace tarvelin {

// The 25 game buttons cmdTrade(0..24) of the bidding and order dialogs: five
// levels (6 to 10) in rows, the strains пик, треф, бубен, черв, без козыря in
// columns. Button i makes bid or order i.
class GameGrid : public QObject {
  Q_OBJECT

 public:
  static constexpr int kGames = 25;

  explicit GameGrid(QWidget* dialog);

  void Enable(const std::array<bool, kGames>& enabled);
  // "6♠" .. "10♥", "6БК" .. "10БК".
  static QString Caption(int game);

 Q_SIGNALS:
  void clicked(int game);

 private:
  QList<QPushButton*> buttons_;
};

}  // namespace tarvelin
