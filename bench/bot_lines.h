#pragma once

// What the soaks read from the headless players: one JSON object per line a
// player prints for a deal, and whether two sides' totals mirror each other.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tarvelin::bench {

inline QList<QJsonObject> JsonLines(const QByteArray& output) {
  QList<QJsonObject> lines;
  for (const QByteArray& line : output.split('\n')) {
    if (!line.trimmed().isEmpty()) lines.append(QJsonDocument::fromJson(line).object());
  }
  return lines;
}

// One side's own columns are the other side's opponent columns.
inline bool TotalsMirrored(const QJsonObject& h, const QJsonObject& j) {
  const QJsonObject ht = h["totals"].toObject();
  const QJsonObject jt = j["totals"].toObject();
  for (const char* kind : {"Vist", "Pula", "Gora"}) {
    if (ht[QString("My") + kind] != jt[QString("Opponent") + kind]) return false;
    if (ht[QString("Opponent") + kind] != jt[QString("My") + kind]) return false;
  }
  return true;
}

}  // namespace tarvelin::bench
