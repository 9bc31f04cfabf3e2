/*
 * Builds the talon panel: a caption, two card places side by side and a "Далее" link whose click
 * is passed on as nextClicked. ShowCards hands each card key to its own place and does nothing
 * else.
 */
#include "ui/table/talon_panel.h"

#include <QLabel>

#include "ui/common/text_picture.h"
#include "ui/table/card_place.h"
#include "ui/common/link_label.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"

namespace tarvelin {

namespace {

// Layout of the talon panel, in twips.
constexpr TwipsBox kPanel{2760, 2280, 2535, 2295};
constexpr TwipsBox kCaption{120, 120, 2295, 255};
constexpr TwipsBox kFirstCard{120, 360, 1065, 1440};
// Starts 1320 twips in, leaving a 135-twip gap after the first card, which is 1065 wide.
constexpr TwipsBox kSecondCard{1320, 360, 1065, 1440};
// Below the cards, which end at 360 + 1440 = 1800 twips.
constexpr TwipsBox kNext{120, 1920, 2295, 255};

}  // namespace

TalonPanel::TalonPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pctStockArea"));
  setGeometry(kPanel.Rect());

  auto* caption = new PictureLabel(QStringLiteral("Прикуп"), this);
  caption->setObjectName(QStringLiteral("labStock"));
  caption->setGeometry(kCaption.Rect());
  caption->setFont(UiFont(kCaptionPoints, true));
  caption->setAlignment(Qt::AlignCenter);

  first_ = new CardPlace(this);
  first_->setObjectName(QStringLiteral("imgCardStock(0)"));
  first_->setGeometry(kFirstCard.Rect());
  second_ = new CardPlace(this);
  second_->setObjectName(QStringLiteral("imgCardStock(1)"));
  second_->setGeometry(kSecondCard.Rect());

  auto* next = new LinkLabel(QStringLiteral("Далее"), Qt::AlignHCenter, this);
  next->setObjectName(QStringLiteral("labStockNext"));
  next->setGeometry(kNext.Rect());
  next->SetWhiteBold();
  connect(next, &LinkLabel::clicked, this, &TalonPanel::nextClicked);
}

void TalonPanel::ShowCards(const QString& first, const QString& second) {
  first_->ShowCard(first);
  second_->ShowCard(second);
}

}  // namespace tarvelin
