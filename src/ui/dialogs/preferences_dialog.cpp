/*
 * Builds the conventions dialog from tables: tabs and pages from kTabs, one radio-button group per
 * row of kGroupPlaces, the pool field and the buttons under the strip. It then shows the current
 * conventions. groups_ shares the index order of kGroupPlaces, so GroupFor, ShowValues and Confirm
 * match a Conventions field to its buttons by position. OfferTrickPace and OfferRelay add optional
 * parts after construction; their pointers stay null otherwise, and Confirm skips them. Confirm
 * writes the pool, then the relay, then the groups. A rejected pool or port stops it before the
 * groups are written and keeps the dialog open.
 */
#include "ui/dialogs/preferences_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>

#include "settings/convention_captions.h"
#include "settings/conventions.h"
#include "settings/numbers.h"
#include "settings/settings_files.h"
#include "ui/common/game_keys.h"
#include "ui/help/help.h"
#include "ui/common/key_preview.h"
#include "ui/common/make_button.h"
#include "ui/dialogs/option_frame.h"
#include "ui/common/screen_centre.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"
#include "ui/common/wrapped_caption.h"

namespace tarvelin {

namespace {

// ---- Layout, in twips ------------------------------------------------------

constexpr TwipsBox kDialog{0, 0, 6615, 4575};
constexpr TwipsBox kTabStrip{120, 120, 6375, 3855};
constexpr TwipsBox kPage{240, 600, 6135, 3255};

// The tabs and their pages, in the same order.
struct TabPlace {
  // Text shown on the tab.
  const char* caption;
  // Object name given to the page widget.
  const char* page;
};
constexpr std::array<TabPlace, 4> kTabs{{
    {"Разновидности", "pctVariacy"},
    {"Пулька", "pctPool"},
    {"Игра", "pctGame"},
    {"Распасовка", "pctPass"},
}};
// Page indices follow the order of kTabs, which is also the order of the pages_ and tabs_ indices.
constexpr int kVariacyPage = 0;
constexpr int kPoolPage = 1;
constexpr int kGamePage = 2;
constexpr int kPassPage = 3;

// Below the tab strip.
constexpr TwipsBox kSave{120, 4080, 2175, 375};
constexpr TwipsBox kDefault{2400, 4080, 1335, 375};
constexpr TwipsBox kOk{3960, 4080, 1215, 375};
constexpr TwipsBox kExit{5280, 4080, 1215, 375};

// On the page "Разновидности".
constexpr TwipsBox kStandardConventions{120, 1200, 3615, 375};

// On the page "Пулька".
constexpr TwipsBox kPoolLabel{120, 150, 2400, 255};
constexpr TwipsBox kPoolField{2520, 120, 495, 285};
constexpr int kPoolMaxLength = 3;
// Shown only until RestoreValues replaces it with the real pool.
constexpr const char* kPoolDesignText = "20";
// Placed inside the Consolation frame, above that group's option 0 (top 480).
constexpr TwipsBox kOnlyForRostov{120, 240, 2655, 255};

// One option group: its page, its frame (none when the options lie on the
// page itself), the place of option 0 within the frame or page and the step to
// each next option, and the option selected in the design. The captions come
// from the conventions table, so the dialog and the conventions box agree.
struct GroupPlace {
  // The convention this group shows and writes; its value is the id of the checked button.
  std::int16_t Conventions::*field;
  // Index of the page in kTabs.
  int page;
  const char* optionName;
  const char* frameName;
  const char* frameCaption;
  // Used only when frameName is set.
  TwipsBox frame;
  TwipsBox firstOption;
  // Option k lies at firstOption shifted by k times (stepLeft, stepTop).
  int stepLeft;
  int stepTop;
  // Checked when the group is built, so every group has a checked option before RestoreValues
  // runs.
  int designOption;
};

// An empty box for groups without a frame, where frame is never read.
constexpr TwipsBox kOnPage{};
// Option 0 of each kind of group; the options of a frame lie one under
// another, the two all-pass trick prices side by side.
constexpr TwipsBox kVariacyOption{120, 120, 2775, 255};
constexpr TwipsBox kPassOption{120, 120, 2895, 375};
constexpr TwipsBox kFrameOption{120, 240, 2655, 255};
constexpr TwipsBox kTakePassOption{120, 240, 1215, 255};
constexpr TwipsBox kConsolationOption{120, 480, 2655, 255};  // under "Только для Ростова:"

// Frames share width 2895; the height defaults to 855 unless given.
constexpr TwipsBox FrameAt(int left, int top, int height = 855) {
  return {left, top, 2895, height};
}

// clang-format off
const std::array<GroupPlace, 11> kGroupPlaces{{
  // field                     page          options           frame             caption                   frame place                option 0            step       design
  {&Conventions::Variacy,     kVariacyPage, "optVariacy",     nullptr,          nullptr,                  kOnPage,                   kVariacyOption,     0,    360, 0},
  {&Conventions::Pass,        kPassPage,    "optPass",        nullptr,          nullptr,                  kOnPage,                   kPassOption,        0,    480, 1},
  {&Conventions::PassExit,    kPassPage,    "optPassExit",    "fmePassExit",    "Выход из распасовки",    FrameAt(3120, 120, 1095),  kFrameOption,       0,    240, 1},
  {&Conventions::PassDeal,    kPassPage,    "optPassDeal",    "fmePassDeal",    "Переход сдачи",          FrameAt(3120, 1320, 1095), kFrameOption,       0,    240, 0},
  {&Conventions::TakePass,    kPassPage,    "optTakePass",    "fmeTakePass",    "За взятку",              FrameAt(3120, 2520, 615),  kTakePassOption,    1440, 0,   0},
  {&Conventions::Ten,         kGamePage,    "opt10",          "fme10",          "Десятерная игра",        FrameAt(120, 120),         kFrameOption,       0,    240, 1},
  {&Conventions::Whist,       kGamePage,    "optWhist",       "fmeWhist",       "Вист",                   FrameAt(120, 1080),        kFrameOption,       0,    240, 0},
  {&Conventions::TradeJumps,  kGamePage,    "optTradeJumps",  "fmeTradeJumps",  "Прыжки в торговле",      FrameAt(3120, 120),        kFrameOption,       0,    240, 0},
  {&Conventions::Wo3WoWhist,  kGamePage,    "optWo3WoWhist",  "fmeWo3WoWhist",  "Без трех без вистов",    FrameAt(3120, 1080),       kFrameOption,       0,    240, 1},
  {&Conventions::Hill,        kPoolPage,    "optHill",        "fmeHill",        "Гора",                   FrameAt(120, 600),         kFrameOption,       0,    240, 1},
  {&Conventions::Consolation, kPoolPage,    "optConsolation", "fmeConsolation", "Консоляция при подсаде", FrameAt(3120, 120, 1335),  kConsolationOption, 0,    240, 2},
}};
// clang-format on

// The pace after a trick, under the frames of the page "Игра"; a setting of
// this player's, not a convention: it is kept with his name.
constexpr TwipsBox kTrickPaceFrame{120, 2040, 5895, 1095};
// Caption k belongs to button id k, and that id is the stored pace value.
constexpr std::array<const char*, 3> kTrickPaceCaptions{
    "Пауза в секунду", "Короткая пауза", "До щелчка по столу"};

// On the page "Интернет": a caption over the whole width, one row of label
// and field for each value, the port beside the server, a note below.
constexpr TwipsBox kRelayCaption{120, 120, 5895, 495};
// Each label sits 30 twips below its row top so it lines up with the 285-twip field beside it.
constexpr int kRelayLabelLeft = 120;
constexpr int kRelayLabelWidth = 1215;
constexpr int kRelayFieldLeft = 1440;
constexpr int kRelayFieldWidth = 2895;
constexpr std::array<int, 3> kRelayRowTops{720, 1140, 1560};
// Its top is kRelayRowTops[0] + 30, the same offset the field labels use.
constexpr TwipsBox kRelayPortLabel{4440, 750, 615, 255};
constexpr TwipsBox kRelayPortField{5055, 720, 960, 285};
constexpr TwipsBox kRelayNote{120, 2040, 5895, 1095};

// ---- Texts -----------------------------------------------------------------

const QString kBadPool = QStringLiteral("Неверное значение пули.");
const QString kSaveFailed = QStringLiteral(
    "Невозможно сохранить настройки. Вы можете использовать эти настройки в течение данной "
    "сессии, но они будут потеряны при завершении работы программы.");
const QString kErrorTitle = QStringLiteral("Ошибка");
const QString kBadRelayPort =
    QStringLiteral("Порт сервера-посредника: число от 1 до 65535 (обычно 3478).");

// The dialog accepts a pool of 2 to 999, the most three digits can say.
constexpr double kShortestPool = 2;
constexpr double kLongestPool = 999;

// The conventions' captions are long for their fixed places; the narrow cut
// of the typeface fits them at the ordinary size. Where it is missing, the
// captions that do not fit are set smaller (SetWrappedCaptions).
QFont NarrowFont() {
  // The family list puts the narrow cut first and the ordinary family second, so Qt falls back to
  // the ordinary family when the narrow one is missing.
  QFont font = UiFont(kCaptionPoints);
  font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), font.family()});
  return font;
}

