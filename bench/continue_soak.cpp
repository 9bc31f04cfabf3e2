// Continue soak: two headless processes play whole games; at a random moment
// one of them (host or joiner, at random) is killed with SIGKILL, and both are
// started again with --continue. A game is played to its end through as many
// kills as it takes; the soak stops after that many kills (rounds).
//
// Each side's deals are joined across the kills (what was reported before the
// deal a continue starts from, then what came after). At the end of every game
// the soak checks: deal numbers run 1, 2, 3 ... without a gap or a repeat; no
// deal that both sides had finished was played again; both sides' totals
// mirror deal by deal; and, since a seeded game draws every deal from the seed
// and the deal number, every deal equals the same game played without a
// break (run once beforehand).
//
//   continue_soak --binary PATH [--rounds N] [--seed S] [--pool P]
//                 [--first-port P] [--max-kill-ms MS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "bot_lines.h"
#include "measures.h"

namespace {

using tarvelin::bench::JsonLines;
using tarvelin::bench::TotalsMirrored;

struct Settings {
  QString binary;
  long rounds = 200;
  quint64 seed = 1;
  int pool = 20;
  int firstPort = 25100;
  int maxKillMs = 200;
};

struct Figures {
  long rounds = 0;      // kills
  long games = 0;       // games played to their end
  long deals = 0;       // deals of those games
  long replayed = 0;    // deals played again after a kill (one side had not finished)
  long restarts = 0;    // killed before either side had kept a deal: the game starts anew
  long lost = 0;        // a deal both sides had finished was played again or skipped
  long mismatches = 0;  // deals that differ from the uncut game, or do not mirror
  long refusals = 0;    // a continue refused although both kept the game
  long hangs = 0;
  std::vector<double> continueMs;  // from the restart to the first deal reported
};

bool SameDeal(const QJsonObject& a, const QJsonObject& b) {
  return a["deal"] == b["deal"] && a["contract"] == b["contract"] && a["totals"] == b["totals"] &&
         a["points"] == b["points"] && a["game_over"] == b["game_over"];
}

bool Mirrored(const QJsonObject& h, const QJsonObject& j) {
  return TotalsMirrored(h, j) && h["deal"] == j["deal"] &&
         h["points"].toInt() == -j["points"].toInt();
}

// The deals before `first` that were kept, then the new ones.
void Join(QList<QJsonObject>& deals, const QList<QJsonObject>& fresh) {
  if (fresh.isEmpty()) return;
  const int first = fresh.front()["deal"].toInt();
  while (!deals.isEmpty() && deals.back()["deal"].toInt() >= first)
    deals.removeLast();
  deals.append(fresh);
}

int LastDeal(const QList<QJsonObject>& deals) {
  return deals.isEmpty() ? 0 : deals.back()["deal"].toInt();
}

struct Pair {
  QProcess host;
  QProcess joiner;
};

void Start(Pair& pair, const Settings& s, const QString& data, int port, quint64 gameSeed,
           bool continuing) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_DATA_HOME", data);
  env.insert("XDG_CONFIG_HOME", data + "/config");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  pair.host.setProcessEnvironment(env);
  pair.joiner.setProcessEnvironment(env);
  QStringList host = {"--bot",
                      "--host",
                      "--port",
                      QString::number(port),
                      "--no-pauses",
                      "--seed",
                      QString::number(gameSeed),
                      "--strategy",
                      "random"};
  QStringList joiner = {"--bot",
                        "--join",
                        "127.0.0.1",
                        "--port",
                        QString::number(port),
                        "--no-pauses",
                        "--seed",
                        QString::number(gameSeed + 1),
                        "--strategy",
                        "random"};
  if (continuing) {
    host << "--continue";
    joiner << "--continue";
  } else {
    host << "--conventions" << QString::number(s.pool) + ";01100100112";
  }
  pair.host.start(s.binary, host);
  pair.joiner.start(s.binary, joiner);
}

