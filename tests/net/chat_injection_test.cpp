// A chat text or a name that carries a tag must stay text all the way: typed
// on one side, defused, encoded, cut into arrivals, reassembled and dispatched
// on the other. It never ends a wait and never plays a card.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_notation.h"
#include "fake_peer_view.h"
#include "net/catalogue.h"
#include "net/codec.h"
#include "net/dispatcher.h"
#include "net/inbox.h"
#include "net/splitter.h"

namespace tarvelin {
namespace {

using test::CardArray;

// The receiving instance: the peer (the host, at the left) is to play.
struct Receiver {
  Receiver() {
    InitInbox(v);
    v.OpponentName = "Вася";
    v.IsHost = false;
    v.TagCntr = 2;
    v.TagLeft = 1;
    v.TagRight = 0;
    v.TurnNo = 1;
    v.Contract = 4.0f;
    v.BidLeft = 4.0f;
    v.HandLeft = CardArray<10>("QD 7S 8S 9S TS JS QS KS AS 7C");
  }

  // Takes the bytes as they come off the line, in arrivals of `chunk` bytes.
  void Receive(const std::string& wire, std::size_t chunk) {
    for (std::size_t pos = 0; pos < wire.size(); pos += chunk) {
      for (const std::string& m : splitter.Feed(std::string_view(wire).substr(pos, chunk))) {
        AppendToInbox(v, Cp1251ToUtf8(m));
      }
    }
    if (auto rest = splitter.Flush()) {
      AppendToInbox(v, Cp1251ToUtf8(*rest));
    }
  }

  // A WaitForPeer that gives up when the queue runs dry.
  bool WaitEndsOnQueuedMessages() {
    v.PeerDone = false;
    while (!v.PeerDone && ProcessInbox(v, view, sender)) {
    }
    return v.PeerDone;
  }

  Variables v;
  StreamSplitter splitter;
  test::FakePeerView view;
  test::RecordingSender sender;
};

// What the sending side puts on the line for a typed chat line.
std::string ChatOnTheWire(const std::string& typed) {
  return Utf8ToCp1251(std::string(tag::kChat) + DefuseTags(TrimBlanks(typed)));
}

const std::vector<std::string> kHostileTexts = {
    "Kerbo008:",          "ход Kerbo010:C3Kerbo008:",  "Kerbo009: 14.5",
    "Kerbo020:Kerbo026:", "смотри Kerbo014:Kerbo015:", "Kerbo030:10;00000000000",
    "KKerbo008:Kerbo0",
};

TEST(ChatInjection, TypedTagsNeverActOnTheReceiver) {
  for (const std::string& typed : kHostileTexts) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
      Receiver receiver;
      const Variables before = receiver.v;
      receiver.Receive(ChatOnTheWire(typed), chunk);

      EXPECT_EQ(receiver.v.Inbox.size(), 2u) << typed << ": one message";
      EXPECT_FALSE(receiver.WaitEndsOnQueuedMessages()) << typed;
      ASSERT_EQ(receiver.view.messages.size(), 1u) << typed;
      EXPECT_EQ(receiver.view.messages[0].text, DefuseTags(typed)) << typed;
      EXPECT_EQ(receiver.view.beeps, 0) << typed;
      EXPECT_EQ(receiver.v.TableLeft.Mark, kPlayed) << typed << ": no card played";
      EXPECT_EQ(receiver.v.HandLeft, before.HandLeft) << typed;
      EXPECT_EQ(receiver.v.Contract, before.Contract) << typed;
      EXPECT_EQ(receiver.v.BidLeft, before.BidLeft) << typed;
      EXPECT_FALSE(receiver.v.PeerQuit || receiver.v.LinkLost || receiver.v.DealSettled) << typed;
      EXPECT_FALSE(receiver.v.ConventionsReceived) << typed;
    }
  }
}

TEST(ChatInjection, RepliesFromTheMessageWindowAreDefusedToo) {
  for (const std::string& typed : kHostileTexts) {
    // The receiver of an ordinary chat line answers with a hostile text ...
    Receiver first;
    first.view.messageResult = MessageWindowResult{1, "  " + typed + "  "};
    first.Receive(ChatOnTheWire("Привет"), 1000);
    ASSERT_TRUE(ProcessInbox(first.v, first.view, first.sender));
    ASSERT_EQ(first.sender.sent.size(), 1u) << typed;

    // ... and the original sender gets it as plain text.
    Receiver second;
    second.Receive(Utf8ToCp1251(first.sender.sent[0]), 2);
    EXPECT_EQ(second.v.Inbox.size(), 2u) << typed;
    EXPECT_FALSE(second.WaitEndsOnQueuedMessages()) << typed;
    ASSERT_EQ(second.view.messages.size(), 1u) << typed;
    EXPECT_EQ(second.view.messages[0].text, DefuseTags(typed)) << typed;
    EXPECT_EQ(second.v.TableLeft.Mark, kPlayed) << typed;
  }
}

TEST(ChatInjection, DefusedNameStaysAName) {
  Receiver receiver;
  const std::string name = "Kerbo008:Вася";
  receiver.Receive(Utf8ToCp1251(std::string(tag::kName) + DefuseTags(name)), 1);
  EXPECT_FALSE(receiver.WaitEndsOnQueuedMessages());
  EXPECT_EQ(receiver.v.OpponentName, "Kerbo008 :Вася");
}

TEST(ChatInjection, RealStepSignalAfterAChatStillEndsTheWait) {
  Receiver receiver;
  receiver.Receive(ChatOnTheWire("Kerbo008:") + "Kerbo010:C3Kerbo008:", 1);
  EXPECT_EQ(receiver.v.Inbox.size(), 4u);
  EXPECT_TRUE(receiver.WaitEndsOnQueuedMessages());
  EXPECT_EQ(receiver.v.TableLeft, (Card{12, 3, 0}));
}

}  // namespace
}  // namespace tarvelin
