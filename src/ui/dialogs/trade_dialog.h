#pragma once

#include "cards/bids.h"
#include "ui/dialogs/game_dialog.h"

namespace tarvelin {

class GameGrid;

// frmTrade ("Торговля"): the local player's bid. Only the bids the rules allow
// can be pressed; with jumps forbidden a game above the lowest one on offer
// is not taken and the dialog stays open.
class TradeDialog : public GameDialog {
  Q_OBJECT

 public:
  TradeDialog(Variables& v, const BidOptions& options, QWidget* parent);

  // -1 pass, 14.5 misere, 0..24 a game; valid once the dialog has closed.
  float Bid() const { return bid_; }

 private:
  void Choose(float bid);

  BidOptions options_;
  float bid_ = kPass;
};

}  // namespace tarvelin
