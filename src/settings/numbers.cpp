#include "settings/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tarvelin {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// Reads a text character by character while stepping over blanks, which may
// stand anywhere in a number, even between its digits.
class BlankSkippingCursor {
 public:
  explicit BlankSkippingCursor(std::string_view text) : text_(text) {}

  // The next character that is not a blank; '\0' at the end of the text.
  char Peek() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) {
      ++pos_;
    }
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  void Advance() { ++pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Exponents are saturated here: far beyond any double, yet small enough that
// adding a text length cannot overflow.
constexpr long long kExponentLimit = 1'000'000'000'000LL;

// Beyond these decimal magnitudes a double is infinite or zero.
constexpr long long kOverflowMagnitude = 400;
constexpr long long kUnderflowMagnitude = -400;

long long ReadExponent(BlankSkippingCursor& cursor) {
  bool negative = false;
  const char sign = cursor.Peek();
  if (sign == '+' || sign == '-') {
    negative = sign == '-';
    cursor.Advance();
  }
  long long exponent = 0;
  while (IsDigit(cursor.Peek())) {
    if (exponent < kExponentLimit) {
      exponent = exponent * 10 + (cursor.Peek() - '0');
    }
    cursor.Advance();
  }
  return negative ? -exponent : exponent;
}

// The value 0.<digits> x 10^magnitude, correctly rounded; digits is not empty
// and starts with a non-zero digit.
double ScaledFraction(const std::string& digits, long long magnitude) {
  if (magnitude > kOverflowMagnitude) {
    return std::numeric_limits<double>::infinity();
  }
  if (magnitude < kUnderflowMagnitude) {
    return 0.0;
  }
  // std::from_chars ignores the locale and rounds correctly, so whole numbers
  // and halves come out exact.
  const std::string canonical = "0." + digits + "e" + std::to_string(magnitude);
  double value = 0.0;
  const auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

}  // namespace

double NumberFromText(std::string_view text) {
  BlankSkippingCursor cursor(text);

  bool negative = false;
  const char sign = cursor.Peek();
  if (sign == '+' || sign == '-') {
    negative = sign == '-';
    cursor.Advance();
  }

  // Every mantissa digit, and how many of them stand before the point.
  std::string digits;
  long long wholeDigits = 0;
  while (IsDigit(cursor.Peek())) {
    digits.push_back(cursor.Peek());
    ++wholeDigits;
    cursor.Advance();
  }
  if (cursor.Peek() == '.') {
    cursor.Advance();
    while (IsDigit(cursor.Peek())) {
      digits.push_back(cursor.Peek());
      cursor.Advance();
    }
  }
  if (digits.empty()) {
    return 0.0;
  }

  long long exponent = 0;
  if (IsExponentLetter(cursor.Peek())) {
    cursor.Advance();
    exponent = ReadExponent(cursor);
  }

  const std::size_t firstSignificant = digits.find_first_not_of('0');
  if (firstSignificant == std::string::npos) {
    return 0.0;
  }
  digits.erase(0, firstSignificant);
  const long long magnitude = wholeDigits - static_cast<long long>(firstSignificant) + exponent;

  const double value = ScaledFraction(digits, magnitude);
  return negative ? -value : value;
}

std::optional<std::int16_t> RoundToInteger(double number) {
  // -32768.5 still rounds to the even -32768; 32767.5 rounds up to 32768.
  if (!std::isfinite(number) || number < -32768.5 || number >= 32767.5) {
    return std::nullopt;
  }
  const double below = std::floor(number);
  const double rest = number - below;
  double rounded = below;
  if (rest > 0.5) {
    rounded = below + 1.0;
  } else if (rest == 0.5 && std::fmod(below, 2.0) != 0.0) {
    rounded = below + 1.0;
  }
  return static_cast<std::int16_t>(rounded);
}

}  // namespace tarvelin
