/*
 * Tests StreamSplitter, which cuts a byte stream of tagged messages into whole messages. Feed
 * takes one arrival and returns the messages it completed; it holds back any tail that may still
 * go on or may be the start of a tag. Flush hands out a held message once the line has gone quiet,
 * and HasPending and AwaitsQuietLine report what is held. The game stream is joined, then cut at
 * fixed sizes and random places, and it must come back as the same list. The tables pin which
 * payloads wait, tags split between arrivals, defused tags and the kMaxMessageBytes cap.
 */
#include "net/splitter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tarvelin {
namespace {

using Messages = std::vector<std::string>;

// A deal as the host sends it, followed by a bid exchange, a card, chat and
// the conventions; names and chat in Windows-1251 bytes.
const Messages kGame = {
    "Kerbo008:",
    "Kerbo002:\xC2\xE0\xF1\xFF",  // "Вася"
    "Kerbo030:20;01100100112",
    "Kerbo003:B482A392C4C1E1D371D272E2E374C3C284A4D1739493A2A1839181E4B2B1D4B3",
    "Kerbo004:72E2E374C3C284A4D173",
    "Kerbo005:9493A2A1839181E4B2B1",
    "Kerbo006:B482A392C4C1E1D371D2",
    "Kerbo007:D4B3",
    "Kerbo008:",
    "Kerbo009: 1",
    "Kerbo009: 14.5",
    "Kerbo009:-1",
    "Kerbo028:\xEF\xF0\xE8\xE2\xE5\xF2 Kerbo008 :",  // a defused chat text
    "Kerbo010:C3",
    "Kerbo008:",
    "Kerbo029:5",
    "Kerbo029:1",
    "Kerbo029:12",
    "Kerbo011: 2",
    "Kerbo031:",
    "Kerbo013:True",
    "Kerbo009: 14",
};

// No separator is added, as on the wire, so only the tags mark where one message ends.
std::string Join(const Messages& messages) {
  std::string stream;
  for (const std::string& m : messages) {
    stream += m;
  }
  return stream;
}

// Feeds the arrivals in order, then flushes, as the transport does once the
// line has gone quiet.
Messages FeedAll(StreamSplitter& splitter, const std::vector<std::string>& arrivals) {
  // Flush is called just once, after the last arrival, so anything that could still go on is
  // handed out only at the very end.
  Messages out;
  for (const std::string& arrival : arrivals) {
    for (std::string& m : splitter.Feed(arrival)) {
      out.push_back(std::move(m));
    }
  }
  if (auto rest = splitter.Flush()) {
    out.push_back(std::move(*rest));
  }
  return out;
}

// The stream cut at those positions.
std::vector<std::string> CutAt(const Messages& messages, const std::vector<std::size_t>& cuts) {
  // Cuts not past the previous one, or at or beyond the end, are skipped, so no arrival is ever
  // empty. For a 10-byte stream, cuts {3, 3, 12} give the arrivals [0,3) and [3,10).
  const std::string stream = Join(messages);
  std::vector<std::string> arrivals;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    if (cut <= from || cut >= stream.size()) continue;
    arrivals.push_back(stream.substr(from, cut - from));
    from = cut;
  }
  // Whatever follows the last kept cut is always the final arrival.
  arrivals.push_back(stream.substr(from));
  return arrivals;
}

// Cuts at size, 2·size and so on. A 25-byte stream in chunks of 10 gets cuts 10 and 20, which
// gives arrivals of 10, 10 and 5 bytes.
std::vector<std::string> Chunks(const Messages& messages, std::size_t size) {
  std::vector<std::size_t> cuts;
  for (std::size_t pos = size; pos < Join(messages).size(); pos += size)
    cuts.push_back(pos);
  return CutAt(messages, cuts);
}

TEST(StreamSplitter, WholeStreamInOneArrival) {
  StreamSplitter splitter;
  EXPECT_EQ(FeedAll(splitter, {Join(kGame)}), kGame);
}

TEST(StreamSplitter, ByteByByte) {
  StreamSplitter splitter;
  EXPECT_EQ(FeedAll(splitter, Chunks(kGame, 1)), kGame);
}

TEST(StreamSplitter, EveryFixedChunkSize) {
  const std::string stream = Join(kGame);
  // The last size equals the stream length, which leaves no cuts and a single arrival.
  for (std::size_t size = 1; size <= stream.size(); ++size) {
    StreamSplitter splitter;
    EXPECT_EQ(FeedAll(splitter, Chunks(kGame, size)), kGame) << "chunks of " << size;
  }
}

