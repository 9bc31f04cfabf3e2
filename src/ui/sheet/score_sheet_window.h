#pragma once

#include <filesystem>
#include <optional>

#include "core/variables.h"
#include "game/game_view.h"
#include "scoring/sheet.h"
#include "ui/dialogs/game_dialog.h"

namespace tarvelin {

// frmResult, "Пулька": the score sheet between two deals, drawn as the paper
// sheet of a two-player pool. It shows one computation of the sheet and takes
// the player's decision; it computes nothing and sends nothing, the deal flow
// does both around it.
class ScoreSheetWindow : public GameDialog {
  Q_OBJECT

 public:
  // `v` gives the names, whether the peer has left, the points history for
  // "Ход игры" and the conventions for the key C; only the conventions box
  // may touch it (it repairs conventions it cannot show). `v` must outlive the
  // window. Neither Esc nor the title bar closes the sheet, only its buttons.
  ScoreSheetWindow(Variables& v, const SheetResult& sheet, QWidget* parent = nullptr);

  // Shows the window modally until the player continues or leaves (leaving
  // asks first while the game can still go on).
  SheetChoice Choose();
  // The decision once the window has closed; empty while it is open.
  std::optional<SheetChoice> Choice() const { return choice_; }

  // Adds "Все игры", which opens "Статистика игр" over the summaries of
  // `summaryFile`.
  void OfferGamesStatistics(std::filesystem::path summaryFile);

  // The height in twips of a history text in this window's font, wrapped to
  // a column: what the trimming of the histories measures before the window
  // exists. Needs a running application.
  static TextHeight TextMeasure();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildColumns(const SheetResult& sheet);
  void BuildHeaderAndPoints(const SheetResult& sheet);
  void BuildButtons(bool gameOver);
  void ContinueGame();
  void ShowStatistics();
  void ShowVerdict();
  void ShowRecord();
  void LeaveGame();
  void Finish(SheetChoice choice);

  bool gameOver_ = false;
  std::optional<SheetChoice> choice_;
};

}  // namespace tarvelin