// waitForFinished is false for a process that has already finished.
bool Finished(QProcess& process, int ms) {
  return process.state() == QProcess::NotRunning || process.waitForFinished(ms) ||
         process.state() == QProcess::NotRunning;
}

bool WaitBoth(Pair& pair, int ms) { return Finished(pair.host, ms) && Finished(pair.joiner, ms); }

// Whether a side kept a journal of its game in the data folder.
bool HasJournal(const QString& data, const QString& prefix) {
  const QStringList names = QDir(data + "/tarvelin").entryList({prefix + "*"}, QDir::Files);
  return std::any_of(names.begin(), names.end(),
                     [](const QString& name) { return !name.contains(QLatin1Char('.')); });
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  Settings s;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == "--binary") s.binary = args[i + 1];
    if (args[i] == "--rounds") s.rounds = args[i + 1].toLong();
    if (args[i] == "--seed") s.seed = args[i + 1].toULongLong();
    if (args[i] == "--pool") s.pool = args[i + 1].toInt();
    if (args[i] == "--first-port") s.firstPort = args[i + 1].toInt();
    if (args[i] == "--max-kill-ms") s.maxKillMs = args[i + 1].toInt();
  }
  if (s.binary.isEmpty()) {
    std::fprintf(stderr,
                 "usage: continue_soak --binary PATH [--rounds N] [--seed S] [--pool P] "
                 "[--first-port P] [--max-kill-ms MS]\n");
    return 1;
  }

  std::mt19937_64 rng(s.seed);
  Figures f;
  int portTurn = 0;
  auto nextPort = [&] { return s.firstPort + (portTurn++ % 300); };
  QElapsedTimer clock;
  clock.start();
  while (f.rounds < s.rounds) {
    const quint64 gameSeed = rng() % 1000000000;
    // The same game without a break.
    QTemporaryDir referenceData;
    Pair reference;
    Start(reference, s, referenceData.path(), nextPort(), gameSeed, false);
    if (!WaitBoth(reference, 120000)) {
      ++f.hangs;
      reference.host.kill();
      reference.joiner.kill();
      continue;
    }
    const QList<QJsonObject> uncut = JsonLines(reference.host.readAllStandardOutput());

    QTemporaryDir data;
    QList<QJsonObject> hostDeals;
    QList<QJsonObject> joinerDeals;
    bool continuing = false;
    bool over = false;
    while (!over) {
      // Killed before each side had kept a deal: nothing to continue.
      if (continuing && (!HasJournal(data.path(), "journal-host-") ||
                         !HasJournal(data.path(), "journal-join-"))) {
        ++f.restarts;
        // The game is given up: the journal one side kept would otherwise be
        // continued against the new game.
        QDir(data.path() + "/tarvelin").removeRecursively();
        hostDeals.clear();
        joinerDeals.clear();
        continuing = false;
      }
      Pair pair;
      QElapsedTimer started;
      started.start();
      Start(pair, s, data.path(), nextPort(), gameSeed, continuing);
      const int killAfter = 20 + static_cast<int>(rng() % static_cast<quint64>(s.maxKillMs));
      const bool killHost = (rng() & 1) != 0;
      const bool ended = Finished(pair.host, killAfter) && Finished(pair.joiner, 1);
      bool killed = false;
      if (!ended && f.rounds < s.rounds) {
        QProcess& victim = killHost ? pair.host : pair.joiner;
        if (victim.state() != QProcess::NotRunning) {
          victim.kill();  // SIGKILL
          killed = true;
        }
      }
      // A survivor still waiting to connect to a killed host would keep trying
      // for seconds: it is killed too.
      if (killed && !WaitBoth(pair, 3000)) {
        pair.host.kill();
        pair.joiner.kill();
      }
      if (!WaitBoth(pair, 60000)) {
        ++f.hangs;
        std::printf("hang: game seed %llu\n", static_cast<unsigned long long>(gameSeed));
        pair.host.kill();
        pair.joiner.kill();
        WaitBoth(pair, 5000);
        break;
      }
      if (killed) ++f.rounds;
      const QList<QJsonObject> hostFresh = JsonLines(pair.host.readAllStandardOutput());
      const QList<QJsonObject> joinerFresh = JsonLines(pair.joiner.readAllStandardOutput());
      const QByteArray hostErr = pair.host.readAllStandardError();
      if (continuing && pair.host.exitCode() == 1 &&
          pair.host.exitStatus() == QProcess::NormalExit) {
        ++f.refusals;
        std::printf("refused: game seed %llu: %s\n", static_cast<unsigned long long>(gameSeed),
                    hostErr.constData());
        break;
      }
      if (continuing && !hostFresh.isEmpty()) {
        f.continueMs.push_back(static_cast<double>(started.elapsed()));
        const int first = hostFresh.front()["deal"].toInt();
        const int bothKept = std::min(LastDeal(hostDeals), LastDeal(joinerDeals));
        const int oneKept = std::max(LastDeal(hostDeals), LastDeal(joinerDeals));
        // A side reports a deal before it keeps it: killed in between, it
        // plays that deal again. Anything further back would be a lost deal.
        if (first < bothKept || first > oneKept + 1) {
          ++f.lost;
          std::printf("continued at deal %d after %d and %d: game seed %llu\n", first,
                      LastDeal(hostDeals), LastDeal(joinerDeals),
                      static_cast<unsigned long long>(gameSeed));
        }
        f.replayed += std::max(0, oneKept + 1 - first);
      }
      Join(hostDeals, hostFresh);
      Join(joinerDeals, joinerFresh);
      over = !hostDeals.isEmpty() && hostDeals.back()["game_over"].toBool() &&
             !joinerDeals.isEmpty() && joinerDeals.back()["game_over"].toBool();
      continuing = true;
    }
    if (!over) continue;
    ++f.games;
    f.deals += hostDeals.size();
    bool same = hostDeals.size() == uncut.size() && joinerDeals.size() == uncut.size();
    for (qsizetype i = 0; same && i < hostDeals.size(); ++i) {
      same = hostDeals[i]["deal"].toInt() == i + 1 && SameDeal(hostDeals[i], uncut[i]) &&
             Mirrored(hostDeals[i], joinerDeals[i]);
    }
    if (!same) {
      ++f.mismatches;
      std::printf("differs from the uncut game: game seed %llu\n",
                  static_cast<unsigned long long>(gameSeed));
      for (qsizetype i = 0; i < std::min(hostDeals.size(), uncut.size()); ++i) {
        if (SameDeal(hostDeals[i], uncut[i]) && Mirrored(hostDeals[i], joinerDeals.value(i)))
          continue;
        std::printf("  first at %lld of %lld/%lld:\n  %s\n  %s\n", static_cast<long long>(i),
                    static_cast<long long>(hostDeals.size()), static_cast<long long>(uncut.size()),
                    QJsonDocument(hostDeals[i]).toJson(QJsonDocument::Compact).constData(),
                    QJsonDocument(uncut[i]).toJson(QJsonDocument::Compact).constData());
        break;
      }
    }
    std::fflush(stdout);
  }
  std::printf(
      "kills %ld, games to their end %ld (%ld deals) in %.1f s\n"
      "deals played again %ld, games started anew (no deal kept yet) %ld\n"
      "continue to first deal: median %.0f ms, worst %.0f ms\n"
      "lost or doubled deals %ld, games differing from the uncut one %ld, refusals %ld, "
      "hangs %ld\n",
      f.rounds, f.games, f.deals, static_cast<double>(clock.elapsed()) / 1000.0, f.replayed,
      f.restarts, tarvelin::bench::Percentile(f.continueMs, 0.5),
      tarvelin::bench::Percentile(f.continueMs, 1.0), f.lost, f.mismatches, f.refusals, f.hangs);
  return f.lost + f.mismatches + f.refusals + f.hangs == 0 ? 0 : 1;
}