TEST(StreamSplitter, RandomCuts) {
  const std::string stream = Join(kGame);
  // A fixed seed repeats the same cuts on every run. Steps of 1 to 40 bytes may overshoot the end,
  // and CutAt drops such a cut.
  std::mt19937 rng(2024);
  for (int round = 0; round < 500; ++round) {
    std::vector<std::size_t> cuts;
    for (std::size_t pos = 0; pos < stream.size();) {
      pos += std::uniform_int_distribution<std::size_t>(1, 40)(rng);
      cuts.push_back(pos);
    }
    StreamSplitter splitter;
    ASSERT_EQ(FeedAll(splitter, CutAt(kGame, cuts)), kGame) << "round " << round;
  }
}

TEST(StreamSplitter, ThreeAndAHalfMessagesThenTheRestThenGarbage) {
  // 9 tag bytes plus 64 payload bytes. The first 40 bytes stop in the middle of the payload, so
  // the deck stays pending.
  const std::string deck = "Kerbo003:" + std::string(64, '7');
  const std::string firstThree = "Kerbo010:C3Kerbo008:Kerbo009: 14.5";
  StreamSplitter splitter;

  EXPECT_EQ(splitter.Feed(firstThree + deck.substr(0, 40)),
            (Messages{"Kerbo010:C3", "Kerbo008:", "Kerbo009: 14.5"}));
  EXPECT_TRUE(splitter.HasPending());

  // A deck ends as soon as its payload is whole, with no Flush and no next tag.
  EXPECT_EQ(splitter.Feed(deck.substr(40)), Messages{deck});
  EXPECT_FALSE(splitter.HasPending());

  // Bytes that cannot begin a tag are a message of their own at once, for
  // the receiver to refuse.
  EXPECT_EQ(splitter.Feed("zz\xFFz"), Messages{"zz\xFFz"});
  // The garbage was handed out whole, so nothing is left for Flush.
  EXPECT_EQ(splitter.Flush(), std::nullopt);
}

TEST(StreamSplitter, MessageThatMayGoOnWaitsForTheNextTagOrTheFlush) {
  struct Row {
    const char* name;
    std::vector<std::string> arrivals;
    // afterFlush is what Flush alone still yields; an empty list means Flush returned nothing.
    Messages beforeFlush;  // handed out by the arrivals alone
    Messages afterFlush;
  };
  // A bid " 1" may still grow into " 10" or " 14.5", so it waits. Nothing longer begins with " 3",
  // so that bid goes out at once. A cut whist or deck payload is never ended by Flush, because the
  // line going quiet cannot complete it.
  const Row rows[] = {
      {"bid cut after its point", {"Kerbo009: 14.", "5"}, {"Kerbo009: 14.5"}, {}},
      {"whist cut", {"Kerbo013:Tr", "ue"}, {"Kerbo013:True"}, {}},
      {"bid that no longer bid begins is taken at once", {"Kerbo009: 3"}, {"Kerbo009: 3"}, {}},
      {"bid that begins longer ones waits", {"Kerbo009: 1"}, {}, {"Kerbo009: 1"}},
      {"bid 14 waits for what may make it misere", {"Kerbo009: 14"}, {}, {"Kerbo009: 14"}},
      {"bid cut after its first digit", {"Kerbo009: 1", "0"}, {"Kerbo009: 10"}, {}},
      {"phrase cut after its first digit",
       {"Kerbo029:1", "2Kerbo010:C3"},
       {"Kerbo029:12", "Kerbo010:C3"},
       {}},
      {"contract ended by the next tag", {"Kerbo011: 2Kerbo008:"}, {"Kerbo011: 2", "Kerbo008:"}, {}},
      {"name until the next tag",
       {"Kerbo002:\xC2\xE0", "\xF1\xFF", "Kerbo008:"},
       {"Kerbo002:\xC2\xE0\xF1\xFF", "Kerbo008:"},
       {}},
      {"name alone", {"Kerbo002:\xC2\xE0\xF1\xFF"}, {}, {"Kerbo002:\xC2\xE0\xF1\xFF"}},
      {"unknown tag cannot go on", {"Kerbo099:abc"}, {"Kerbo099:abc"}, {}},
      {"cut whist is not ended by the quiet line", {"Kerbo013:Tr"}, {}, {}},
      {"cut deck is not ended by the quiet line", {"Kerbo003:C3E4"}, {}, {}},
  };
  for (const Row& row : rows) {
    StreamSplitter splitter;
    Messages out;
    for (const std::string& arrival : row.arrivals) {
      for (std::string& m : splitter.Feed(arrival)) {
        out.push_back(std::move(m));
      }
    }
    EXPECT_EQ(out, row.beforeFlush) << row.name;
    Messages flushed;
    if (auto rest = splitter.Flush()) {
      flushed.push_back(*rest);
    }
    EXPECT_EQ(flushed, row.afterFlush) << row.name;
  }
}

