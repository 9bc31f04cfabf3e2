/*
 * Builds two small answer dialogs on GameDialog: WhistDialog with whist and pass buttons, plus a
 * half-whist button when asked for, and OpenDialog with open and closed buttons. Each button's
 * lambda sets the dialog's result flag and then accepts, so the getters are read only after the
 * dialog has closed.
 */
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
constexpr TwipsBox kHalfButton{240, 1200, 1215, 375};  // makes the dialog that much taller
constexpr int kOpenWidth = 2175;
constexpr TwipsBox kOpenButton{240, 240, 1695, 375};
constexpr TwipsBox kClosedButton{240, 720, 1695, 375};

}  // namespace

WhistDialog::WhistDialog(Variables& v, QWidget* parent, bool halfWhist)
    : GameDialog(v, QStringLiteral("index.html#whist"), parent) {
  setObjectName(QStringLiteral("frmWhist"));
  setWindowTitle(QStringLiteral("Вист"));
  // With half whist the height grows by the third button's 375 twips plus 105, so 1335 + 480 =
  // 1815 twips.
  setFixedSize(TwipsSize(kWidth, kHeight + (halfWhist ? kHalfButton.height + 105 : 0)));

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

  if (halfWhist) {
    auto* half = MakeButton(this, "cmdHalfWhist", kHalfButton, QStringLiteral("Полвиста"));
    half->setAutoDefault(false);
    connect(half, &QPushButton::clicked, this, [this] {
      // whists_ stays false here, so a half whist is told apart by HalfWhist alone.
      halfWhistChosen_ = true;
      accept();
    });
  }

  PlaceOnScreen(0);
}

OpenDialog::OpenDialog(Variables& v, QWidget* parent)
    : GameDialog(v, QStringLiteral("three.html#whist"), parent) {
  setObjectName(QStringLiteral("frmOpen"));
  setWindowTitle(QStringLiteral("Вист"));
  setFixedSize(TwipsSize(kOpenWidth, kHeight));
  // One loop builds both buttons, and open is captured by value so each lambda keeps its own true
  // or false.
  for (const bool open : {true, false}) {
    auto* button = MakeButton(this, open ? "cmdOpen" : "cmdClosed",
                              open ? kOpenButton : kClosedButton,
                              open ? QStringLiteral("В светлую") : QStringLiteral("В темную"));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, open] {
      open_ = open;
      accept();
    });
  }
  PlaceOnScreen(0);
}

}  // namespace tarvelin