QString Text(std::string_view text) {
  // data and size are passed together, so the view needs no terminating null.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ArrayName(const char* name, int index) {
  // For example, "optPass" and 2 give "optPass(2)", the object name of an option.
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// A linear search of the conventions table for the group that writes field.
const ConventionGroup& GroupOf(std::int16_t Conventions::*field) {
  for (const ConventionGroup& group : ConventionGroups()) {
    if (group.Field == field) return group;
  }
  // A field missing from the table gets the first group's captions.
  return ConventionGroups().front();
}

void Warn(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, kErrorTitle, text, QMessageBox::Ok, parent);
  // Plain text keeps the message from being read as rich text.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// The pool field takes digits, the blank and control keys; any other typed
// character is dropped. Pasted text is not filtered: OK reads the number.
class PoolKeystrokeFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true swallows the key press; events other than key presses go to the base filter.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Presses with Ctrl, Alt or Meta pass through, so shortcuts such as paste still reach the
    // field.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
      return false;
    }
    const QString typed = key->text();
    // Keys without text, such as the arrows, pass through.
    if (typed.isEmpty()) return false;
    const char16_t code = typed.front().unicode();
    const bool digit = code >= u'0' && code <= u'9';
    // Only the first character is checked. Codes up to 32 (Backspace 8, Tab 9, the blank 32) and
    // digits pass, so "5" passes and "a" (97) is dropped.
    return code > 32 && !digit;
  }
};

}  // namespace

