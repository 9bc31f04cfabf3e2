#include "ui/talk/talk_windows.h"

#include <QInputDialog>
#include <QLineEdit>
#include <optional>

#include "ui/common/arrow_pointer.h"
#include "ui/common/beside.h"
#include "ui/common/zoom.h"
#include "ui/table/main_window.h"
#include "ui/talk/offer_window.h"
#include "ui/talk/phrases_window.h"
#include "ui/common/typeface.h"

namespace tarvelin {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// A talk window opens beside the trick and the hands, not over them.
void PlaceBesidePlay(QWidget& window, QWidget* parent) {
  if (auto* table = qobject_cast<MainWindow*>(parent))
    PlaceBeside(window, table->PlayArea(), ZoomOf(table));
}

// An input box with a bounded line; empty when cancelled.
std::optional<std::string> AskText(QWidget* parent, const QString& title, const QString& prompt) {
  QInputDialog box(parent);
  box.setWindowTitle(title);
  box.setLabelText(prompt);
  box.setInputMode(QInputDialog::TextInput);
  box.setFont(UiFont(kCaptionPoints));
  ArrowPointer::Install(&box);
  if (auto* line = box.findChild<QLineEdit*>()) {
    line->setMaxLength(kLongestMessage);
    line->setAccessibleName(prompt);
  }
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue().toStdString();
}

}  // namespace

OfferAnswer AskPeerOffer(QWidget* parent, Variables& v, const std::string& caption,
                         const std::string& text, const RunWindow& run) {
  OfferWindow window(v, parent);
  window.SetOffer(FromUtf8(caption), FromUtf8(text));
  const int result = run ? run(window) : window.exec();
  return result == QDialog::Accepted ? OfferAnswer::Accept : OfferAnswer::Refuse;
}

MessageWindowResult ShowPeerMessage(QWidget* parent, Variables& v, const std::string& caption,
                                    const std::string& text, bool canReply,
                                    std::int16_t showAllMessages) {
  MessageWindowResult result;
  bool answer = false;
  {
    OfferWindow window(v, parent);
    window.SetMessage(FromUtf8(caption), FromUtf8(text), canReply, showAllMessages != 0);
    PlaceBesidePlay(window, parent);
    answer = window.exec() == QDialog::Accepted && canReply;
    result.ShowAllMessages = window.ShowAllMessages() ? 1 : 0;
  }
  if (answer) {
    result.Reply = AskText(parent, QStringLiteral("Ответ"), QStringLiteral("Введите ответ:"));
  }
  return result;
}

void ComposeMessage(QWidget* parent, const std::function<void(const std::string&)>& send) {
  const std::optional<std::string> text =
      AskText(parent, QStringLiteral("Сообщение"), QStringLiteral("Введите сообщение:"));
  if (text) send(*text);
}

void ChoosePhrase(QWidget* parent, Variables& v, const std::function<void(int)>& send) {
  PhrasesWindow window(v, send, parent);
  PlaceBesidePlay(window, parent);
  window.exec();
}

}  // namespace tarvelin
