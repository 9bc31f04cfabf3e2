#include "ui/dialogs/whist_dialog.h"

#include <QPushButton>

#include "ui/common/make_button.h"
#include "ui/common/twips.h"

namespace tarvelin {

namespace {

// Layout of the whist dialog, in twips.
constexpr int kWidth = 1695;
constexpr int kHeight = 1335;
constexpr TwipsBox kWhistButton{240, 240, 1215, 375};
constexpr TwipsBox kPassButton{240, 720, 1215, 375};

}  // namespace

WhistDialog::WhistDialog(Variables& v, QWidget* parent)
    : GameDialog(v, QStringLiteral("index.html#whist"), parent) {
  setObjectName(QStringLiteral("frmWhist"));
  setWindowTitle(QStringLiteral("Вист"));
  setFixedSize(TwipsSize(kWidth, kHeight));

  auto* whist = MakeButton(this, "cmdWhist", kWhistButton, QStringLiteral("Вист"));
  whist->setAutoDefault(false);
  connect(whist, &QPushButton::clicked, this, [this] {
    whists_ = true;
    accept();
  });

  auto* pass = MakeButton(this, "cmdPass", kPassButton, QStringLiteral("Пас"));
  pass->setAutoDefault(false);
  connect(pass, &QPushButton::clicked, this, [this] {
    whists_ = false;
    accept();
  });

  PlaceOnScreen(0);
}

}  // namespace tarvelin
