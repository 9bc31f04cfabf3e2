/*
 * Builds the order dialog: a game grid with only the allowed games enabled, and an optional "Без
 * трех без вистов" button below it. Both paths end in Choose, which stores an OrderChoice and
 * accepts the dialog, so Choice is read after exec returns. The dialog's height grows by the extra
 * button's height when that button is shown.
 */
#include "ui/dialogs/game_select_dialog.h"

#include <QPushButton>
#include <algorithm>

#include "ui/dialogs/game_grid.h"
#include "ui/common/make_button.h"
#include "ui/common/twips.h"

namespace tarvelin {

namespace {

// Layout of the order dialog, in twips.
constexpr int kWidth = 3375;
constexpr int kHeight = 2775;
constexpr TwipsBox kWithoutThree{240, 2640, 2895, 375};  // makes the dialog that much taller
constexpr int kRaise = 500;                              // above the centre of the screen

}  // namespace

GameSelectDialog::GameSelectDialog(Variables& v, const OrderOptions& options, QWidget* parent)
    : GameDialog(v, QStringLiteral("index.html#talon"), parent) {
  setObjectName(QStringLiteral("frmGameSel"));
  setWindowTitle(QStringLiteral("Заказ игры"));

  auto* grid = new GameGrid(this);
  grid->Enable(options.Game);
  connect(grid, &GameGrid::clicked, this, [this](int game) { Choose(game, false); });

  auto* withoutThree =
      MakeButton(this, "cmdWo3WoWhist", kWithoutThree, QStringLiteral("Без трех без вистов"));
  withoutThree->setAutoDefault(false);
  withoutThree->setVisible(options.WithoutThreeShown);
  // The lowest allowed game is the first true flag in options.Game. If flags 0 to 6 are false and
  // 7 is true, lowestGame is 7 (7♦). If no flag is true, this is kGames.
  const auto lowest = std::find(options.Game.begin(), options.Game.end(), true);
  const int lowestGame = static_cast<int>(lowest - options.Game.begin());
  connect(withoutThree, &QPushButton::clicked, this,
          [this, lowestGame] { Choose(lowestGame, true); });

  // With the button shown, the height is 2775 + 375 = 3150 twips.
  const int height = kHeight + (options.WithoutThreeShown ? kWithoutThree.height : 0);
  setFixedSize(TwipsSize(kWidth, height));
  PlaceOnScreen(kRaise);
}

void GameSelectDialog::Choose(int game, bool withoutThree) {
  // The grid index becomes the bid's float value, the same value GameGrid passes to BidName.
  choice_ = OrderChoice{static_cast<float>(game), withoutThree};
  accept();
}

}  // namespace tarvelin
