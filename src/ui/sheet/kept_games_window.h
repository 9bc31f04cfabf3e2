#pragma once

#include <filesystem>
#include <vector>

#include <QStringList>

#include "settings/record_file.h"
#include "ui/dialogs/game_dialog.h"

class QListWidget;

namespace tarvelin {

struct Variables;

// "Записи игр": the kept records of finished games, the newest first; one of
// them opens in the window "Записи". Damaged files are set aside as they are
// found, and the player is told.
class KeptGamesWindow : public GameDialog {
  Q_OBJECT

 public:
  KeptGamesWindow(Variables& v, const std::filesystem::path& folder, QWidget* parent = nullptr);

  void OpenRecord(int row);
  // What was wrong with the files set aside while listing.
  const QStringList& Problems() const { return problems_; }

 private:
  // The records listed, as read for the list: opening one reads no file.
  struct Kept {
    std::filesystem::path file;
    GameRecord record;
  };
  std::vector<Kept> kept_;
  QListWidget* list_ = nullptr;
  QStringList problems_;
};

}  // namespace tarvelin