// The build order matters: BuildTabs creates pages_, which the later builders use. RestoreValues
// comes last because ShowValues needs pool_ and every group.
PreferencesDialog::PreferencesDialog(Conventions& conventions, std::filesystem::path settingsFolder,
                                     QWidget* parent)
    : QDialog(parent), conventions_(conventions), settingsFolder_(std::move(settingsFolder)) {
  setObjectName(QStringLiteral("frmPreferences"));
  setWindowTitle(QStringLiteral("Настройки"));
  // CustomizeWindowHint drops the default title-bar hints, so only the title is requested.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(kDialog.Rect().size());
  setFont(NarrowFont());

  BuildTabs();
  BuildOptionGroups();
  BuildPoolPage();
  BuildButtons();

  // F1 opens the help and is consumed; every other key is left to the dialog.
  KeyPreview::Install(this, [this](const QKeyEvent& key) {
    if (GameKeyOf(key) != GameKey::F1) return false;
    OpenHelp(this, QStringLiteral("conventions.html"));
    return true;
  });
  RestoreValues();
}

void PreferencesDialog::BuildTabs() {
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("tabPref"));
  tabs_->setAccessibleName(QStringLiteral("Разделы настроек"));
  // The panel below draws the frame, so the tab bar draws no base line of its own, and its tabs
  // keep the width of their captions.
  tabs_->setDrawBase(false);
  tabs_->setExpanding(false);
  for (const TabPlace& tab : kTabs)
    tabs_->addTab(QString::fromUtf8(tab.caption));
  const QRect strip = kTabStrip.Rect();
  // The tab height depends on the font, so it is read from the size hint and not from the layout.
  const int tabHeight = tabs_->sizeHint().height();
  tabs_->setGeometry(strip.left(), strip.top(), strip.width(), tabHeight);

  // The panel the pages lie on, under the tabs.
  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  // The panel starts one pixel above the tabs' bottom edge so that the tabs overlap its top
  // border.
  panel->setGeometry(strip.adjusted(0, tabHeight - 1, 0, 0));
  // Stacks the panel below the tab bar and the pages created after it.
  panel->lower();

  pages_ = new QStackedWidget(this);
  pages_->setGeometry(kPage.Rect());
  for (const TabPlace& tab : kTabs) {
    auto* page = new QWidget(pages_);
    page->setObjectName(QString::fromLatin1(tab.page));
    page->setAccessibleName(QString::fromUtf8(tab.caption));
    pages_->addWidget(page);
  }
  // Tab index and page index match because kTabs adds them in the same order, and OfferRelay adds
  // its tab and page as a pair.
  connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
}

