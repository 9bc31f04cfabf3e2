/*
 * Tests the continue check that host and joiner exchange. CheckOf builds it from a Journal or from
 * nullptr, EncodeContinueCheck writes a fixed-length payload, DecodeContinueCheck reads it back,
 * and CompareChecks sets a side's own check against the one it heard. Each table case runs on both
 * sides through the wire.
 */
#include "net/continue_check.h"

#include <gtest/gtest.h>

#include "net/catalogue.h"

namespace tarvelin {
namespace {

// One state of the same game; History holds dealNo + 2 zeros, and only MyVist varies between equal
// deals.
JournalEntry State(std::int16_t dealNo, std::int16_t myVist = 0) {
  JournalEntry e;
  e.GameId = "00112233445566aa";
  e.MyName = "Хозяин";
  e.OpponentName = "Гость";
  e.DealNo = dealNo;
  e.MyVist = myVist;
  e.History.assign(static_cast<std::size_t>(dealNo) + 2, 0);
  return e;
}

Journal Kept(std::initializer_list<JournalEntry> entries) {
  Journal journal;
  for (const JournalEntry& e : entries)
    journal.Record(e);
  return journal;
}

TEST(ContinueCheckWire, RoundTripsAndHasTheFormOfItsTag) {
  const Journal journal = Kept({State(6), State(7, 4)});
  const std::string payload = EncodeContinueCheck(CheckOf(&journal));
  ASSERT_EQ(payload.size(), kContinueCheckLength);
  const std::string message = std::string(tag::kContinueCheck) + payload;
  EXPECT_EQ(FormOf(message), MessageForm::Whole);
  // The length is fixed, so a cut payload is Unfinished and one extra byte is Broken.
  EXPECT_EQ(FormOf(message.substr(0, 30)), MessageForm::Unfinished);
  EXPECT_EQ(FormOf(message + "0"), MessageForm::Broken);
  EXPECT_EQ(FormOf(std::string(tag::kContinueCheck) + "XYZ"), MessageForm::Broken);

  const auto decoded = DecodeContinueCheck(payload);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(EncodeContinueCheck(*decoded), payload);
  EXPECT_EQ(decoded->states[0].dealNo, 6);
  EXPECT_EQ(decoded->states[1].dealNo, 7);

  // Without a journal the payload still has full length and decodes, only with no game.
  const std::string none = EncodeContinueCheck(CheckOf(nullptr));
  ASSERT_EQ(none.size(), kContinueCheckLength);
  ASSERT_TRUE(DecodeContinueCheck(none));
  EXPECT_FALSE(DecodeContinueCheck(none)->HasGame());
}

struct CompareRow {
  const char* name;
  Journal host;
  Journal joiner;
  CheckOutcome::Kind kind;
  std::int16_t dealNo;
};

class CompareChecksTable : public testing::TestWithParam<CompareRow> {};

TEST_P(CompareChecksTable, BothSidesReachTheSameAnswer) {
  const CompareRow& row = GetParam();
  // An empty journal stands for a side that has none.
  const ContinueCheck host = CheckOf(row.host.Entries.empty() ? nullptr : &row.host);
  const ContinueCheck joiner = CheckOf(row.joiner.Entries.empty() ? nullptr : &row.joiner);
  // Through the wire, as each side gets the other's.
  const ContinueCheck hostHeard = *DecodeContinueCheck(EncodeContinueCheck(joiner));
  const ContinueCheck joinerHeard = *DecodeContinueCheck(EncodeContinueCheck(host));

  const CheckOutcome atHost = CompareChecks(host, hostHeard);
  const CheckOutcome atJoiner = CompareChecks(joiner, joinerHeard);
  EXPECT_EQ(atHost.kind, row.kind);
  EXPECT_EQ(atHost.dealNo, row.dealNo);
  if (row.kind == CheckOutcome::Kind::Agreed) {
    EXPECT_EQ(atJoiner.kind, row.kind);
    EXPECT_EQ(atJoiner.dealNo, row.dealNo);
  } else {
    // If the host does not agree, the joiner must not agree either, though its kind may differ.
    EXPECT_NE(atJoiner.kind, CheckOutcome::Kind::Agreed);
  }
}

JournalEntry OtherGame(std::int16_t dealNo) {
  JournalEntry e = State(dealNo);
  e.GameId = "ffeeddccbbaa9988";
  return e;
}

// When one side is a deal ahead, both agree on the later deal they share. The same deal with a
// different MyVist, or a gap of two deals, is Apart, and dealNo is 0 unless Agreed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareChecksTable,
    testing::Values(CompareRow{"same two states", Kept({State(6), State(7)}),
                               Kept({State(6), State(7)}), CheckOutcome::Kind::Agreed, 7},
                    CompareRow{"host one deal ahead", Kept({State(6), State(7)}),
                               Kept({State(5), State(6)}), CheckOutcome::Kind::Agreed, 6},
                    CompareRow{"joiner one deal ahead", Kept({State(2)}),
                               Kept({State(2), State(3)}), CheckOutcome::Kind::Agreed, 2},
                    CompareRow{"same deal, different sheet", Kept({State(7, 2)}),
                               Kept({State(7, 4)}), CheckOutcome::Kind::Apart, 0},
                    CompareRow{"two deals apart", Kept({State(6), State(7)}),
                               Kept({State(4), State(5)}), CheckOutcome::Kind::Apart, 0},
                    CompareRow{"another game", Kept({State(6)}), Kept({OtherGame(6)}),
                               CheckOutcome::Kind::OtherGame, 0},
                    CompareRow{"no journal on the joiner", Kept({State(6)}), Journal{},
                               CheckOutcome::Kind::NoGameThere, 0}),
    [](const testing::TestParamInfo<CompareRow>& info) {
      std::string name;
      // Test names allow only letters, digits and underscores, so other characters become _; the
      // cast keeps std::isalnum away from negative char values.
      for (char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace tarvelin
