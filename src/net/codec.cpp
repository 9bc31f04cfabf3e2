#include "net/codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>

#include "net/catalogue.h"
#include "settings/numbers.h"

namespace tarvelin {

namespace {

// Index of the first card character in a whole message (after the tag).
constexpr std::size_t kCardListStart = kTagLength;
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

std::int16_t HexValue(char c) {
  if (c >= '0' && c <= '9') {
    return static_cast<std::int16_t>(c - '0');
  }
  if (c >= 'A' && c <= 'F') {
    return static_cast<std::int16_t>(c - 'A' + 10);
  }
  if (c >= 'a' && c <= 'f') {
    return static_cast<std::int16_t>(c - 'a' + 10);
  }
  return 0;
}

char DigitOrZero(std::int16_t value, std::string_view digits) {
  if (value < 0 || static_cast<std::size_t>(value) >= digits.size()) {
    return '0';
  }
  return digits[static_cast<std::size_t>(value)];
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes of the one UTF-8 character at the start of `rest` that could not be
// converted: the lead byte and the continuation bytes that follow it, so one
// character becomes one "?" and a broken sequence never swallows what follows.
std::size_t Utf8CharacterLength(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest.front());
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t taken = 1;
  while (taken < length && taken < rest.size() && IsContinuationByte(rest[taken])) {
    ++taken;
  }
  return taken;
}

std::size_t OneByte(std::string_view) { return 1; }

// Converts with glibc's iconv. Where the input cannot be converted, `skip`
// tells how many input bytes to pass over and `substitute` is written instead.
std::string Convert(const char* to, const char* from, std::string_view input,
                    std::string_view substitute, std::size_t (*skip)(std::string_view)) {
  std::string output;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // No converter on this system: keep plain ASCII, mark everything else.
    for (char c : input) {
      output += static_cast<unsigned char>(c) < 0x80 ? std::string_view(&c, 1) : substitute;
    }
    return output;
  }
  output.reserve(input.size() * 2);
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char chunk[256];
  while (inLeft > 0) {
    char* out = chunk;
    std::size_t outLeft = sizeof chunk;
    const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
    output.append(chunk, static_cast<std::size_t>(out - chunk));
    if (result != static_cast<std::size_t>(-1) || errno == E2BIG) {
      continue;
    }
    // EILSEQ (cannot be converted) or EINVAL (cut off at the end).
    const std::size_t skipped = skip(std::string_view(in, inLeft));
    output += substitute;
    in += skipped;
    inLeft -= skipped;
  }
  iconv_close(cd);
  return output;
}

}  // namespace

std::string EncodeCard(const Card& card) {
  return {DigitOrZero(card.Rank, kHexDigits), DigitOrZero(card.Suit, "0123456789")};
}

std::string EncodeCards(std::span<const Card> cards) {
  std::string text;
  text.reserve(cards.size() * 2);
  for (const Card& card : cards) {
    text += EncodeCard(card);
  }
  return text;
}

Card DecodeCardAt(std::string_view message, std::size_t k) {
  const std::size_t rankAt = kCardListStart + 2 * k;
  const std::size_t suitAt = rankAt + 1;
  Card card;
  if (rankAt < message.size()) {
    card.Rank = HexValue(message[rankAt]);
  }
  if (suitAt < message.size()) {
    card.Suit = RoundToInteger(NumberFromText(message.substr(suitAt, 1))).value_or(0);
  }
  card.Mark = kHeld;
  return card;
}

bool IsCardList(std::string_view payload, std::size_t count) {
  constexpr std::string_view kRanks = "789ABCDE";
  constexpr std::string_view kSuits = "1234";
  if (payload.size() != 2 * count) return false;
  for (std::size_t k = 0; k < count; ++k) {
    const std::string_view card = payload.substr(2 * k, 2);
    if (kRanks.find(card[0]) == std::string_view::npos) return false;
    if (kSuits.find(card[1]) == std::string_view::npos) return false;
    for (std::size_t j = 0; j < k; ++j) {
      if (payload.substr(2 * j, 2) == card) return false;
    }
  }
  return true;
}

std::string EncodeBid(float bid) {
  char digits[32];
  // Fixed notation with the fewest digits that read back exactly: "24", "14.5".
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, bid, std::chars_format::fixed);
  if (error != std::errc{} || bid == 0.0f) return " 0";  // -0 is written as 0 too
  const std::string number(digits, end);
  return number.starts_with('-') ? number : " " + number;
}

float DecodeBid(std::string_view payload) { return static_cast<float>(NumberFromText(payload)); }

std::string EncodeBool(bool value) { return value ? "True" : "False"; }

int DecodePhraseNumber(std::string_view payload) {
  const std::optional<std::int16_t> number = RoundToInteger(NumberFromText(payload));
  if (!number || *number < 0 || *number > 63) {
    return -1;
  }
  return *number;
}

std::string Utf8ToCp1251(std::string_view utf8) {
  return Convert("CP1251", "UTF-8", utf8, "?", Utf8CharacterLength);
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  return Convert("UTF-8", "CP1251", bytes, kReplacementCharacter, OneByte);
}

std::string DefuseTags(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (IsTagAt(text, pos)) {
      safe.append(text.substr(pos, kTagLength - 1));
      safe += " :";
      pos += kTagLength;
    } else {
      safe += text[pos];
      ++pos;
    }
  }
  return safe;
}

std::string PeerText(std::string_view utf8, std::size_t maxCharacters) {
  std::string text;
  text.reserve(std::min(utf8.size(), maxCharacters * 4));
  std::size_t characters = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t length = Utf8CharacterLength(utf8.substr(pos));
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    // C0 controls, DEL and the C1 controls (U+0080..U+009F).
    const bool c1 = lead == 0xC2 && length == 2 && static_cast<unsigned char>(utf8[pos + 1]) < 0xA0;
    const bool control = lead < 0x20 || lead == 0x7F || c1;
    if (!control) {
      if (characters == maxCharacters) break;
      text.append(utf8.substr(pos, length));
      ++characters;
    }
    pos += length;
  }
  return text;
}

std::string TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace tarvelin
