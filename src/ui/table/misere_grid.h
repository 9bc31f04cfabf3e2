#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <cstdint>

namespace tarvelin {

// pctMisereArea: the misere declarer's twelve cards by suit (columns) and rank
// (rows); a card out of play is struck through.
class MisereGrid : public QWidget {
  Q_OBJECT

 public:
  explicit MisereGrid(QWidget* parent);

  // Hides every rank label and clears the strikes.
  void Clear();
  // Shows the label of one card, struck through or not. Suits 1..4 (пик,
  // треф, бубен, черв), ranks 7..14; anything else is ignored.
  void ShowCard(std::int16_t rank, std::int16_t suit, bool struck);
  void StrikeCard(std::int16_t rank, std::int16_t suit);
  void StrikeSuit(std::int16_t suit);

 private:
  QLabel* RankLabel(std::int16_t rank, std::int16_t suit) const;
  static void SetStruck(QLabel* label, bool struck);

  // [suit - 1][rank - 7]
  std::array<std::array<QLabel*, 8>, 4> ranks_{};
};

}  // namespace tarvelin
