#pragma once

#include <QDialog>
#include <QList>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvelin {

class OptionFrame;

struct UserRecord;
struct Variables;

// frmWelcome: the player names himself and chooses how the game starts. The
// choices are a table of roles, so another way to start is one more row.
//
// The dialog decides nothing itself: it reports the choice, and stays open
// (its name, OK and roles disabled, "Выход" still usable) while the joiner
// connects.
class WelcomeDialog : public QDialog {
  Q_OBJECT

 public:
  // Computer: the player hosts and the computer opponent joins him.
  // Three: the classic game for three, against two computer players.
  // Continue: an interrupted game (ContinueIndex), in the role it was played in.
  enum class Choice { None, Join, Host, Computer, Exit, Continue, Three };

  // One interrupted game the player may continue.
  struct ContinueOffer {
    QString title;    // "Продолжить игру с игроком Андрей"
    QString details;  // "Сочинка, пуля 20, сыграно 14 раздач"
    QString name;     // the player's name in that game
    bool host = true;
    bool computer = false;  // against the computer (the player hosted it)
    bool three = false;     // for three, against two computers
  };
  // A frame "Прерванная игра" under the roles, one row per offer. The first
  // time the first is selected, since a player who comes back mostly wants
  // to go on; after a game the player's last choice stays selected.
  void OfferToContinue(const QList<ContinueOffer>& offers);
  int ContinueIndex() const;

  WelcomeDialog(Variables& v, const UserRecord& user, QWidget* parent);

  Choice Chosen() const { return chosen_; }
  QString Name() const;
  // The host's computer name the joiner typed.
  QString HostName() const { return hostName_; }
  // Shows the dialog again for another game, or another try after a failure:
  // the name, the choice and the host typed stay as they were.
  void Reopen();

 Q_SIGNALS:
  // Host, Join, Computer or Three after OK, or Exit.
  void chosen(tarvelin::WelcomeDialog::Choice choice);
  // "Настройки...": the conventions, for the one who hosts.
  void preferencesRequested();
  // "Записи...": the kept records of finished games.
  void recordsRequested();
  // "Статистика": the figures over all finished games.
  void statisticsRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Choice SelectedRole() const;
  void SelectRole(Choice role);
  int OfferIndex(const QString& title) const;
  void FitHeight(int twips);
  void Ok();
  void Choose(Choice choice);
  bool AskHostName();
  void RoleChanged();

  Variables& v_;
  QString lastHostName_;
  QLineEdit* name_;
  OptionFrame* roles_;
  QList<QRadioButton*> options_;
  QPushButton* ok_;
  QPushButton* preferences_;
  QList<ContinueOffer> offers_;
  QList<QRadioButton*> continueOptions_;
  QButtonGroup* choices_ = nullptr;  // the roles and the rows to continue
  QString typedName_;  // the name box's own text while a continue row shows another
  bool nameFromOffer_ = false;  // the name box shows a continued game's name
  QString hostName_;
  Choice chosen_ = Choice::None;
  // The last choice made with OK (None before the first), and for a game
  // continued its title and the role it was played in.
  Choice lastChoice_ = Choice::None;
  Choice lastRole_ = Choice::None;
  QString lastContinueTitle_;
};

}  // namespace tarvelin
