// Soak: plays games between two headless processes, one after another, with
// random variants and conventions (the computer players make offers and chat
// on their own), until a number of deals has been played. Every deal's two
// JSON lines must mirror each other. Reports deals played, desynchronisations,
// hangs and crashes.
//
//   soak --binary PATH [--deals N] [--seed S] [--game-timeout SECONDS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <cstdio>
#include <random>

#include "bot_lines.h"

namespace {

using tarvelin::bench::JsonLines;
using tarvelin::bench::TotalsMirrored;

struct Totals {
  long deals = 0;
  long games = 0;
  long desyncs = 0;
  long hangs = 0;
  long crashes = 0;
  long otherEndings = 0;
};

QString RandomConventions(std::mt19937_64& rng) {
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  QString line = QString::number(4 + pick(17)) + ";";
  for (int values : {3, 5, 3, 3, 2, 2, 2, 2, 2, 2, 3})
    line += QString::number(pick(values));
  return line;
}

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

bool Mirrored(const QJsonObject& h, const QJsonObject& j) {
  return TotalsMirrored(h, j) && h["deal"] == j["deal"] && h["contract"] == j["contract"] &&
         h["our_takes"] == j["opponent_takes"] && h["points"].toInt() == -j["points"].toInt() &&
         h["game_over"] == j["game_over"];
}

bool Crashed(const QProcess& process) { return process.exitStatus() == QProcess::CrashExit; }

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QString binary;
  long target = 10000;
  quint64 seed = 1;
  int gameTimeout = 120;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == "--binary") binary = args[i + 1];
    if (args[i] == "--deals") target = args[i + 1].toLong();
    if (args[i] == "--seed") seed = args[i + 1].toULongLong();
    if (args[i] == "--game-timeout") gameTimeout = args[i + 1].toInt();
  }
  if (binary.isEmpty()) {
    std::fprintf(stderr, "usage: soak --binary PATH [--deals N] [--seed S] [--game-timeout S]\n");
    return 1;
  }

  std::mt19937_64 rng(seed);
  Totals totals;
  QElapsedTimer clock;
  clock.start();
  while (totals.deals < target) {
    const QString port = QString::number(FreePort());
    const QString conventions = RandomConventions(rng);
    const QString hostSeed = QString::number(rng());
    const QString joinerSeed = QString::number(rng());
    // What the lines below print is enough to play the game again.
    const QString game = conventions + " (seeds " + hostSeed + ", " + joinerSeed + ")";
    QProcess host;
    QProcess joiner;
    // The random players: they offer and chat on their own, which the soak
    // wants exercised, and they play fast.
    host.start(binary, {"--bot", "--host", "--port", port, "--no-pauses", "--seed", hostSeed,
                        "--conventions", conventions, "--strategy", "random"});
    joiner.start(binary, {"--bot", "--join", "127.0.0.1", "--port", port, "--no-pauses", "--seed",
                          joinerSeed, "--strategy", "random"});
    const bool ended = host.waitForFinished(gameTimeout * 1000) && joiner.waitForFinished(5000);
    ++totals.games;
    if (!ended) {
      ++totals.hangs;
      std::printf("hang: conventions %s\n", qPrintable(game));
      host.kill();
      joiner.kill();
      host.waitForFinished();
      joiner.waitForFinished();
      continue;
    }
    if (Crashed(host) || Crashed(joiner)) {
      ++totals.crashes;
      std::printf("crash: conventions %s\n", qPrintable(game));
    } else if (host.exitCode() != 0 || joiner.exitCode() != 0) {
      ++totals.otherEndings;
      std::printf("ended with %d/%d: conventions %s: %s\n", host.exitCode(), joiner.exitCode(),
                  qPrintable(game), host.readAllStandardError().constData());
    }
    const QList<QJsonObject> hostDeals = JsonLines(host.readAllStandardOutput());
    const QList<QJsonObject> joinerDeals = JsonLines(joiner.readAllStandardOutput());
    bool inStep = hostDeals.size() == joinerDeals.size();
    for (qsizetype i = 0; inStep && i < hostDeals.size(); ++i) {
      inStep = Mirrored(hostDeals[i], joinerDeals[i]);
    }
    if (!inStep) {
      ++totals.desyncs;
      std::printf("desync: conventions %s\n", qPrintable(game));
    }
    totals.deals += hostDeals.size();
  }
  const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
  std::printf(
      "games %ld, deals %ld in %.1f s (%.1f deals/s)\n"
      "desynchronisations %ld, hangs %ld, crashes %ld, other endings %ld\n",
      totals.games, totals.deals, seconds, static_cast<double>(totals.deals) / seconds,
      totals.desyncs, totals.hangs, totals.crashes, totals.otherEndings);
  return totals.desyncs + totals.hangs + totals.crashes + totals.otherEndings == 0 ? 0 : 1;
}
