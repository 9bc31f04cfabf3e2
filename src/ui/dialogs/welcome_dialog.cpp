#include "ui/dialogs/welcome_dialog.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <array>

#include "core/variables.h"
#include "net/host_address.h"
#include "ui/common/game_keys.h"
#include "ui/common/make_button.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"
#include "ui/common/zoom.h"
#include "ui/dialogs/option_frame.h"

namespace tarvelin {

namespace {

// Layout of the start dialog, in twips.
// Wider than the first design by what the longest way to start, "Играть
// втроем с двумя компьютерами", needs beyond its frame.
constexpr int kWidth = 6855;
constexpr int kMinHeight = 2775;
constexpr int kMargin = 240;
constexpr TwipsBox kWelcome{360, 360, 4200, 285};
// The name box stands a little right of its design place, so that the
// caption, in a typeface wider than the design's, keeps clear of it.
constexpr TwipsBox kNameCaption{360, 840, 1800, 285};
constexpr TwipsBox kName{2160, 840, 3015, 315};
constexpr TwipsBox kRoles{360, 1320, 4815, 0};  // height by the number of roles
constexpr int kFirstOptionTop = 300;
constexpr int kOptionStep = 330;
constexpr int kOptionHeight = 285;
constexpr int kOptionLeft = 240;
constexpr TwipsBox kOk{5400, 240, 1215, 375};
constexpr TwipsBox kExit{5400, 720, 1215, 375};
constexpr TwipsBox kPreferences{5400, 2160, 1215, 375};
constexpr TwipsBox kRecords{5400, 1680, 1215, 375};
constexpr TwipsBox kStatistics{5400, 1200, 1215, 375};

constexpr int kNameLength = 14;

// The ways to start, top to bottom; the index is the option's number.
struct Role {
  WelcomeDialog::Choice choice;
  const char* caption;
};
constexpr std::array<Role, 4> kRoleOptions = {{
    {WelcomeDialog::Choice::Join, "Подключиться к начатой игре"},
    {WelcomeDialog::Choice::Host, "Начать игру в качестве сдающего"},
    {WelcomeDialog::Choice::Computer, "Играть с компьютером"},
    {WelcomeDialog::Choice::Three, "Играть втроем с двумя компьютерами"},
}};
// The frame of the ways to start, as tall as its options need, and the
// dialog's height when no interrupted game is offered below it.
constexpr int kRolesHeight =
    kFirstOptionTop + kOptionStep * static_cast<int>(kRoleOptions.size()) + 60;
constexpr int kHeightWithoutContinue = std::max(kMinHeight, kRoles.top + kRolesHeight + kMargin);

// The player hosts, with his own conventions.
bool Hosts(WelcomeDialog::Choice choice) {
  return choice == WelcomeDialog::Choice::Host || choice == WelcomeDialog::Choice::Computer ||
         choice == WelcomeDialog::Choice::Three;
}

}  // namespace

WelcomeDialog::WelcomeDialog(Variables& v, const UserRecord& user, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      v_(v),
      lastHostName_(QString::fromStdString(user.LastHostName)) {
  setObjectName(QStringLiteral("frmWelcome"));
  setWindowTitle(QStringLiteral("Тарвелин"));
  setFont(UiFont(kCaptionPoints));

  auto* welcome = new QLabel(QStringLiteral("Добро пожаловать в Тарвелин."), this);
  welcome->setObjectName(QStringLiteral("labWelcome"));
  welcome->setGeometry(kWelcome.Rect());

  auto* nameCaption = new QLabel(QStringLiteral("Укажите Ваше имя:"), this);
  nameCaption->setObjectName(QStringLiteral("labName"));
  nameCaption->setGeometry(kNameCaption.Rect());
  name_ = new QLineEdit(QString::fromStdString(user.UserName), this);
  name_->setObjectName(QStringLiteral("txtName"));
  name_->setGeometry(kName.Rect());
  name_->setMaxLength(kNameLength);
  name_->setAccessibleName(nameCaption->text());
  nameCaption->setBuddy(name_);

  roles_ = new OptionFrame(QStringLiteral("Начало игры"), this);
  roles_->setObjectName(QStringLiteral("fmeGameStart"));
  roles_->setGeometry(TwipsRect(kRoles.left, kRoles.top, kRoles.width, kRolesHeight));
  for (std::size_t i = 0; i < kRoleOptions.size(); ++i) {
    auto* option = new QRadioButton(QString::fromUtf8(kRoleOptions[i].caption), roles_);
    option->setObjectName(QStringLiteral("optGameStart(%1)").arg(i));
    option->setGeometry(TwipsRect(kOptionLeft, kFirstOptionTop + kOptionStep * static_cast<int>(i),
                                  kRoles.width - 2 * kOptionLeft, kOptionHeight));
    connect(option, &QRadioButton::toggled, this, &WelcomeDialog::RoleChanged);
    options_.append(option);
  }

  ok_ = MakeButton(this, "cmdOK", kOk, QStringLiteral("OK"));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &WelcomeDialog::Ok);
  auto* exit = MakeButton(this, "cmdExit", kExit, QStringLiteral("Выход"));
  exit->setAutoDefault(false);
  connect(exit, &QPushButton::clicked, this, [this] { Choose(Choice::Exit); });
  preferences_ = MakeButton(this, "cmdPreferences", kPreferences, QStringLiteral("Настройки..."));
  preferences_->setAutoDefault(false);
  connect(preferences_, &QPushButton::clicked, this, &WelcomeDialog::preferencesRequested);
  auto* records = MakeButton(this, "cmdRecords", kRecords, QStringLiteral("Записи..."));
  records->setAutoDefault(false);
  connect(records, &QPushButton::clicked, this, &WelcomeDialog::recordsRequested);
  auto* statistics = MakeButton(this, "cmdStatistics", kStatistics, QStringLiteral("Статистика"));
  statistics->setAutoDefault(false);
  connect(statistics, &QPushButton::clicked, this, &WelcomeDialog::statisticsRequested);

  const Choice preselected = user.LastRoleThree      ? Choice::Three
                             : user.LastRoleComputer ? Choice::Computer
                             : user.LastRoleHost     ? Choice::Host
                                                     : Choice::Join;
  SelectRole(preselected);
  lastRole_ = preselected;
  preferences_->setEnabled(Hosts(SelectedRole()));

  FitHeight(kHeightWithoutContinue);
}

// The dialog's size at the zoom it is drawn at: the zoom follower scales a
// dialog once it is shown, so a size set later must be scaled here.
void WelcomeDialog::FitHeight(int twips) {
  const QSize design = TwipsSize(kWidth, twips);
  const qreal zoom = ZoomOf(this);
  setFixedSize(Zoomed(design.width(), zoom), Zoomed(design.height(), zoom));
}

QString WelcomeDialog::Name() const { return name_->text(); }

void WelcomeDialog::Reopen() {
  // The next host box offers the host typed last time, even one that could
  // not be reached: the player corrects it rather than types it anew.
  if (!hostName_.isEmpty()) lastHostName_ = hostName_;
  chosen_ = Choice::None;
  ok_->setEnabled(true);
  roles_->setEnabled(true);
  for (QRadioButton* option : continueOptions_)
    option->setEnabled(true);
  // The name box follows the row chosen again: a continued game's own name.
  name_->setEnabled(!nameFromOffer_);
  show();
  raise();
  activateWindow();
}

WelcomeDialog::Choice WelcomeDialog::SelectedRole() const {
  for (std::size_t i = 0; i < kRoleOptions.size(); ++i) {
    if (options_[static_cast<int>(i)]->isChecked()) return kRoleOptions[i].choice;
  }
  return ContinueIndex() >= 0 ? Choice::Continue : Choice::None;
}

int WelcomeDialog::ContinueIndex() const {
  for (int i = 0; i < continueOptions_.size(); ++i) {
    if (continueOptions_[i]->isChecked()) return i;
  }
  return -1;
}

void WelcomeDialog::OfferToContinue(const QList<ContinueOffer>& offers) {
  // Offered anew before every game: a game played on, or to its end, changes
  // what may be continued, so the rows offered before go first.
  if (auto* old = findChild<OptionFrame*>(QStringLiteral("fmeContinue"), Qt::FindDirectChildrenOnly)) {
    const bool continueChosen = ContinueIndex() >= 0;
    if (continueChosen) SelectRole(lastRole_);
    delete old;
    continueOptions_.clear();
    offers_.clear();
    FitHeight(kHeightWithoutContinue);
  }
  if (offers.isEmpty()) return;
  offers_ = offers;
  // One exclusive group across both frames, made once: the rows of an
  // earlier offer leave it as they are deleted.
  if (choices_ == nullptr) {
    choices_ = new QButtonGroup(this);
    for (QRadioButton* option : options_)
      choices_->addButton(option);
  }
  const int top = kRoles.top + kRolesHeight + kMargin / 2;
  const int width = kWidth - 2 * kRoles.left;
  // The title, then the rules and deals, then the player's role, each on a
  // line of its own so that none is cut at the frame's edge.
  constexpr int kRowHeight = 900;
  auto* frame = new OptionFrame(QStringLiteral("Прерванная игра"), this);
  frame->setObjectName(QStringLiteral("fmeContinue"));
  const int frameHeight = kFirstOptionTop + kRowHeight * static_cast<int>(offers.size());
  frame->setGeometry(TwipsRect(kRoles.left, top, width, frameHeight));
  for (int i = 0; i < offers.size(); ++i) {
    // The rules and deals go on a line of their own below the title.
    const ContinueOffer& offer = offers[i];
    const int rowTop = kFirstOptionTop + kRowHeight * i;
    // The title holds the opponent's name: an "&" in it is a letter, not
    // the mark of a shortcut.
    auto* option = new QRadioButton(QString(offer.title).replace(u'&', QStringLiteral("&&")), frame);
    option->setObjectName(QStringLiteral("optContinue(%1)").arg(i));
    option->setGeometry(TwipsRect(kOptionLeft, rowTop, width - 2 * kOptionLeft, kOptionHeight));
    option->setAccessibleDescription(offer.title + QStringLiteral(" (") + offer.details +
                                     QStringLiteral(")"));
    auto* details = new QLabel(offer.details, frame);
    details->setObjectName(QStringLiteral("labContinue(%1)").arg(i));
    details->setGeometry(TwipsRect(kOptionLeft + 300, rowTop + kOptionHeight,
                                   width - 2 * kOptionLeft - 300, kOptionHeight));
    // Two journals can be of one opponent: the role tells them apart.
    auto* role = new QLabel(offer.three  ? QStringLiteral("Вы играли втроем с двумя компьютерами")
                            : offer.host ? QStringLiteral("Вы начинали игру, другой подключался")
                                         : QStringLiteral("Вы подключались к чужой игре"),
                            frame);
    role->setObjectName(QStringLiteral("labContinueRole(%1)").arg(i));
    role->setGeometry(TwipsRect(kOptionLeft + 300, rowTop + 2 * kOptionHeight,
                                width - 2 * kOptionLeft - 300, kOptionHeight));
    choices_->addButton(option);
    connect(option, &QRadioButton::toggled, this, &WelcomeDialog::RoleChanged);
    continueOptions_.append(option);
  }
  // Built at zoom 1, as the rest of the dialog was: brought to its zoom.
  ZoomNewControl(frame);
  frame->show();
  FitHeight(top + frameHeight + kMargin);
  // The first time the first game to continue is chosen, since a player who
  // comes back mostly wants to go on; later the player's last choice stands.
  const int again = lastChoice_ == Choice::None ? 0 : OfferIndex(lastContinueTitle_);
  if (lastChoice_ == Choice::None || (lastChoice_ == Choice::Continue && again >= 0)) {
    continueOptions_[std::max(0, again)]->setChecked(true);
  } else {
    SelectRole(lastRole_);
  }
}

int WelcomeDialog::OfferIndex(const QString& title) const {
  for (int i = 0; i < offers_.size(); ++i) {
    if (offers_[i].title == title) return i;
  }
  return -1;
}

void WelcomeDialog::SelectRole(Choice role) {
  for (std::size_t i = 0; i < kRoleOptions.size(); ++i) {
    if (kRoleOptions[i].choice == role) options_[static_cast<int>(i)]->setChecked(true);
  }
}

void WelcomeDialog::RoleChanged() {
  const Choice role = SelectedRole();
  preferences_->setEnabled(Hosts(role));
  // A game is continued under the name it was played with.
  const int index = ContinueIndex();
  if (index >= 0) {
    if (!nameFromOffer_) typedName_ = name_->text();
    nameFromOffer_ = true;
    name_->setText(offers_[index].name);
    name_->setEnabled(false);
  } else if (nameFromOffer_) {
    nameFromOffer_ = false;
    name_->setText(typedName_);
    name_->setEnabled(true);
  }
}

bool WelcomeDialog::AskHostName() {
  bool answered = false;
  const QString host =
      QInputDialog::getText(this, QStringLiteral("Сдающий игрок"),
                            QStringLiteral("Введите имя компьютера сдающего игрока:"),
                            QLineEdit::Normal, lastHostName_, &answered);
  if (!answered || host.trimmed().isEmpty()) return false;
  // A text that is no address is told at once, and the dialog stays usable.
  const HostAddressParse address = ParseHostAddress(host.toStdString(), 21111);
  if (!address.address) {
    QMessageBox::warning(this, QStringLiteral("Сдающий игрок"),
                         QString::fromStdString(address.error));
    return false;
  }
  hostName_ = host;
  name_->setEnabled(false);
  ok_->setEnabled(false);
  roles_->setEnabled(false);
  for (QRadioButton* option : continueOptions_)
    option->setEnabled(false);
  return true;
}

void WelcomeDialog::Ok() {
  // A name is taken as typed, blanks and all; only an empty one is refused.
  if (name_->text().isEmpty()) return;
  const Choice role = SelectedRole();
  const bool joins =
      role == Choice::Join || (role == Choice::Continue && !offers_[ContinueIndex()].host);
  if (joins && !AskHostName()) return;
  Choose(role);
}

void WelcomeDialog::Choose(Choice choice) {
  chosen_ = choice;
  if (choice != Choice::Exit) {
    // What the dialog shows when it comes back: this choice, or the role of
    // the game continued when it can be continued no more.
    lastChoice_ = choice;
    lastRole_ = choice;
    if (choice == Choice::Continue) {
      const ContinueOffer& offer = offers_[ContinueIndex()];
      lastContinueTitle_ = offer.title;
      lastRole_ = offer.three      ? Choice::Three
                  : offer.computer ? Choice::Computer
                  : offer.host     ? Choice::Host
                                   : Choice::Join;
    }
  }
  Q_EMIT chosen(choice);
}

void WelcomeDialog::keyPressEvent(QKeyEvent* event) {
  // Enter presses OK. Esc does nothing: a window of settings opening on it
  // surprises a player who only wanted to dismiss something.
  if (event->key() == Qt::Key_Escape) return;
  if (HandleCommonKey(this, *event, v_, QStringLiteral("index.html#start"))) return;
  QDialog::keyPressEvent(event);
}

void WelcomeDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  Choose(Choice::Exit);
}

}  // namespace tarvelin
