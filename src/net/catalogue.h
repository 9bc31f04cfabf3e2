#pragma once

// The wire protocol between the two instances.
//
// One TCP connection, port 21111. A message is the nine-character tag
// "Kerbo" + three digits + ":" followed by its payload, as Windows-1251 bytes,
// with nothing around it: no length, no terminator. The sender writes one
// message per send and paces its sends; the receiver reassembles the byte
// stream into messages at the tags and by the form of each payload
// (StreamSplitter), which is why no free text may ever carry a tag
// (DefuseTags).
//
//  code payload               sent by, when                          receiver
//  002  name                  joiner once after connecting; host at   OpponentName
//                             the start of every deal
//  003  32 cards              host, every deal                        Deck
//  004  10 cards              host: its hand (deal, after discard)    hand of player 1
//  005  10 cards              host: joiner's hand; joiner after       hand of player 2
//                             its discard
//  006  10 cards              host: the dummy's hand                  hand of the dummy
//  007  2 cards               host: the talon                         Talon
//  008  -                     end of a step (see below)               PeerDone
//  009  bid " 0".." 24",      a player's bid                          bid at the peer's
//       " 14.5", "-1"                                                 place; PeerDone
//  010  1 card                a card played (own or the dummy's)      ApplyPeerCard
//  011  contract              declarer after the discard              Contract
//  012  2 cards               declarer: the discard                   Discard
//  013  "True"/"False"        defender: whist or pass                 Whisting
//  014  -                     leaving from the score sheet            PeerQuit
//  015  -                     window closed during a deal             LinkLost
//  019/022/025  -             offers: rest mine / no more mine /      offer window
//                             own game
//  020/023/026  -             acceptance of 019/022/025               DealSettled; PeerDone
//  021/024/027  -             refusal                                 play goes on
//  028  free text             chat                                    message window
//  029  "0".."63"             standard phrase by number               phrase window
//  030  conventions line      host, once before the first deal        conventions
//  031  -                     declarer: "Без трех без вистов"          WithoutThree
//  032  game id and the two   only where both players chose to        the continue
//       kept states (62       continue an interrupted game: the host   check
//       characters)           after the joiner's name, the joiner in
//                             answer (ContinueCheck)
//
// 032 is this program's own: a game started anew never sends it, so a peer
// that speaks only the other messages never meets it there. Outside the start
// of a game it is refused like any message out of its place.
//
// 001, 016, 017 and 018 are never sent; like any message out of its place
// (Admission) they end the receiver's game. The step messages that end a wait
// of the receiver are 008, 009, 020, 023 and 026.
//
// Encodings: a card is two characters, the rank as one hexadecimal digit
// ("7".."9", "A" ten .. "E" ace) and the suit digit 1..4; a list of cards is
// the cards run together; a bid is a number with a blank before a non-negative
// value and "." as the decimal point; Booleans are "True" and "False".

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvelin {

inline constexpr std::size_t kTagLength = 9;

namespace tag {
inline constexpr std::string_view kName = "Kerbo002:";
inline constexpr std::string_view kDeck = "Kerbo003:";
inline constexpr std::string_view kHostHand = "Kerbo004:";
inline constexpr std::string_view kJoinerHand = "Kerbo005:";
inline constexpr std::string_view kDummyHand = "Kerbo006:";
inline constexpr std::string_view kTalon = "Kerbo007:";
inline constexpr std::string_view kDone = "Kerbo008:";
inline constexpr std::string_view kBid = "Kerbo009:";
inline constexpr std::string_view kCard = "Kerbo010:";
inline constexpr std::string_view kContract = "Kerbo011:";
inline constexpr std::string_view kDiscard = "Kerbo012:";
inline constexpr std::string_view kWhist = "Kerbo013:";
inline constexpr std::string_view kQuit = "Kerbo014:";
inline constexpr std::string_view kWindowClosed = "Kerbo015:";
inline constexpr std::string_view kEmptySlot = "Kerbo016:";
inline constexpr std::string_view kOfferRestMine = "Kerbo019:";
inline constexpr std::string_view kAcceptRestMine = "Kerbo020:";
inline constexpr std::string_view kRefuseRestMine = "Kerbo021:";
inline constexpr std::string_view kOfferNoMore = "Kerbo022:";
inline constexpr std::string_view kAcceptNoMore = "Kerbo023:";
inline constexpr std::string_view kRefuseNoMore = "Kerbo024:";
inline constexpr std::string_view kOfferOwnGame = "Kerbo025:";
inline constexpr std::string_view kAcceptOwnGame = "Kerbo026:";
inline constexpr std::string_view kRefuseOwnGame = "Kerbo027:";
inline constexpr std::string_view kChat = "Kerbo028:";
inline constexpr std::string_view kPhrase = "Kerbo029:";
inline constexpr std::string_view kConventions = "Kerbo030:";
inline constexpr std::string_view kWithoutThree = "Kerbo031:";
inline constexpr std::string_view kContinueCheck = "Kerbo032:";
}  // namespace tag

// Whether text holds a tag ("Kerbo", three ASCII digits, ":") at pos.
bool IsTagAt(std::string_view text, std::size_t pos);

// How far the bytes of one message (tag and payload) go towards a message
// of the catalogue.
enum class MessageForm {
  // The payload has the exact form of its tag; no further byte belongs to it.
  Whole,
  // A valid value that is also the beginning of a longer one: the bid " 1"
  // of " 10" or " 14.5", the phrase "1" of "12". TCP may cut the stream
  // anywhere, so only the next tag or a quiet line ends it, as a text.
  OpenEnded,
  // A name or a chat text: it can always go on. Only a quiet line, or the
  // next tag, ends it.
  FreeText,
  // The first bytes of a valid payload ("Tru", a deck of 20 cards): the rest
  // is on its way.
  Unfinished,
  // No further bytes can make it a message of the catalogue: a code that is
  // never sent, a payload that cannot be, bytes without a tag.
  Broken,
};

MessageForm FormOf(std::string_view message);

// The names and chat lines of the peer as the windows show them.
inline constexpr std::size_t kMaxNameCharacters = 14;   // the start dialog's name box
inline constexpr std::size_t kMaxChatCharacters = 160;  // three lines of the message window

}  // namespace tarvelin
