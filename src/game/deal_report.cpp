/*
 * Turns one finished deal into a DealReport and writes it as a single JSON line. MakeDealReport
 * copies the contract, the takes and the six totals from the variables, and the points and game
 * end from the computed sheet. It leaves the declarer empty in an all-pass deal and adds a
 * best-play judgement only for the deal just recorded. DealReportJson then writes the fields in a
 * fixed order.
 */
#include "game/deal_report.h"

#include <cmath>
#include <sstream>

#include "core/seats.h"
#include "game/game_record.h"
#include "strategy/verdict.h"

namespace tarvelin {

DealReport MakeDealReport(const Variables& v, const SheetResult& sheet) {
  DealReport r;
  // The report's number is DealNo less one, so DealNo 4 reports deal 3.
  r.deal = v.DealNo - 1;
  r.variant = v.Conv.Variacy;
  r.contract = v.Contract;
  const bool allPass = v.Contract == kPass;
  if (!allPass) r.declarerIsMe = LocalIsDeclarer(v);
  r.whisting = !allPass && v.Whisting;
  r.withoutThree = !allPass && v.WithoutThree;
  r.ourTakes = v.OurTakes;
  r.opponentTakes = v.OpponentTakes;
  // The judgement is added only when the record's last deal has this report's number; otherwise,
  // or when JudgeDeal returns nothing, dd stays empty.
  if (const DealRecord* deal = LastDeal(v); deal && deal->Number == r.deal) {
    if (const auto verdict = strategy::JudgeDeal(*deal))
      r.dd = DealReport::BestPlay{verdict->best, verdict->taken};
  }
  r.myVist = v.MyVist;
  r.myPula = v.MyPula;
  r.myGora = v.MyGora;
  r.opponentVist = v.OpponentVist;
  r.opponentPula = v.OpponentPula;
  r.opponentGora = v.OpponentGora;
  r.points = sheet.MyPoints;
  r.gameOver = sheet.GameOver;
  return r;
}

namespace {

std::string Number(float value) {
  // Whole values print as integers, so 7.0f gives "7" and 14.5f gives "14.5".
  if (value == std::floor(value)) return std::to_string(static_cast<int>(value));
  std::ostringstream text;
  text.imbue(std::locale::classic());  // a point as the decimal mark: 14.5
  text << value;
  return text.str();
}

const char* Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string DealReportJson(const DealReport& r) {
  std::ostringstream json;
  // The classic locale keeps the integers free of digit grouping under any global locale.
  json.imbue(std::locale::classic());
  json << "{\"deal\": " << r.deal << ", \"variant\": " << r.variant
       << ", \"contract\": " << Number(r.contract) << ", \"declarer\": ";
  // An empty declarerIsMe, as in an all-pass deal, is written as JSON null.
  if (r.declarerIsMe) {
    json << (*r.declarerIsMe ? "\"me\"" : "\"opponent\"");
  } else {
    json << "null";
  }
  json << ", \"whisting\": " << Bool(r.whisting) << ", \"without_three\": " << Bool(r.withoutThree)
       << ", \"our_takes\": " << r.ourTakes << ", \"opponent_takes\": " << r.opponentTakes;
  if (r.dd) json << ", \"dd\": {\"best\": " << r.dd->best << ", \"taken\": " << r.dd->taken << "}";
  json << ", \"totals\": {\"MyVist\": " << r.myVist << ", \"MyPula\": " << r.myPula
       << ", \"MyGora\": " << r.myGora << ", \"OpponentVist\": " << r.opponentVist
       << ", \"OpponentPula\": " << r.opponentPula << ", \"OpponentGora\": " << r.opponentGora
       << "}, \"points\": " << r.points << ", \"game_over\": " << Bool(r.gameOver) << "}";
  return json.str();
}

}  // namespace tarvelin