TEST(StreamSplitter, TagCutAtTheEdgeOfAnArrival) {
  struct Row {
    const char* name;
    std::string first;
    std::string second;
    Messages afterFirst;
    Messages afterSecond;
  };
  // A tail that may begin a tag is held back. After garbage the bytes before it go out at once,
  // but a chat text stays open until the second arrival shows the tail really was a tag.
  const Row rows[] = {
      {"K alone", "Kerbo010:C3K", "erbo008:", {"Kerbo010:C3"}, {"Kerbo008:"}},
      {"Kerb", "Kerbo010:C3Kerb", "o008:", {"Kerbo010:C3"}, {"Kerbo008:"}},
      {"Kerbo00", "Kerbo010:C3Kerbo00", "8:", {"Kerbo010:C3"}, {"Kerbo008:"}},
      {"all but the colon", "Kerbo010:C3Kerbo008", ":", {"Kerbo010:C3"}, {"Kerbo008:"}},
      {"after a chat text", "Kerbo028:hi Kerb", "o008:", {}, {"Kerbo028:hi ", "Kerbo008:"}},
      {"after garbage", "junkKe", "rbo008:", {"junk"}, {"Kerbo008:"}},
      {"in front of the first message", "Kerbo0", "08:", {}, {"Kerbo008:"}},
  };
  for (const Row& row : rows) {
    StreamSplitter splitter;
    EXPECT_EQ(splitter.Feed(row.first), row.afterFirst) << row.name;
    EXPECT_EQ(splitter.Feed(row.second), row.afterSecond) << row.name;
    // Nothing may be left once the split tag has gone out.
    EXPECT_EQ(splitter.Flush(), std::nullopt) << row.name;
  }
}

TEST(StreamSplitter, WhatLooksLikeTheStartOfATagButIsNotStaysText) {
  StreamSplitter splitter;
  // The trailing "Kerb" is held as a possible tag. "ie" shows it is not, so it joins the text,
  // which then stays open until Flush.
  EXPECT_EQ(splitter.Feed("Kerbo028:ask Kerb"), Messages{});
  EXPECT_EQ(splitter.Feed("ie"), Messages{});
  EXPECT_EQ(splitter.Flush(), std::optional<std::string>("Kerbo028:ask Kerbie"));
}

TEST(StreamSplitter, BytesBeforeTheFirstTagAreAMessageOfTheirOwn) {
  StreamSplitter splitter;
  // The bytes before the first tag come out as their own message.
  EXPECT_EQ(splitter.Feed("\x01garbageKerbo008:"), (Messages{"\x01garbage", "Kerbo008:"}));
}

TEST(StreamSplitter, DefusedTagDoesNotSplit) {
  StreamSplitter splitter;
  // A tag with a blank before its colon is no tag: it stays inside the chat text, which is ended
  // only by the real "Kerbo008:".
  EXPECT_EQ(splitter.Feed("Kerbo028:a Kerbo008 :Kerbo010 :C3Kerbo008:"),
            (Messages{"Kerbo028:a Kerbo008 :Kerbo010 :C3", "Kerbo008:"}));
}

TEST(StreamSplitter, OverlongMessageIsCutToTheCap) {
  constexpr std::size_t kCap = StreamSplitter::kMaxMessageBytes;
  const std::string chat = "Kerbo028:" + std::string(3 * kCap, 'a');
  const std::string stream = chat + "Kerbo008:" + "Kerbo010:C3";
  // Only the first kCap bytes of the chat survive; the rest is skipped until the next tag,
  // whatever the chunk size.
  const Messages expected = {chat.substr(0, kCap), "Kerbo008:", "Kerbo010:C3"};
  for (std::size_t size :
       {std::size_t{1}, std::size_t{7}, std::size_t{1000}, kCap, stream.size()}) {
    StreamSplitter splitter;
    EXPECT_EQ(FeedAll(splitter, Chunks({chat, "Kerbo008:", "Kerbo010:C3"}, size)), expected)
        << "chunks of " << size;
  }
}

TEST(StreamSplitter, MessageJustAtTheCapIsKeptWhole) {
  constexpr std::size_t kCap = StreamSplitter::kMaxMessageBytes;
  // 9 tag bytes plus kCap − 9 'b's make exactly kCap bytes, so nothing is cut.
  const std::string chat = "Kerbo028:" + std::string(kCap - 9, 'b');
  for (std::size_t size : {std::size_t{1}, std::size_t{5000}}) {
    StreamSplitter splitter;
    EXPECT_EQ(FeedAll(splitter, Chunks({chat, "Kerbo008:"}, size)), (Messages{chat, "Kerbo008:"}))
        << "chunks of " << size;
  }
}

