#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelin {

// Cuts the received byte stream back into messages.
//
// TCP keeps no message boundaries: one arrival may hold several messages or a
// piece of one. A message ends where the next tag begins. The last message of
// the stream is handed out at once when it is certainly complete
// (IsCertainlyComplete); otherwise it waits for more bytes, and the transport
// calls Flush once no byte has come for a short settle time. A possible tag
// cut at the end of an arrival ("...Kerb") is held back until it can be told.
//
// Bytes before the first tag form a message of their own (the dispatcher
// ignores it). A message longer than kMaxMessageBytes keeps its first
// kMaxMessageBytes bytes; the rest up to the next tag is dropped.
class StreamSplitter {
 public:
  static constexpr std::size_t kMaxMessageBytes = 8192;

  // The bytes of one arrival; returns the messages now complete, in order.
  std::vector<std::string> Feed(std::string_view bytes);

  // Everything still held, as one message (nothing when empty).
  std::optional<std::string> Flush();

  bool HasPending() const { return !buffer_.empty(); }

 private:
  std::string buffer_;
  bool dropping_ = false;  // past kMaxMessageBytes: skip bytes up to the next tag
  std::string carry_;      // while dropping: skipped bytes that may begin a tag
};

}  // namespace tarvelin
