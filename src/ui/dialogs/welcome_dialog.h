#pragma once

#include <QDialog>
#include <QList>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvelin {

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
  enum class Choice { None, Join, Host, Computer, Exit };

  WelcomeDialog(Variables& v, const UserRecord& user, QWidget* parent);

  Choice Chosen() const { return chosen_; }
  QString Name() const;
  // The host's computer name the joiner typed.
  QString HostName() const { return hostName_; }
  // Shows the dialog again for another game, or another try after a failure:
  // the name, the role and the host typed stay as they were.
  void Reopen();

 Q_SIGNALS:
  // Host, Join or Computer after OK, or Exit.
  void chosen(tarvelin::WelcomeDialog::Choice choice);
  // "Настройки...": the conventions, for the one who hosts.
  void preferencesRequested();
  // "Записи...": the kept records of finished games.
  void recordsRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Choice SelectedRole() const;
  void Ok();
  void Choose(Choice choice);

  Variables& v_;
  QString lastHostName_;
  QLineEdit* name_;
  QGroupBox* roles_;
  QList<QRadioButton*> options_;
  QPushButton* ok_;
  QPushButton* preferences_;
  QString hostName_;
  Choice chosen_ = Choice::None;
};

}  // namespace tarvelin
