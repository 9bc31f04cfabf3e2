#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/seats.h"
#include "game/three_table.h"

class QDialog;

namespace tarvelin {

class MainWindow;
struct Variables;

// The game for three drawn on the card table: the player's seat at the
// bottom, the computer at his left on the left, the other on the right. The
// table's own panels are used as in the two-handed game; this view only
// says what lies where and waits for the player's clicks.
class ThreeWindowView : public QObject, public three::TableView {
  Q_OBJECT

 public:
  // `v` carries the conventions and the player's settings the dialogs read.
  ThreeWindowView(Variables& v, MainWindow& window, std::uint64_t seed);
  ~ThreeWindowView() override;

  // The window is being closed: the next wait ends the game.
  void SetClosing();

  void SeatNames(const std::array<std::string, three::kPlayers>& names) override;
  void ShowDeal(const three::Deal& deal) override;
  void SetStatus(const std::string& text) override;
  void SetThinking(bool thinking) override;
  void Watch(double seconds) override;
  float ChooseBid(const three::Deal& deal, const three::BidChoices& choices) override;
  void ShowTalon(const three::Deal& deal, const std::string& caption) override;
  three::Cards ChooseDiscard(const three::Deal& deal) override;
  three::PlayerOrder ChooseOrder(const three::Deal& deal) override;
  three::WhistWord ChooseWhist(const three::Deal& deal,
                               const std::vector<three::WhistWord>& allowed) override;
  bool ChooseOpen(const three::Deal& deal) override;
  int ChooseCard(const three::Deal& deal, int seat, three::Cards legal) override;
  bool ShowSheet(const std::vector<three::DealReport>& deals) override;
  void ShowKeepingProblem(const std::string& problem) override;

 private:
  // What the player's click is awaited for, if anything.
  enum class Awaiting { Nothing, Discard, Card };

  Place PlaceOfSeat(int seat) const;
  void DrawHand(const three::Deal& deal, int seat);
  void DrawTrick(const three::Deal& deal);
  void DrawNames(const three::Deal& deal);
  void DrawTakes(const three::Deal& deal);
  void DrawDiscard();
  void MarkTurn();
  void OnCntrCard(int shown);
  void OnSideCard(Place place, int shown);
  void OnCard(Place place, int shown);
  void ToggleLastTrick();
  void ShowHint();
  void AttachHint(QDialog& dialog);
  // Until `done` holds, asleep in the event loop; the window closed ends
  // the game.
  template <typename Done>
  void WaitUntil(Done done);
  void EndIfClosing() const;
  int RunDecision(QDialog& dialog);

  Variables& v_;
  MainWindow& window_;
  std::uint64_t seed_;
  std::array<std::string, three::kPlayers> names_;
  three::Deal deal_;
  // The cards drawn at each place (Place order), face up or not.
  std::array<std::vector<int>, 3> drawn_;
  Awaiting awaiting_ = Awaiting::Nothing;
  int cardSeat_ = 0;
  three::Cards legal_ = 0;
  int chosenCard_ = -1;
  three::Cards hand12_ = 0;  // the declarer's twelve, while he discards
  std::vector<int> discardOrder_;
  three::Cards discard_ = 0;
  bool discardDone_ = false;
  bool clicked_ = false;  // a click on the table, for a watched pause
  bool closing_ = false;
  bool thinking_ = false;
  bool hinting_ = false;  // a hint is being thought out: another waits for it
  bool showingLast_ = false;
  QString statusBeforeLast_;
  QPointer<QWidget> hintLink_;
  QPointer<QObject> hintKey_;
};

}  // namespace tarvelin
