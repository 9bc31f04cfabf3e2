#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <set>
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/game_view.h"
#include "game/hinter.h"

class QDialog;

namespace tarvelin {

class MainWindow;

// A dialog of the deal opens over the free middle of the cloth, so that the
// player reads his own hand while he decides.
void PlaceDialogOverCloth(QDialog& dialog, const MainWindow& window);

// The deal flow's view of the windows: draws the game state into the main
// window, opens the dialogs, and turns the window's clicks into the session's
// table actions. The flow calls it on the window's thread.
//
// Face-up hands are drawn sorted without touching the game state; the view
// keeps the order it drew and maps a clicked place back to the card's index
// in the state.
class WindowView : public QObject, public GameView {
  Q_OBJECT

 public:
  WindowView(Variables& v, MainWindow& window);
  ~WindowView() override;

  // The clicks of the table go to `actions` from now on.
  void Connect(TableActions& actions);
  // The window is being closed: no dialog opens any more, and the talon
  // counts as put away, so the flow reaches its next wait and ends there.
  void SetClosing() { closing_ = true; }
  // The connection to the other player is gone: a bid, order, whist or offer
  // answer that is being asked for closes unanswered (it could not be sent),
  // and none is asked any more, so the flow reaches its report at once.
  void PeerGone();
  // A game against the computer: "Подсказка" (the key F2, and a link on the
  // table) tells what the computer player would do in the player's seat.
  void EnableHint();
  // The hint for the decision being waited for, in the status line (in a
  // box over a bidding, order or whist dialog).
  void ShowHint();
  // A new joiner comes after one that left before the first deal.
  void PeerBack() { peerGone_ = false; }

  // PeerView.
  void ShowHand(Place place, bool faceDown) override;
  void ShowTable(Place top) override;
  void MisereStrikeCard(const Card& card) override;
  void MisereStrikeSuit(std::int16_t suit) override;
  void ShowTakes() override;
  OfferAnswer AskOffer(const std::string& caption, const std::string& text) override;
  void SetHandEnabled(bool enabled) override;
  void ShowOfferAnswer(const std::string& title, const std::string& text) override;
  void RestoreStatus() override;
  MessageWindowResult ShowMessage(const std::string& caption, const std::string& text,
                                  bool canReply, std::int16_t showAllMessages) override;
  void Beep() override;

  // GameView.
  void ShowPlayerNames() override;
  void ShowBids() override;
  void HighlightPlayer(Place place) override;
  void ClearHighlight() override;
  void ShowHandWithTalon() override;
  void ShowDiscardNext(bool visible) override;
  void ShowEmptyTable() override;
  void ShowStockMessage(const std::string& text) override;
  void HideStockMessage() override;
  void ShowTalon() override;
  bool TalonShown() const override;
  void ShowMisereGrid(const Hand& declarerHand) override;
  void ShowTrickArea() override;
  void SetupOffers(const std::array<std::string, 6>& codes) override;
  void HideOfferSlot(int slot) override;
  void ShowOfferPanel(bool visible) override;
  void HideDealAreas() override;
  void SetStatus(const std::string& text) override;
  void SaveStatus() override;
  void SetBusy(bool busy) override;
  float ChooseBid(const BidOptions& options) override;
  OrderChoice ChooseOrder(const OrderOptions& options) override;
  bool ChooseWhist() override;
  void TakeTurn(LocalTurn turn, TableActions& actions) override;
  void TurnEnded() override;
  TextHeight SheetTextMeasure() override;
  SheetChoice ShowScoreSheet(const SheetResult& result) override;
  // The sheet offers the statistics over the summaries of this file.
  void OfferGamesStatistics(std::filesystem::path summaryFile) { summaryFile_ = std::move(summaryFile); }
  void ShowGameEnd(const std::string& report) override;
  void ShowNotContinued(const std::string& text) override;
  void ShowSocketError(SocketFailure failure, const std::string& description) override;
  void ShowKeepingProblem(const std::string& problem) override;

 private:
  // The three trick places as drawn: left, right, bottom ("" empty).
  using TrickKeys = std::array<QString, 3>;

  void See(strategy::Sight sight, Place place = Place::Cntr);
  Hint Suggest(HintMoment moment);
  void AttachHint(QDialog& dialog, HintMoment moment);
  void RaiseHintedCard(Place place, const Card& card);
  void ShowTrick(std::optional<Place> top);
  void DrawTrick(const TrickKeys& keys, std::optional<Place> top);
  void ToggleLastTrick();
  void LeaveLastTrick();
  // The player's turn is awaited and nothing has been played in it yet.
  bool TurnOpen() const;
  // Dims the cards of `place` that may not be played and gives the keyboard
  // those that may, on the player's turn; clears both otherwise.
  void MarkTurn(Place place);
  void MarkAllTurns();
  // A click that plays nothing: the status bar says why.
  bool PlaysFrom(Place place) const;
  bool ExplainRefusal(Place place, int index);
  QString PlainName(Place place) const;
  std::string OfferText(const std::string& caption, const std::string& offer) const;
  void PlaceOverCloth(QDialog& dialog);
  // A modal window over the table, with the normal pointer while it is up.
  int RunModal(QDialog& dialog);
  // A decision for the other player: closed by PeerGone.
  int RunDecision(QDialog& dialog);
  bool AsksNothing() const { return closing_ || peerGone_; }
  void OnCntrCard(int place);
  void OnSideCard(Place place, int index);
  void OnOfferSlot(int slot);

  Variables& v_;
  MainWindow& window_;
  TableActions* actions_ = nullptr;
  // The state's index of the card drawn at each place, by Place.
  std::array<std::vector<int>, 3> drawnOrder_;
  std::vector<int> discardOrder_;
  std::optional<LocalTurn> turn_;
  TrickKeys trick_;
  // The trick before, while the next one has not begun; shown on request.
  std::optional<TrickKeys> lastTrick_;
  bool showingLast_ = false;
  QString statusBeforeLast_;
  bool busy_ = false;
  std::unique_ptr<Hinter> hinter_;
  // The hint's link and key on the table: they belong to this game only.
  QPointer<QWidget> hintLink_;
  QPointer<QObject> hintKey_;
  std::filesystem::path summaryFile_;  // none: the sheet offers no statistics of all games
  bool closing_ = false;
  bool peerGone_ = false;
  QDialog* decision_ = nullptr;  // while one is open
  // A file of the game that could not be written: shown beside the status
  // text while it lasts, and once in a box for each kind of file.
  QString keepingProblem_;
  std::set<QString> problemsTold_;
};

}  // namespace tarvelin
