// The palette and fonts every window, popover and overlay draws with. Constants; main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

class Style final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The palette.
  Q_PROPERTY(QColor background MEMBER background_ CONSTANT)
  Q_PROPERTY(QColor sidebar MEMBER sidebar_ CONSTANT)
  Q_PROPERTY(QColor surface MEMBER surface_ CONSTANT)
  Q_PROPERTY(QColor raised MEMBER raised_ CONSTANT)
  Q_PROPERTY(QColor accent MEMBER accent_ CONSTANT)
  Q_PROPERTY(QColor accentStrong MEMBER accentStrong_ CONSTANT)
  Q_PROPERTY(QColor muted MEMBER muted_ CONSTANT)
  Q_PROPERTY(QColor border MEMBER border_ CONSTANT)
  // Texts and the popover's own tones.
  Q_PROPERTY(QColor popoverText MEMBER popoverText_ CONSTANT)
  Q_PROPERTY(QColor gradientTop MEMBER gradientTop_ CONSTANT)
  Q_PROPERTY(QColor modeFill MEMBER modeFill_ CONSTANT)
  Q_PROPERTY(QColor primaryText MEMBER primaryText_ CONSTANT)
  Q_PROPERTY(QColor secondaryText MEMBER secondaryText_ CONSTANT)
  // The desktop's signal colours in their dark-appearance tones.
  Q_PROPERTY(QColor systemGreen MEMBER systemGreen_ CONSTANT)
  Q_PROPERTY(QColor systemRed MEMBER systemRed_ CONSTANT)
  Q_PROPERTY(QColor systemOrange MEMBER systemOrange_ CONSTANT)
  Q_PROPERTY(QColor systemCyan MEMBER systemCyan_ CONSTANT)
  Q_PROPERTY(QString fontFamily MEMBER fontFamily_ CONSTANT)
  Q_PROPERTY(QString monoFamily MEMBER monoFamily_ CONSTANT)

 public:
  explicit Style(QObject* parent = nullptr);

  /// The colour of a six-digit hex string; anything unreadable is white.
  Q_INVOKABLE static QColor hex(const QString& text);

 private:
  QColor background_ = hex(QStringLiteral("17151D"));
  QColor sidebar_ = hex(QStringLiteral("1E1B25"));
  QColor surface_ = hex(QStringLiteral("25222D"));
  QColor raised_ = hex(QStringLiteral("302B3B"));
  QColor accent_ = hex(QStringLiteral("C6A0EE"));
  QColor accentStrong_ = hex(QStringLiteral("9160BC"));
  QColor muted_ = hex(QStringLiteral("A69BAF"));
  QColor border_ = QColor::fromRgbF(1, 1, 1, 0.09f);
  QColor popoverText_ = hex(QStringLiteral("F4EEF9"));
  QColor gradientTop_ = hex(QStringLiteral("292238"));
  QColor modeFill_ = hex(QStringLiteral("FAF3EB"));
  QColor primaryText_ = QColor::fromRgbF(1, 1, 1, 0.85f);
  QColor secondaryText_ = QColor::fromRgbF(1, 1, 1, 0.55f);
  QColor systemGreen_ = hex(QStringLiteral("30D158"));
  QColor systemRed_ = hex(QStringLiteral("FF453A"));
  QColor systemOrange_ = hex(QStringLiteral("FF9F0A"));
  QColor systemCyan_ = hex(QStringLiteral("64D2FF"));
  QString fontFamily_;
  QString monoFamily_;
};
