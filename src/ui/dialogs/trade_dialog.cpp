/*
 * Builds the bidding dialog from a grid of games, a misere button and a pass button, each enabled
 * by the BidOptions it was given. Every press goes through Choose, which stores the bid and
 * accepts, so Bid is read once the dialog has closed. A grid click first has to pass
 * BidButtonTakesEffect with the trade-jumps convention, and a click it rejects leaves the dialog
 * open.
 */
#include "ui/dialogs/trade_dialog.h"

#include <QPushButton>

#include "core/variables.h"
#include "ui/dialogs/game_grid.h"
#include "ui/common/make_button.h"
#include "ui/common/twips.h"

namespace tarvelin {

namespace {

// Layout of the bidding dialog, in twips.
constexpr int kWidth = 3375;
constexpr int kHeight = 3255;
constexpr TwipsBox kMisereButton{240, 2640, 1335, 375};
constexpr TwipsBox kPassButton{1800, 2640, 1335, 375};
constexpr int kRaise = 500;  // above the centre of the screen

}  // namespace

TradeDialog::TradeDialog(Variables& v, const BidOptions& options, QWidget* parent)
    : GameDialog(v, QStringLiteral("index.html#bidding"), parent), options_(options) {
  setObjectName(QStringLiteral("frmTrade"));
  setWindowTitle(QStringLiteral("Торговля"));
  setFixedSize(TwipsSize(kWidth, kHeight));

  auto* grid = new GameGrid(this);
  grid->Enable(options.Game);
  connect(grid, &GameGrid::clicked, this, [this](int game) {
    // The member copy options_ is read here because the lambda runs after the constructor has
    // returned.
    if (BidButtonTakesEffect(options_, v_.Conv.TradeJumps, game)) Choose(static_cast<float>(game));
  });

  auto* misere = MakeButton(this, "cmdMisere", kMisereButton, QStringLiteral("Мизер"));
  misere->setEnabled(options.Misere);
  misere->setAutoDefault(false);
  connect(misere, &QPushButton::clicked, this, [this] { Choose(kMisere); });

  auto* pass = MakeButton(this, "cmdPass", kPassButton, QStringLiteral("Пас"));
  pass->setEnabled(options.Pass);
  pass->setAutoDefault(false);
  connect(pass, &QPushButton::clicked, this, [this] { Choose(kPass); });

  PlaceOnScreen(kRaise);
}

void TradeDialog::Choose(float bid) {
  bid_ = bid;
  accept();
}

}  // namespace tarvelin
