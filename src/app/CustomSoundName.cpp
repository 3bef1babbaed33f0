#include "app/CustomSoundName.hpp"

#include <QTextBoundaryFinder>

namespace plinkhaven::CustomSoundName {

namespace {

bool pairAt(const QString& name, qsizetype at) {
  return name.at(at).isHighSurrogate() && at + 1 < name.size() && name.at(at + 1).isLowSurrogate();
}

/// The UTF-16 length of the first `count` code points of `name`.
qsizetype unitsOf(const QString& name, qsizetype count) {
  qsizetype at = 0;
  for (; count > 0 && at < name.size(); --count) at += pairAt(name, at) ? 2 : 1;
  return at;
}

}  // namespace

qsizetype characters(const QString& name) {
  qsizetype count = 0;
  for (qsizetype at = 0; at < name.size(); at += pairAt(name, at) ? 2 : 1) ++count;
  return count;
}

QString limited(const QString& name) {
  const qsizetype end = unitsOf(name, kMaxCharacters);
  if (end == name.size()) return name;
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, name);
  clusters.setPosition(end);
  if (!clusters.isAtBoundary()) clusters.toPreviousBoundary();
  return name.left(clusters.position());
}

}  // namespace plinkhaven::CustomSoundName
