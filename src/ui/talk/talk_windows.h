#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/variables.h"
#include "net/catalogue.h"
#include "net/dispatcher.h"

class QDialog;
class QWidget;

namespace tarvelin {

// The windows of the talk between the two players, as the table opens them:
// the peer's offers, messages and phrases in frmOffer, and the local player's
// own message (an input box) and phrase (frmStdChat). Each runs modally over
// `parent`; `v` answers the key C in the windows.

// The peer's offer: "Принять" or "Отклонить" (also Esc). `run` shows the
// window and returns how it closed (QDialog::exec by default); a window closed
// otherwise than by "Принять" refuses.
using RunWindow = std::function<int(QDialog& window)>;
OfferAnswer AskPeerOffer(QWidget* parent, Variables& v, const std::string& caption,
                         const std::string& text, const RunWindow& run = {});

// The peer's message (canReply) or phrase. "Ответить" closes the window before
// the input box "Введите ответ:" asks for the answer; a cancelled box leaves
// no reply. The result also carries the box "Показывать все сообщения.".
MessageWindowResult ShowPeerMessage(QWidget* parent, Variables& v, const std::string& caption,
                                    const std::string& text, bool canReply,
                                    std::int16_t showAllMessages);

// The local player's message: the input box "Введите сообщение:"; `send` gets
// the text typed unless the box was cancelled (the sender trims it and sends
// nothing when it is blank).
void ComposeMessage(QWidget* parent, const std::function<void(const std::string&)>& send);

// The local player's phrase: the standard phrases window; `send` gets the
// number of the phrase chosen.
void ChoosePhrase(QWidget* parent, Variables& v, const std::function<void(int)>& send);

// At most this many characters are typed into a message: as many as the
// other side shows.
inline constexpr int kLongestMessage = static_cast<int>(kMaxChatCharacters);

}  // namespace tarvelin