void PreferencesDialog::BuildOptionGroups() {
  for (std::size_t g = 0; g < kGroupPlaces.size(); ++g) {
    const GroupPlace& place = kGroupPlaces[g];
    QWidget* page = pages_->widget(place.page);
    // Options go into the frame when the group has one, and straight onto the page otherwise.
    QWidget* holder = page;
    if (place.frameName != nullptr) {
      auto* frame = new OptionFrame(QString::fromUtf8(place.frameCaption), page);
      frame->setObjectName(QString::fromLatin1(place.frameName));
      frame->setGeometry(place.frame.Rect());
      holder = frame;
    }
    // Each group is exclusive, and the button ids are the option indices written back to the
    // convention.
    auto* group = new QButtonGroup(this);
    group->setObjectName(QString::fromLatin1(place.optionName));
    const ConventionGroup& captions = GroupOf(place.field);
    QList<QAbstractButton*> options;
    QStringList texts;
    // The number of options comes from the captions table, not from the layout.
    for (std::size_t k = 0; k < captions.Captions.size(); ++k) {
      const int step = static_cast<int>(k);
      TwipsBox box = place.firstOption;
      box.left += step * place.stepLeft;
      box.top += step * place.stepTop;
      auto* option = new QRadioButton(holder);
      option->setObjectName(ArrayName(place.optionName, step));
      option->setGeometry(box.Rect());
      option->setChecked(step == place.designOption);
      group->addButton(option, step);
      options.append(option);
      texts.append(Text(captions.Captions[k]));
    }
    // The radio buttons are created without text; their captions are set here.
    SetWrappedCaptions(options, texts);
    groups_[g] = group;
    // The TakePass group is built later in this loop. Its captions can change only after the whole
    // table exists, on a toggle from ShowValues or from the user.
    if (place.field == &Conventions::Variacy) {
      connect(group, &QButtonGroup::idToggled, this, [this](int variant, bool checked) {
        if (checked) ShowTakePassCaptions(variant);
      });
    }
    if (place.field == &Conventions::Consolation) {
      // Consolation's option 0 starts at top 480, under this label.
      auto* onlyForRostov = new QLabel(QStringLiteral("Только для Ростова:"), holder);
      onlyForRostov->setObjectName(QStringLiteral("labOnlyForRostov"));
      onlyForRostov->setGeometry(kOnlyForRostov.Rect());
    }
  }

  auto* standard =
      MakeButton(pages_->widget(kVariacyPage), "cmdStandardConventions", kStandardConventions,
                 QStringLiteral("Восстановить стандартные договоренности"));
  // This button's caption is long, so it is fitted to the button's box.
  SetWrappedCaption(standard, standard->text());
  standard->setAutoDefault(false);
  connect(standard, &QPushButton::clicked, this,
          &PreferencesDialog::ApplyStandardOfSelectedVariant);
}

