/*
 * Lists the finished-game records found in a folder and opens the chosen one in a RecordWindow.
 * Each file is loaded fully while the list is built; a row is added only for a record that loaded,
 * so list rows and kept_ share indexes. A file that fails adds its problem text to problems_
 * instead, and all of them are shown in one warning after the window is up.
 */
#include "ui/sheet/kept_games_window.h"

#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "settings/record_file.h"
#include "game/record_text.h"
#include "ui/common/make_button.h"
#include "ui/common/twips.h"
#include "ui/sheet/record_window.h"

namespace tarvelin {

namespace {

constexpr int kWindowWidth = 6375;
constexpr int kWindowHeight = 4335;
constexpr TwipsBox kList{120, 120, 6135, 3495};
constexpr TwipsBox kOpenButton{3720, 3780, 1215, 375};
constexpr TwipsBox kCloseButton{5040, 3780, 1215, 375};

void Warn(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Записи игр"), text, QMessageBox::Ok, parent);
  // Plain text, so file names and problem texts are shown literally.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

KeptGamesWindow::KeptGamesWindow(Variables& v, const std::filesystem::path& folder, QWidget* parent)
    : GameDialog(v, QStringLiteral("records.html"), parent) {
  setObjectName(QStringLiteral("frmKeptGames"));
  setWindowTitle(QStringLiteral("Записи игр"));
  setFixedSize(TwipsSize(kWindowWidth, kWindowHeight));
  LetEscClose();
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lstGames"));
  list_->setGeometry(kList.Rect());
  list_->setAccessibleName(QStringLiteral("Законченные игры"));

  for (const std::filesystem::path& file : KeptRecords(folder)) {
    LoadedRecord loaded = LoadRecord(file);
    if (!loaded.record) {
      problems_ << QString::fromStdString(loaded.problem);
      continue;
    }
    // The record is moved into kept_ and the row title is built from kept_.back(), the copy that
    // stays.
    kept_.push_back({file, std::move(*loaded.record)});
    const GameRecord& record = kept_.back().record;
    list_->addItem(QString::fromStdString(RecordTitle(file) + " — " + record.HostName + " и " +
                                          record.JoinerName + ", сдач: " +
                                          std::to_string(FinishedDeals(record).size())));
  }
  // The placeholder takes row 0 without a kept_ entry; Open is disabled, and OpenRecord rejects
  // that row because kept_ is empty.
  if (kept_.empty()) list_->addItem(QStringLiteral("Записей законченных игр пока нет."));
  list_->setCurrentRow(0);

  QPushButton* open = MakeButton(this, "cmdOpen", kOpenButton, QStringLiteral("Открыть"));
  open->setDefault(true);
  open->setEnabled(!kept_.empty());
  connect(open, &QPushButton::clicked, this, [this] { OpenRecord(list_->currentRow()); });
  connect(list_, &QListWidget::itemActivated, this, [this] { OpenRecord(list_->currentRow()); });
  QPushButton* close = MakeButton(this, "cmdClose", kCloseButton, QStringLiteral("Закрыть"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  PlaceOnScreen(0);
  // Told once the window is up, over it.
  if (!problems_.isEmpty())
    QTimer::singleShot(0, this, [this] { Warn(this, problems_.join(QStringLiteral("\n"))); });
}

void KeptGamesWindow::OpenRecord(int row) {
  // Guards against no current row (−1) and the placeholder row.
  if (row < 0 || row >= static_cast<int>(kept_.size())) return;
  const Kept& kept = kept_[static_cast<std::size_t>(row)];
  // The window takes its record by value, so kept_ keeps its own copy; exec makes it modal.
  RecordWindow window(v_, kept.record,
                      QStringLiteral("Записи: игра ") + QString::fromStdString(RecordTitle(kept.file)),
                      this);
  window.exec();
}

}  // namespace tarvelin
