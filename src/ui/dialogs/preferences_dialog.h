#pragma once

#include <QDialog>
#include <array>
#include <filesystem>

#include "core/variables.h"
#include "settings/relay_settings.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QStackedWidget;
class QTabBar;

namespace tarvelin {

// frmPreferences ("Настройки"): the host looks at and changes the conventions
// before a game. The dialog keeps no values of its own: it shows `conventions`
// and writes into them on OK (the two reset buttons only change what it
// shows); OK with "Сохранить изменения" ticked also saves them in
// `settingsFolder`.
class PreferencesDialog : public QDialog {
  Q_OBJECT

 public:
  PreferencesDialog(Conventions& conventions, std::filesystem::path settingsFolder,
                    QWidget* parent = nullptr);

  // A frame on the page "Игра" for the pace after a trick against the
  // computer (UserRecord::TrickPace): shows `*pace`, and writes it on OK.
  void OfferTrickPace(std::int16_t* pace);
  // A page "Интернет" for the TURN server the host asks when no router lets
  // a friend in: shows `*relay`, and writes it on OK (the password masked).
  void OfferRelay(RelaySettings* relay);

  // Shows the conventions. A value the dialog has no option for (Pass 7 from a
  // hand-edited file) gives the standard Сочинка conventions, in memory too.
  void RestoreValues();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildTabs();
  void BuildOptionGroups();
  void BuildPoolPage();
  void BuildButtons();
  void ShowTakePassCaptions(int variant);
  void ShowValues(const Conventions& shown);
  void ApplyDefaults();
  void ApplyStandardOfSelectedVariant();
  void Confirm();
  bool TakePool();
  bool TakeRelay();
  QButtonGroup* GroupFor(std::int16_t Conventions::*field) const;

  Conventions& conventions_;
  std::filesystem::path settingsFolder_;
  QTabBar* tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QLineEdit* pool_ = nullptr;
  QCheckBox* save_ = nullptr;
  // One per option group, in the order of the layout table.
  std::array<QButtonGroup*, 11> groups_{};
  std::int16_t* trickPace_ = nullptr;
  QButtonGroup* paceGroup_ = nullptr;
  RelaySettings* relay_ = nullptr;
  QLineEdit* relayServer_ = nullptr;
  QLineEdit* relayPort_ = nullptr;
  QLineEdit* relayUser_ = nullptr;
  QLineEdit* relayPassword_ = nullptr;
  int relayPage_ = -1;
};

}  // namespace tarvelin
