#pragma once

#include <optional>
#include <vector>

#include "core/deal_record.h"
#include "strategy/verdict.h"
#include "ui/dialogs/game_dialog.h"

class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace tarvelin {

struct Variables;

// "Записи": every deal of a game, one a line (dealer, game, tricks,
// points); the deal chosen shows its three hands, the talon and the discard
// as dealt, the bidding, and its play trick by trick with steps back and
// forward. A card that cost its side tricks by the verdict is marked, with
// the card that would have kept them. Changes nothing.
class RecordWindow : public GameDialog {
  Q_OBJECT

 public:
  RecordWindow(Variables& v, GameRecord record, const QString& title, QWidget* parent = nullptr);

  // The deal shown (index among the listed deals) and how many of its tricks.
  void ShowDeal(int index);
  void Step(int tricks);
  int ShownTricks() const { return shownTricks_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Redraw();
  int TrickCount() const;

  GameRecord record_;
  std::vector<const DealRecord*> deals_;
  int shown_ = -1;
  int shownTricks_ = 0;
  std::optional<strategy::Verdict> verdict_;
  QListWidget* list_ = nullptr;
  QTextBrowser* view_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* forward_ = nullptr;
  QLabel* step_ = nullptr;
};

}  // namespace tarvelin
