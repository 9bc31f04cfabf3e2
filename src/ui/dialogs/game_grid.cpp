/*
 * Builds a five-by-five grid of game buttons on a dialog and reports presses by index. Button i
 * sits in column i % 5 and row i / 5, and its caption is its level and strain. Each click is
 * forwarded as the clicked signal carrying that index. Enable indexes buttons_, so it can only
 * follow construction, and it takes one flag per game in the same index order.
 */
#include "ui/dialogs/game_grid.h"

#include "cards/bids.h"
#include "ui/common/twips.h"

namespace tarvelin {

namespace {

// Layout of the grid, in twips.
constexpr std::array<int, 5> kColumnLeft = {240, 840, 1440, 2040, 2640};
constexpr std::array<int, 5> kRowTop = {240, 720, 1200, 1680, 2160};
constexpr int kButtonWidth = 495;
constexpr int kButtonHeight = 375;

constexpr std::array<const char*, 5> kStrains = {"♠", "♣", "♦", "♥", "БК"};
constexpr int kStrainCount = 5;

const QColor kRedSuit(190, 0, 0);

}  // namespace

GameGrid::GameGrid(QWidget* dialog) : QObject(dialog) {
  for (int game = 0; game < kGames; ++game) {
    auto* button = new QPushButton(Caption(game), dialog);
    button->setObjectName(QStringLiteral("cmdTrade(%1)").arg(game));
    // Example: game 13 goes to column 13 % 5 = 3 (left 2040) and row 13 / 5 = 2 (top 1200), and
    // its caption is "8♥".
    button->setGeometry(TwipsRect(kColumnLeft[static_cast<std::size_t>(game % kStrainCount)],
                                  kRowTop[static_cast<std::size_t>(game / kStrainCount)],
                                  kButtonWidth, kButtonHeight));
    // This stops Enter from pressing a game button just because that button has focus in the
    // dialog.
    button->setAutoDefault(false);
    // Read out as the game's name ("6 пик"), not as the symbol.
    button->setAccessibleName(QString::fromStdString(BidName(static_cast<float>(game))));
    const int strain = game % kStrainCount;
    // Strains 2 and 3 are ♦ and ♥ in kStrains.
    if (strain == 2 || strain == 3) {
      // Red diamonds and hearts, while the button can be pressed.
      QPalette colors = button->palette();
      // Only the Active and Inactive groups are set, so a disabled button keeps the style's
      // disabled text colour.
      colors.setColor(QPalette::Active, QPalette::ButtonText, kRedSuit);
      colors.setColor(QPalette::Inactive, QPalette::ButtonText, kRedSuit);
      button->setPalette(colors);
    }
    // game is captured by value, so each button reports its own index.
    connect(button, &QPushButton::clicked, this, [this, game] { Q_EMIT clicked(game); });
    buttons_.append(button);
  }
}

void GameGrid::Enable(const std::array<bool, kGames>& enabled) {
  for (int game = 0; game < kGames; ++game)
    buttons_[game]->setEnabled(enabled[static_cast<std::size_t>(game)]);
}

// The level is 6 plus the row and the strain comes from the column; game 24 gives "10БК".
QString GameGrid::Caption(int game) {
  return QString::number(6 + game / kStrainCount) +
         QString::fromUtf8(kStrains[static_cast<std::size_t>(game % kStrainCount)]);
}

}  // namespace tarvelin
