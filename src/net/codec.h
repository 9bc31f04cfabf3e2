#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/card.h"

namespace tarvelin {

// Cards: "C3" is the queen of diamonds. The rank reads as a hexadecimal digit
// of either case (anything else gives 0), the suit through NumberFromText of
// its one character; Mark is 0.
std::string EncodeCard(const Card& card);
std::string EncodeCards(std::span<const Card> cards);
// Card k (from 0) of the list in a whole message: characters 10 + 2k and
// 11 + 2k counting from 1. Characters past the end read as nothing (0).
Card DecodeCardAt(std::string_view message, std::size_t k);

// Whether a payload is exactly `count` cards written as the wire writes them
// (upper-case rank digit "7".."E", suit "1".."4"), no card twice.
bool IsCardList(std::string_view payload, std::size_t count);

// Bids and contracts: "-1", " 0" .. " 24", " 14.5".
std::string EncodeBid(float bid);
float DecodeBid(std::string_view payload);

std::string EncodeBool(bool value);  // "True" / "False"

// A phrase number: RoundToInteger of NumberFromText; -1 when out of range.
int DecodePhraseNumber(std::string_view payload);

// Windows-1251 on the wire, UTF-8 inside the program. A character that
// Windows-1251 cannot hold is sent as "?"; the one unassigned byte (0x98)
// reads as U+FFFD.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view bytes);

// Free text (a name, a chat line) made safe to send: every tag in it
// ("Kerbo" + three digits + ":") gets a blank before its colon, so the peer
// can never take it for a message.
std::string DefuseTags(std::string_view text);

// Text of the peer (UTF-8) made fit to be shown or printed: control
// characters removed, then cut to at most maxCharacters characters.
std::string PeerText(std::string_view utf8, std::size_t maxCharacters);

// Leading and trailing blanks removed (chat texts).
std::string TrimBlanks(std::string_view text);

}  // namespace tarvelin