void PreferencesDialog::BuildPoolPage() {
  QWidget* page = pages_->widget(kPoolPage);
  auto* label = new QLabel(QStringLiteral("Длительность пульки:"), page);
  label->setObjectName(QStringLiteral("labPool"));
  label->setGeometry(kPoolLabel.Rect());

  pool_ = new QLineEdit(QString::fromLatin1(kPoolDesignText), page);
  pool_->setObjectName(QStringLiteral("txtPool"));
  pool_->setAccessibleName(QStringLiteral("Длительность пульки"));
  pool_->setGeometry(kPoolField.Rect());
  // Three characters are enough for 999, the longest pool.
  pool_->setMaxLength(kPoolMaxLength);
  // The filter is parented to the field, so it is deleted with it.
  pool_->installEventFilter(new PoolKeystrokeFilter(pool_));
  // Typed characters reach the field only as key presses, through the filter.
  pool_->setAttribute(Qt::WA_InputMethodEnabled, false);
  label->setBuddy(pool_);
}

void PreferencesDialog::BuildButtons() {
  save_ = new QCheckBox(QStringLiteral("Сохранить изменения"), this);
  save_->setObjectName(QStringLiteral("chkSave"));
  save_->setGeometry(kSave.Rect());
  // Ticked by default, so OK saves unless the user clears the box.
  save_->setChecked(true);
  SetWrappedCaption(save_, save_->text());

  auto* defaults = MakeButton(this, "cmdDefault", kDefault, QStringLiteral("По умолчанию"));
  defaults->setAutoDefault(false);
  SetWrappedCaption(defaults, defaults->text());
  connect(defaults, &QPushButton::clicked, this, &PreferencesDialog::ApplyDefaults);

  auto* ok = MakeButton(this, "cmdOK", kOk, QStringLiteral("OK"));
  // OK is the default button, so Enter confirms; the other buttons set autoDefault false so that
  // focus does not take Enter from it.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &PreferencesDialog::Confirm);

  // Esc reaches QDialog::reject as well.
  auto* exit = MakeButton(this, "cmdExit", kExit, QStringLiteral("Отмена"));
  exit->setAutoDefault(false);
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

// Needs the Игра page, so it runs after construction. pace must outlive the dialog up to Confirm,
// which writes through it.
void PreferencesDialog::OfferTrickPace(std::int16_t* pace) {
  trickPace_ = pace;
  auto* frame = new OptionFrame(QStringLiteral("Взятка против компьютера остается на столе"),
                                pages_->widget(kGamePage));
  frame->setObjectName(QStringLiteral("fmeTrickPace"));
  frame->setGeometry(kTrickPaceFrame.Rect());
  paceGroup_ = new QButtonGroup(this);
  for (std::size_t k = 0; k < kTrickPaceCaptions.size(); ++k) {
    TwipsBox box = kFrameOption;
    // Option k lies 240 twips under option k−1 and spans the frame less both margins: 5895 − 240 =
    // 5655 twips.
    box.top += 240 * static_cast<int>(k);
    box.width = kTrickPaceFrame.width - 2 * box.left;
    auto* option = new QRadioButton(QString::fromUtf8(kTrickPaceCaptions[k]), frame);
    option->setObjectName(ArrayName("optTrickPace", static_cast<int>(k)));
    option->setGeometry(box.Rect());
    paceGroup_->addButton(option, static_cast<int>(k));
  }
  // button returns null for a value outside 0 to 2, and then kTrickPaceSecond is shown instead.
  QAbstractButton* shown = paceGroup_->button(*pace);
  (shown != nullptr ? shown : paceGroup_->button(kTrickPaceSecond))->setChecked(true);
}

void PreferencesDialog::OfferRelay(RelaySettings* relay) {
  relay_ = relay;
  // The tab and page are appended together, so relayPage_ is the index of both, 4 after the four
  // fixed pages.
  relayPage_ = tabs_->addTab(QStringLiteral("Интернет"));
  auto* page = new QWidget(pages_);
  page->setObjectName(QStringLiteral("pctInternet"));
  page->setAccessibleName(QStringLiteral("Интернет"));
  pages_->addWidget(page);

  auto* caption = new QLabel(page);
  caption->setObjectName(QStringLiteral("labRelay"));
  caption->setGeometry(kRelayCaption.Rect());
  caption->setWordWrap(true);
  caption->setText(QStringLiteral(
      "Сервер-посредник (TURN) для игры через Интернет, когда роутер не открывает порт:"));
  // Builds one row: a label 30 twips below the field's top and a field returned through edit.
  auto field = [page](const char* name, const QString& label, int top, QLineEdit*& edit) {
    auto* text = new QLabel(label, page);
    text->setGeometry(TwipsBox{kRelayLabelLeft, top + 30, kRelayLabelWidth, 255}.Rect());
    edit = new QLineEdit(page);
    edit->setObjectName(QString::fromLatin1(name));
    // "Сервер:" becomes the accessible name "Сервер".
    edit->setAccessibleName(QString(label).remove(u':'));
    edit->setGeometry(TwipsBox{kRelayFieldLeft, top, kRelayFieldWidth, 285}.Rect());
    text->setBuddy(edit);
  };
  field("txtRelayServer", QStringLiteral("Сервер:"), kRelayRowTops[0], relayServer_);
  field("txtRelayUser", QStringLiteral("Имя:"), kRelayRowTops[1], relayUser_);
  field("txtRelayPassword", QStringLiteral("Пароль:"), kRelayRowTops[2], relayPassword_);
  relayPassword_->setEchoMode(QLineEdit::Password);
  auto* portLabel = new QLabel(QStringLiteral("Порт:"), page);
  portLabel->setGeometry(kRelayPortLabel.Rect());
  relayPort_ = new QLineEdit(page);
  relayPort_->setObjectName(QStringLiteral("txtRelayPort"));
  relayPort_->setAccessibleName(QStringLiteral("Порт"));
  relayPort_->setGeometry(kRelayPortField.Rect());
  // Five digits are enough for 65535.
  relayPort_->setMaxLength(5);
  portLabel->setBuddy(relayPort_);

  auto* note = new QLabel(page);
  note->setObjectName(QStringLiteral("labRelayNote"));
  note->setGeometry(kRelayNote.Rect());
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  note->setText(QStringLiteral(
      "Посредник нужен, только когда ни роутер, ни IPv6 не пускают друга. На сервере должен "
      "работать coturn с параметром server-relay (справка «Игра через Интернет», F1). Пустой "
      "адрес: без посредника. Пароль хранится в файле, который может читать только владелец."));

  relayServer_->setText(QString::fromStdString(relay->server));
  relayPort_->setText(QString::number(relay->port));
  relayUser_->setText(QString::fromStdString(relay->user));
  relayPassword_->setText(QString::fromStdString(relay->password));
}

bool PreferencesDialog::TakeRelay() {
  bool number = false;
  // The port is read even when the server is empty; number records whether it parsed.
  const uint port = relayPort_->text().trimmed().toUInt(&number);
  const QString server = relayServer_->text().trimmed();
  // The port is checked only when a server is given: server "x" with port "70000" fails and writes
  // nothing.
  if (!server.isEmpty() && (!number || port == 0 || port > 65535)) return false;
  relay_->server = server.toStdString();
  // With an empty server, text that is not a port is accepted and the stored port is kept: server
  // "" with port "abc" returns true and leaves the port as it was.
  if (number && port > 0 && port <= 65535) relay_->port = static_cast<std::uint16_t>(port);
  relay_->user = relayUser_->text().trimmed().toStdString();
  // The password is taken untrimmed, unlike the other fields.
  relay_->password = relayPassword_->text().toStdString();
  return true;
}

void PreferencesDialog::showEvent(QShowEvent* event) {
  // Centring comes after the base show, once the window has its final frame.
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

// Groups are found by position in kGroupPlaces; a field missing from the table gives null.
QButtonGroup* PreferencesDialog::GroupFor(std::int16_t Conventions::*field) const {
  for (std::size_t g = 0; g < kGroupPlaces.size(); ++g) {
    if (kGroupPlaces[g].field == field) return groups_[g];
  }
  return nullptr;
}

void PreferencesDialog::ShowTakePassCaptions(int variant) {
  // The variant picks the two captions of the TakePass options, one for each button.
  const auto captions = TakePassCaptions(static_cast<std::int16_t>(variant));
  SetWrappedCaptions(GroupFor(&Conventions::TakePass)->buttons(),
                     {Text(captions[0]), Text(captions[1])});
}

void PreferencesDialog::RestoreValues() {
  // ShowValues looks each stored value up as a button id, so the values are repaired first.
  RepairConventions(conventions_);
  ShowValues(conventions_);
}

void PreferencesDialog::ShowValues(const Conventions& shown) {
  pool_->setText(QString::number(shown.Pool));
  for (std::size_t g = 0; g < kGroupPlaces.size(); ++g) {
    // The stored value is used as a button id, so it must be an option index of that group.
    groups_[g]->button(shown.*kGroupPlaces[g].field)->setChecked(true);
  }
}

// The two reset buttons only fill the options: like every other change in
// the dialog, they take effect on OK, and "Отмена" takes them back.
void PreferencesDialog::ApplyDefaults() {
  Conventions defaults;
  // The defaults are only shown here; conventions_ changes on OK.
  DefaultConventions(defaults);
  ShowValues(defaults);
}

void PreferencesDialog::ApplyStandardOfSelectedVariant() {
  Conventions standard;
  // The standard set follows the variant currently ticked on the dialog, not the stored one.
  StandardConventions(standard,
                      static_cast<std::int16_t>(GroupFor(&Conventions::Variacy)->checkedId()));
  ShowValues(standard);
}

bool PreferencesDialog::TakePool() {
  const double pool = NumberFromText(pool_->text().toStdString());
  // Pasted text such as "9e9" could name a pool beyond the range.
  if (pool < kShortestPool || pool > kLongestPool) return false;
  // If rounding yields nothing, the previous pool is kept.
  conventions_.Pool = RoundToInteger(pool).value_or(conventions_.Pool);
  return true;
}

void PreferencesDialog::Confirm() {
  if (!TakePool()) {
    Warn(this, kBadPool);
    // Changing the tab also switches the page, through the currentChanged connection.
    tabs_->setCurrentIndex(kPoolPage);
    pool_->setFocus();
    return;
  }
  if (relay_ != nullptr && !TakeRelay()) {
    Warn(this, kBadRelayPort);
    tabs_->setCurrentIndex(relayPage_);
    relayPort_->setFocus();
    return;
  }
  for (std::size_t g = 0; g < kGroupPlaces.size(); ++g) {
    // Every group has a checked option, from the design or from ShowValues, so checkedId is an
    // option index.
    conventions_.*kGroupPlaces[g].field = static_cast<std::int16_t>(groups_[g]->checkedId());
  }
  if (trickPace_ != nullptr) *trickPace_ = static_cast<std::int16_t>(paceGroup_->checkedId());
  // A failed save only warns: the dialog still accepts, and the conventions stay changed in
  // memory.
  if (save_->isChecked() && !SaveConventions(conventions_, settingsFolder_)) {
    Warn(this, kSaveFailed);
  }
  accept();
}

}  // namespace tarvelin
