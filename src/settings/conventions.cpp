#include "settings/conventions.h"

#include <algorithm>
#include <array>
#include <optional>

#include "settings/numbers.h"

namespace tarvelin {
namespace {

// The five fields that differ between the variants, per variant.
struct VariantColumn {
  std::int16_t Pass;
  std::int16_t PassExit;
  std::int16_t TakePass;
  std::int16_t Whist;
  std::int16_t Consolation;
};

constexpr std::array<VariantColumn, 3> kVariantColumns{{
    {1, 1, 0, 0, 2},  // Сочинка
    {1, 1, 1, 1, 2},  // Ленинградка
    {0, 0, 0, 1, 0},  // Ростов
}};

// The eleven fields after the pool, in the order of the line.
constexpr std::array<std::int16_t Conventions::*, 11> kLineFields{
    &Conventions::Variacy,  &Conventions::Pass,        &Conventions::PassExit,
    &Conventions::PassDeal, &Conventions::TakePass,    &Conventions::Ten,
    &Conventions::Whist,    &Conventions::TradeJumps,  &Conventions::Wo3WoWhist,
    &Conventions::Hill,     &Conventions::Consolation,
};

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length in bytes of the UTF-8 character starting at pos. A stray byte
// counts as a character of its own.
std::size_t CharacterLength(std::string_view text, std::size_t pos) {
  std::size_t end = pos + 1;
  while (end < text.size() && IsUtf8Continuation(text[end])) {
    ++end;
  }
  return end - pos;
}

// A field is one character: a digit gives its value, anything else 0.
std::int16_t FieldValue(std::string_view character) {
  if (character.size() == 1 && character[0] >= '0' && character[0] <= '9') {
    return static_cast<std::int16_t>(character[0] - '0');
  }
  return 0;
}

}  // namespace

void StandardConventions(Conventions& c, std::int16_t variant) {
  c.Variacy = variant;
  c.Pool = 20;
  c.PassDeal = 0;
  c.Ten = 1;
  c.TradeJumps = 0;
  c.Wo3WoWhist = 1;
  c.Hill = 1;
  if (variant < 0 || variant >= static_cast<std::int16_t>(kVariantColumns.size())) {
    return;
  }
  const VariantColumn& column = kVariantColumns[static_cast<std::size_t>(variant)];
  c.Pass = column.Pass;
  c.PassExit = column.PassExit;
  c.TakePass = column.TakePass;
  c.Whist = column.Whist;
  c.Consolation = column.Consolation;
}

void DefaultConventions(Conventions& c) { StandardConventions(c, 0); }

std::string ConventionsToText(const Conventions& c) {
  std::string line = std::to_string(c.Pool) + ";";
  for (const auto field : kLineFields) {
    line += std::to_string(c.*field);
  }
  return line;
}

void ConventionsFromText(Conventions& c, std::string_view text) {
  const std::size_t separator = text.find(';');
  const std::optional<std::int16_t> pool =
      RoundToInteger(NumberFromText(text.substr(0, separator)));
  if (!pool) {
    // Never a mixture of the line and what was there before.
    DefaultConventions(c);
    return;
  }
  c.Pool = *pool;

  std::size_t pos = separator == std::string_view::npos ? text.size() : separator + 1;
  for (const auto field : kLineFields) {
    std::string_view character;
    if (pos < text.size()) {
      character = text.substr(pos, CharacterLength(text, pos));
      pos += character.size();
    }
    c.*field = FieldValue(character);
  }
}

bool IsPlayableConventionsLine(std::string_view line) {
  // How many values each of the eleven fields has, in the order of the line.
  constexpr std::array<int, 11> kValueCounts{3, 5, 3, 3, 2, 2, 2, 2, 2, 2, 3};
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const std::size_t separator = line.find(';');
  if (separator == 0 || separator == std::string_view::npos) return false;
  const std::string_view pool = line.substr(0, separator);
  if (pool.size() > 5 || !std::all_of(pool.begin(), pool.end(), isDigit)) return false;
  if (std::stoi(std::string(pool)) > 32767) return false;
  const std::string_view fields = line.substr(separator + 1);
  if (fields.size() != kValueCounts.size()) return false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!isDigit(fields[i]) || fields[i] - '0' >= kValueCounts[i]) return false;
  }
  return true;
}

std::string UserToText(const UserRecord& user) {
  const char* role = user.LastRoleThree      ? "3"
                     : user.LastRoleComputer ? "2"
                     : user.LastRoleHost     ? "1"
                                             : "0";
  std::string line = user.UserName + ";" + user.LastHostName + ";" + role;
  // The pace is written only when it is not the usual one, so the line of a
  // player who never changed it reads as before.
  if (user.TrickPace != kTrickPaceSecond) line += ";" + std::to_string(user.TrickPace);
  return line;
}

void UserFromText(UserRecord& user, std::string_view text) {
  const std::size_t first = text.find(';');
  if (first == std::string_view::npos) {
    user.UserName = std::string(text);
    user.LastHostName.clear();
    user.LastRoleHost = false;
    user.LastRoleComputer = false;
    user.LastRoleThree = false;
    user.TrickPace = kTrickPaceSecond;
    return;
  }
  const std::size_t second = text.find(';', first + 1);
  user.UserName = std::string(text.substr(0, first));
  user.LastHostName = std::string(text.substr(first + 1, second - first - 1));
  const char role =
      second != std::string_view::npos && second + 1 < text.size() ? text[second + 1] : '0';
  user.LastRoleComputer = role == '2';
  user.LastRoleThree = role == '3';
  user.LastRoleHost = role == '1' || user.LastRoleComputer || user.LastRoleThree;
  // The fourth field, the pace after a trick: one digit after a role of one
  // character; anything else is the usual pace.
  const std::size_t third = second == std::string_view::npos ? second : text.find(';', second + 1);
  const bool oneCharacterRole = third != std::string_view::npos && third == second + 2;
  const std::string_view pace = oneCharacterRole ? text.substr(third + 1) : std::string_view();
  user.TrickPace = kTrickPaceSecond;
  if (pace.size() == 1 && pace[0] >= '0' + kTrickPaceSecond && pace[0] <= '0' + kTrickPaceClick)
    user.TrickPace = static_cast<std::int16_t>(pace[0] - '0');
}

}  // namespace tarvelin
