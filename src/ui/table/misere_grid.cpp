/*
 * Builds the misere panel: one column per suit, each with a suit heading and eight rank labels
 * that are created once and then only shown, hidden or struck through. The constructor keeps the
 * rank labels in ranks_, indexed by suit and rank, and ends by hiding them all, so the grid starts
 * empty while the headings stay visible. ShowCard, StrikeCard and StrikeSuit all look labels up
 * through RankLabel or ranks_ and change them through SetStruck, which is the only place the
 * strike is set.
 */
#include "ui/table/misere_grid.h"

#include "cards/deck.h"
#include "ui/common/text_picture.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"

namespace tarvelin {

namespace {

// Layout of the misere grid, in twips.
constexpr TwipsBox kPanel{5400, 2280, 2535, 2295};
// Left edges of the four suit columns, 600 twips apart, in the order of kColumns.
constexpr std::array<int, 4> kColumnLeft = {120, 720, 1320, 1920};
constexpr int kLabelWidth = 495;
constexpr int kLabelHeight = 255;
constexpr int kHeadingTop = 0;
// Rank row r has its top at kFirstRankTop + kRankStep * r; for the ace, r = 7, that is 360 + 1680
// = 2040, and with kLabelHeight it ends at 2295, the panel's full height.
constexpr int kFirstRankTop = 360;
constexpr int kRankStep = 240;

struct Column {
  const char* name;
  const char* symbol;
  bool red;
};
constexpr std::array<Column, 4> kColumns = {{
    {"labMisereSpade", "♠", false},
    {"labMisereClub", "♣", false},
    {"labMisereDiamond", "♦", true},
    {"labMisereHeart", "♥", true},
}};
// The ranks as the rest of the program names them: валет, дама, король, туз.
constexpr std::array<const char*, 8> kRankCaptions = {" 7 ", " 8 ", " 9 ", " 10 ",
                                                      " В ", " Д ", " К ", " Т "};
// Row index r stands for rank kLowestRank + r, so the eight rows are ranks 7 to 14.
constexpr std::int16_t kLowestRank = 7;

// Light colours, so that the grid reads well on the table's green.
const QColor kRankColor(255, 255, 255);
// Black suits use the same white as the rank captions; only the red suits get a tint.
const QColor kBlackSuitColor(255, 255, 255);
const QColor kRedSuitColor(255, 165, 165);

QLabel* MakeLabel(const QString& name, const QString& text, int left, int top, QWidget* parent) {
  auto* label = new PictureLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(TwipsRect(left, top, kLabelWidth, kLabelHeight));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

// Object names follow the pattern name(0) for a heading and name(rank) for a rank label, e.g.
// "labMisereClub(9)".
MisereGrid::MisereGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pctMisereArea"));
  setGeometry(kPanel.Rect());
  setFont(UiFont(kCaptionPoints + 1, true));
  SetTextColour(this, kRankColor);
  for (std::size_t s = 0; s < kColumns.size(); ++s) {
    const Column& column = kColumns[s];
    const QString name = QString::fromLatin1(column.name);
    QLabel* heading = MakeLabel(name + QStringLiteral("(0)"), QString::fromUtf8(column.symbol),
                                kColumnLeft[s], kHeadingTop, this);
    heading->setFont(UiFont(12, true));
    SetTextColour(heading, column.red ? kRedSuitColor : kBlackSuitColor);
    for (std::size_t r = 0; r < kRankCaptions.size(); ++r) {
      const int rank = kLowestRank + static_cast<int>(r);
      QLabel* label =
          MakeLabel(name + QStringLiteral("(%1)").arg(rank), QString::fromUtf8(kRankCaptions[r]),
                    kColumnLeft[s], kFirstRankTop + kRankStep * static_cast<int>(r), this);
      // Suit numbers are the column index plus one, so columns 0 to 3 map to suits 1 to 4,
      // matching RankLabel's lookup.
      const Card card{static_cast<std::int16_t>(rank), static_cast<std::int16_t>(s + 1), kHeld};
      label->setAccessibleName(QString::fromStdString(CardName(card)));
      ranks_[s][r] = label;
    }
  }
  // Hides every rank label just built, so nothing shows until ShowCard is called.
  Clear();
}

QLabel* MisereGrid::RankLabel(std::int16_t rank, std::int16_t suit) const {
  // Out-of-range input returns nullptr, and every caller checks for it; e.g. rank 10, suit 3 gives
  // ranks_[2][3].
  if (suit < 1 || suit > 4 || rank < kLowestRank || rank > kLowestRank + 7) return nullptr;
  return ranks_[static_cast<std::size_t>(suit - 1)][static_cast<std::size_t>(rank - kLowestRank)];
}

void MisereGrid::SetStruck(QLabel* label, bool struck) {
  // Works on a copy of the label's own font, so size and weight stay and only the strike changes.
  QFont font = label->font();
  font.setStrikeOut(struck);
  label->setFont(font);
  label->setAccessibleDescription(struck ? QStringLiteral("вне игры") : QString());
}

void MisereGrid::Clear() {
  for (auto& column : ranks_) {
    for (QLabel* label : column) {
      label->hide();
      SetStruck(label, false);
    }
  }
}

// Calling this with struck false also clears a strike left from an earlier call.
void MisereGrid::ShowCard(std::int16_t rank, std::int16_t suit, bool struck) {
  QLabel* label = RankLabel(rank, suit);
  if (label == nullptr) return;
  label->show();
  SetStruck(label, struck);
}

void MisereGrid::StrikeCard(std::int16_t rank, std::int16_t suit) {
  // A hidden label gets the strike but stays hidden.
  if (QLabel* label = RankLabel(rank, suit)) SetStruck(label, true);
}

void MisereGrid::StrikeSuit(std::int16_t suit) {
  if (suit < 1 || suit > 4) return;
  // All eight labels of the suit are struck, shown or not; none is made visible.
  for (QLabel* label : ranks_[static_cast<std::size_t>(suit - 1)])
    SetStruck(label, true);
}

}  // namespace tarvelin
