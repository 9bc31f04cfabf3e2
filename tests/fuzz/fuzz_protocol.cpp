// Arbitrary bytes, cut into arbitrary arrivals, through the receiving side of
// the protocol: reassembly, decoding and the dispatcher. Besides the
// sanitizers it checks what reassembly promises: nothing is lost, reordered or
// invented, a message ends only at a tag or where its form is complete, and no
// reply the dispatcher sends carries a tag inside its text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/catalogue.h"
#include "net/codec.h"
#include "net/dispatcher.h"
#include "net/inbox.h"
#include "net/splitter.h"

namespace tarvelin {
namespace {

void Check(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}

// Accepts every other offer and answers every chat with its own text, so the
// answering paths run as well.
class ScriptedView : public PeerView {
 public:
  void ShowHand(Place, bool) override {}
  void ShowTable(Place) override {}
  void MisereStrikeCard(const Card&) override {}
  void MisereStrikeSuit(std::int16_t) override {}
  void ShowTakes() override {}
  OfferAnswer AskOffer(const std::string&, const std::string&) override {
    accept_ = !accept_;
    return accept_ ? OfferAnswer::Accept : OfferAnswer::Refuse;
  }
  void SetHandEnabled(bool) override {}
  void ShowOfferAnswer(const std::string&, const std::string&) override {}
  void RestoreStatus() override {}
  MessageWindowResult ShowMessage(const std::string&, const std::string& text, bool canReply,
                                  std::int16_t showAllMessages) override {
    MessageWindowResult result;
    result.ShowAllMessages = showAllMessages;
    if (canReply) {
      result.Reply = text;
    }
    return result;
  }
  void Beep() override {}

 private:
  bool accept_ = false;
};

class RecordingSender : public MessageSender {
 public:
  void SendMessage(const std::string& message) override {
    Check(IsTagAt(message, 0));
    for (std::size_t pos = 1; pos < message.size(); ++pos) {
      Check(!IsTagAt(message, pos));
    }
    sent.push_back(message);
  }
  std::vector<std::string> sent;
};

// Arrival sizes from a tiny generator seeded by the first byte, so a corpus
// file is the first byte followed by a readable message stream.
class ArrivalSizes {
 public:
  explicit ArrivalSizes(std::uint8_t seed) : state_(seed), longest_(1 + seed) {}
  std::size_t Next() {
    state_ = state_ * 1103515245u + 12345u;
    return 1 + (state_ >> 16) % longest_;
  }

 private:
  std::uint32_t state_;
  std::uint32_t longest_;
};

}  // namespace
}  // namespace tarvelin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvelin;
  if (size == 0) {
    return 0;
  }
  ArrivalSizes sizes(data[0]);
  const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

  Variables v;
  InitInbox(v);
  v.IsHost = (data[0] & 1) != 0;
  v.TagCntr = v.IsHost ? 1 : 2;
  v.TagLeft = (data[0] & 2) != 0 ? 0 : static_cast<std::int16_t>(3 - v.TagCntr);
  v.TagRight = static_cast<std::int16_t>(3 - v.TagCntr - v.TagLeft);
  ScriptedView view;
  RecordingSender sender;

  StreamSplitter splitter;
  std::vector<std::string> messages;
  for (std::size_t pos = 0; pos < stream.size();) {
    const std::size_t length = sizes.Next();
    for (std::string& m : splitter.Feed(stream.substr(pos, length))) {
      messages.push_back(std::move(m));
    }
    pos += length;
  }
  if (auto rest = splitter.Flush()) {
    messages.push_back(std::move(*rest));
  }
  Check(!splitter.HasPending());

  // Put back together, the messages are the stream, as long as none was cut
  // to the size limit.
  std::string joined;
  bool cut = false;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    Check(!messages[i].empty());
    Check(messages[i].size() <= StreamSplitter::kMaxMessageBytes);
    // Only a message that cannot go on may be followed by bytes without a tag.
    Check(i == 0 || IsTagAt(messages[i], 0) || IsCertainlyComplete(messages[i - 1]));
    cut = cut || messages[i].size() == StreamSplitter::kMaxMessageBytes;
    joined += messages[i];
  }
  Check(cut ? joined.size() <= stream.size() : joined == stream);

  for (const std::string& m : messages) {
    AppendToInbox(v, Cp1251ToUtf8(m));
  }
  while (ProcessInbox(v, view, sender)) {
  }
  Check(!HasWaitingMessage(v));
  return 0;
}
