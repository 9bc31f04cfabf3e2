#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/catalogue.h"

namespace tarvelin {

// Cuts the received byte stream back into messages.
//
// TCP keeps no message boundaries: one arrival may hold several messages or a
// piece of one. A message ends where the next tag begins, or, when nothing
// follows yet, as soon as its form is whole (FormOf): a bid, a card, a step
// signal is handed out at once. Bytes that may still become a tag ("Kerb")
// and a payload that is only begun ("Tru") wait for the rest, however long it
// takes. A name or a chat text can always go on, and so can a value that
// begins a longer one (the bid " 1" of " 14.5"): the transport calls Flush
// once the line has been quiet for a while, and that alone ends it.
//
// Bytes where a tag should begin but cannot form one are handed out at once
// as a message of their own (without a tag), for the receiver to refuse. The
// exception is the late rest of a text already ended by Flush: it is dropped,
// up to the next tag, as long as a text could go on (kMaxMessageBytes). A
// message longer than kMaxMessageBytes is handed out with its first
// kMaxMessageBytes bytes, and the rest up to the next tag is dropped, so the
// splitter never holds more than that.
class StreamSplitter {
 public:
  static constexpr std::size_t kMaxMessageBytes = 8192;

  // The bytes of one arrival; returns the messages now complete, in order.
  std::vector<std::string> Feed(std::string_view bytes);

  // The line has gone quiet: a name, a chat text or an open-ended value held
  // at the end is whole. Returns it; anything else stays held.
  std::optional<std::string> Flush();

  bool HasPending() const { return !buffer_.empty(); }
  // Whether a message is held that only Flush can end.
  bool AwaitsQuietLine() const;

 private:
  // The form of the message held at the start of the buffer (Broken when
  // none is, or while bytes are being skipped).
  MessageForm HeldForm() const;
  // Hands out what the buffer holds as far as it can be told.
  void Cut(std::vector<std::string>& messages);
  // Drops bytes up to the next tag; false while no tag has come.
  bool SkipToTag();

  std::string buffer_;
  std::size_t scanned_ = 0;    // bytes of a held message already searched for tags
  bool skipping_ = false;      // the bytes up to the next tag belong to a message handed out
  std::size_t lateBytes_ = 0;  // the late rest of a text skipped so far, at most
  std::size_t lateLimit_ = 0;  // ... so many bytes (0: the rest of an overlong message)
};

}  // namespace tarvelin
