#include "scoring/sheet.h"

#include <algorithm>

#include "core/score_totals.h"
#include "scoring/sheet_rules.h"

namespace tarvelin {

using scoring_detail::SheetRules;

namespace {

// The order in which the columns are brought up to date and trimmed.
constexpr std::array<SheetColumnIndex, kSheetColumnCount> kUpdateOrder{
    kColMyVist, kColOpponentVist, kColMyPula, kColOpponentPula, kColMyGora, kColOpponentGora};

constexpr int kLineHeight = 195;  // twips, the sheet's default font

bool IsPoolColumn(SheetColumnIndex column) {
  return column == kColMyPula || column == kColOpponentPula;
}

// Records the columns whose totals changed since they were last shown, and
// gives the green current-value texts ("" for an unchanged column).
std::array<std::string, kSheetColumnCount> RecordChangedColumns(Variables& v,
                                                                const SheetRules& rules) {
  std::array<std::string, kSheetColumnCount> current;
  for (const SheetColumnIndex column : kUpdateOrder) {
    SheetColumn& sheet = v.Sheet[column];
    const std::int16_t total = TotalAt(v, column);
    if (total == sheet.Shown) {
      continue;
    }
    sheet.Shown = total;
    if (!sheet.Text.empty()) {
      sheet.Text += ".\n";
    }
    const std::string value = std::to_string(total);
    const bool closed = IsPoolColumn(column) && rules.IsPoolClosed(v, column, v.Conv.Pool);
    const std::string shown = closed ? value + ">>" : value;
    sheet.Text += shown;
    current[column] = shown;
  }
  return current;
}

// A history taller than two thirds of its label starts again from the total
// alone. The product is taken in single precision, as the label heights are.
void TrimHistories(Variables& v, const TextHeight& measure) {
  constexpr float kTwoThirds = 0.6666666666666666f;
  for (const SheetColumnIndex column : kUpdateOrder) {
    SheetColumn& sheet = v.Sheet[column];
    const float limit = kTwoThirds * static_cast<float>(HistoryLabelHeight(column));
    if (static_cast<float>(measure(sheet.Text)) > limit) {
      sheet.Text = std::to_string(TotalAt(v, column));
    }
  }
}

SheetResult CalculatePool(Variables& v, const SheetRules& rules, const TextHeight& measure) {
  SheetResult result;
  result.TotalPula = v.Conv.Pool;
  const std::int64_t poolLength = v.Conv.Pool;

  // The history labels show the columns up to the previous deal.
  for (std::size_t column = 0; column < v.Sheet.size(); ++column) {
    result.History[column] = v.Sheet[column].Text;
  }
  rules.SettlePools(v, poolLength);
  result.Current = RecordChangedColumns(v, rules);

  const std::int16_t points = scoring_detail::HostSidePoints(v, rules);
  result.MyPoints = points;
  result.OpponentPoints = static_cast<std::int16_t>(-points);

  for (std::string& history : result.History) {
    if (!history.empty()) {
      history += ".";
    }
  }
  TrimHistories(v, measure);
  result.GameOver = v.MyPula == poolLength && v.OpponentPula == poolLength;

  // Element k holds the points at the start of deal k; -1, 0 and 1 are the
  // starting zeros and are never written.
  v.History.Resize(v.DealNo);
  if (v.DealNo >= 2) {
    v.History.Set(v.DealNo, points);
  }
  return result;
}

}  // namespace

int LineHeightMeasure(std::string_view text) {
  const auto lineFeeds = std::count(text.begin(), text.end(), '\n');
  return static_cast<int>(lineFeeds + 1) * kLineHeight;
}

int HistoryLabelHeight(SheetColumnIndex column) {
  switch (column) {
    case kColMyVist:
    case kColOpponentVist:
      return 1935;
    case kColMyPula:
    case kColOpponentPula:
      return 1815;
    default:
      return 1695;
  }
}

SheetResult UpdateSheet(Variables& v, const TextHeight& measure) {
  switch (v.Conv.Variacy) {
    case 0:
      return CalculatePool_Sochi(v, measure);
    case 1:
      return CalculatePool_Leningrad(v, measure);
    case 2:
      return CalculatePool_Rostov(v, measure);
    default: {
      SheetResult onlyPoolLength;
      onlyPoolLength.TotalPula = v.Conv.Pool;
      return onlyPoolLength;
    }
  }
}

SheetResult CalculatePool_Sochi(Variables& v, const TextHeight& measure) {
  return CalculatePool(v, scoring_detail::SochiRules(), measure);
}

SheetResult CalculatePool_Leningrad(Variables& v, const TextHeight& measure) {
  return CalculatePool(v, scoring_detail::LeningradRules(), measure);
}

SheetResult CalculatePool_Rostov(Variables& v, const TextHeight& measure) {
  return CalculatePool(v, scoring_detail::SochiRules(), measure);
}

void SettlePools(Variables& v) {
  if (const SheetRules* rules = scoring_detail::RulesFor(v.Conv.Variacy)) {
    rules->SettlePools(v, v.Conv.Pool);
  }
}

bool IsPoolClosed(const Variables& v, SheetColumnIndex poolColumn) {
  const SheetRules* rules = scoring_detail::RulesFor(v.Conv.Variacy);
  return rules != nullptr && IsPoolColumn(poolColumn) &&
         rules->IsPoolClosed(v, poolColumn, v.Conv.Pool);
}

std::int16_t ComputePoints(const Variables& v) {
  const SheetRules* rules = scoring_detail::RulesFor(v.Conv.Variacy);
  return rules != nullptr ? scoring_detail::HostSidePoints(v, *rules) : 0;
}

std::int16_t ResultPoints(const Variables& v) {
  // Only what the sheet reads is copied; the rest of the record (the inbox of
  // the whole run among it) plays no part.
  Variables sheetOnly;
  sheetOnly.IsHost = v.IsHost;
  sheetOnly.Conv = v.Conv;
  sheetOnly.MyVist = v.MyVist;
  sheetOnly.MyPula = v.MyPula;
  sheetOnly.MyGora = v.MyGora;
  sheetOnly.OpponentVist = v.OpponentVist;
  sheetOnly.OpponentPula = v.OpponentPula;
  sheetOnly.OpponentGora = v.OpponentGora;
  SettlePools(sheetOnly);
  return ComputePoints(sheetOnly);
}

}  // namespace tarvelin