TEST(StreamSplitter, OverlongMessageAtTheEndIsCutOnFlush) {
  constexpr std::size_t kCap = StreamSplitter::kMaxMessageBytes;
  const std::string name = "Kerbo002:" + std::string(kCap + 5, 'c');
  StreamSplitter splitter;
  // An overlong message that is still open at the end is cut to kCap when flushed.
  EXPECT_EQ(FeedAll(splitter, {name}), Messages{name.substr(0, kCap)});
}

TEST(StreamSplitter, TagStraddlingArrivalsWhileSkippingAnOverlongMessage) {
  constexpr std::size_t kCap = StreamSplitter::kMaxMessageBytes;
  const std::string chat = "Kerbo028:" + std::string(2 * kCap, 'd');
  StreamSplitter splitter;
  // While the overlong tail is skipped, "Ker" at the edge is still held as a possible tag and is
  // completed by the next arrival.
  EXPECT_EQ(splitter.Feed(chat + "Ker"), Messages{chat.substr(0, kCap)});
  EXPECT_EQ(splitter.Feed("bo010:C3"), Messages{"Kerbo010:C3"});
  EXPECT_FALSE(splitter.HasPending());
}

// Arrivals with quiet spells between them ("|" marks one: the transport's
// Flush). Only a name, a chat text or a value that may go on is ended by a
// quiet line; the first
// bytes of a tag and a payload only begun wait for the rest however long it
// takes.
TEST(StreamSplitter, AQuietLineEndsOnlyFreeText) {
  struct Row {
    const char* name;
    std::vector<std::string> arrivals;
    Messages expected;
  };
  const Row rows[] = {
      {"tag split after a whole message",
       {"Kerbo010:C3Kerb", "|", "o014:"},
       {"Kerbo010:C3", "Kerbo014:"}},
      {"tag split at the start", {"Kerb", "|", "|", "o014:"}, {"Kerbo014:"}},
      {"tag split after its colon is missing", {"Kerbo014", "|", ":"}, {"Kerbo014:"}},
      {"cut whist", {"Kerbo013:Tr", "|", "ue"}, {"Kerbo013:True"}},
      {"name ended by the quiet line",
       {"Kerbo002:\xC2\xE0\xF1\xFF", "|"},
       {"Kerbo002:\xC2\xE0\xF1\xFF"}},
      // The text ends at the quiet line as it stands; should its last bytes
      // have begun a tag after all, the tag still counts.
      {"tag split after a chat text",
       {"Kerbo028:hi Kerb", "|", "o014:"},
       {"Kerbo028:hi Kerb", "Kerbo014:"}},
      {"name ending in K", {"Kerbo002:NIK", "|", "Kerbo009: 3"}, {"Kerbo002:NIK", "Kerbo009: 3"}},
      {"late rest of an ended text is dropped",
       {"Kerbo028:hi", "|", " there", "Kerbo008:"},
       {"Kerbo028:hi", "Kerbo008:"}},
      {"bid ended by the quiet line", {"Kerbo009: 2", "|"}, {"Kerbo009: 2"}},
      // Had the rest of a value been held up that long, it is not dropped
      // like the rest of a text: it stands out as a broken message.
      {"late rest of a value", {"Kerbo009: 1", "|", "4.5"}, {"Kerbo009: 1", "4.5"}},
      {"bytes after a text, longer than any text",
       {"Kerbo028:hi", "|", std::string(9000, 'z')},
       {"Kerbo028:hi", std::string(StreamSplitter::kMaxMessageBytes, 'z')}},
  };
  for (const Row& row : rows) {
    StreamSplitter splitter;
    Messages out;
    for (const std::string& arrival : row.arrivals) {
      // "|" stands for the transport's Flush, which yields at most one message.
      if (arrival == "|") {
        if (auto text = splitter.Flush()) out.push_back(*text);
        continue;
      }
      for (std::string& m : splitter.Feed(arrival)) {
        out.push_back(std::move(m));
      }
    }
    EXPECT_EQ(out, row.expected) << row.name;
    // After every row, nothing may still be held waiting for a quiet line.
    EXPECT_FALSE(splitter.AwaitsQuietLine()) << row.name;
  }
}

TEST(StreamSplitter, FlushOnNothing) {
  StreamSplitter splitter;
  // On a fresh splitter, and after an empty arrival, there is nothing pending and nothing to
  // flush.
  EXPECT_FALSE(splitter.HasPending());
  EXPECT_EQ(splitter.Flush(), std::nullopt);
  EXPECT_TRUE(splitter.Feed("").empty());
  EXPECT_EQ(splitter.Flush(), std::nullopt);
}

}  // namespace
}  // namespace tarvelin
