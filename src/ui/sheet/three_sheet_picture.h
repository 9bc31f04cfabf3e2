#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <vector>

#include "game/three_game.h"

namespace tarvelin {

// The score sheet of a pool for three as players draw it on paper: a
// rectangle with the pool's length in a circle at its centre, three lines
// from the circle parting it into the players' sectors (the player's at the
// bottom, the one at his left on the left, the other on the right), and in
// each sector from the circle outwards the mountain, the pool and the whists,
// the whists parted in two, one part on each of the other players. Each
// entry is the chain of its running totals ("2.6.10"), as written deal after
// deal. Drawn in lines and text at whatever size the widget has, so it is
// sharp at any zoom.
class ThreeSheetPicture : public QWidget {
  Q_OBJECT

 public:
  ThreeSheetPicture(const std::vector<three::DealReport>& deals,
                    const std::array<std::string, three::kPlayers>& names, QWidget* parent);

  // The chain written in a cell: "2.6.10", each total once, in the order
  // written; empty when the cell was never written.
  static QString Chain(const std::vector<std::int64_t>& totals);

  // What one cell of the sheet says, for the tests and for the screen
  // reader: "pool 0", "mountain 2", "whists 1 on 0" (seat numbers).
  QString CellText(const QString& cell) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Cells {
    std::array<QString, three::kPlayers> pool;
    std::array<QString, three::kPlayers> mountain;
    std::array<std::array<QString, three::kPlayers>, three::kPlayers> whists;
  };

  Cells cells_;
  std::array<QString, three::kPlayers> names_;
  int poolLength_ = 0;
};

}  // namespace tarvelin
