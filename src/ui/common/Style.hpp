// The palette and the text roles every window, popover and overlay draws with. Constants; main
// thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

namespace plinkhaven {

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
  // Laid over a control under the pointer.
  Q_PROPERTY(QColor hover MEMBER hover_ CONSTANT)
  // The one opacity of a disabled control's drawing.
  Q_PROPERTY(qreal disabledOpacity MEMBER disabledOpacity_ CONSTANT)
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
  // Text roles: a view names the role of a text, never its font. Titles, largest first; each heads
  // one kind of window, page, panel or card.
  Q_PROPERTY(QFont heroTitle MEMBER heroTitle_ CONSTANT)
  Q_PROPERTY(QFont pageTitle MEMBER pageTitle_ CONSTANT)
  Q_PROPERTY(QFont welcomeTitle MEMBER welcomeTitle_ CONSTANT)
  Q_PROPERTY(QFont keyTitle MEMBER keyTitle_ CONSTANT)
  Q_PROPERTY(QFont brandTitle MEMBER brandTitle_ CONSTANT)
  Q_PROPERTY(QFont padTitle MEMBER padTitle_ CONSTANT)
  Q_PROPERTY(QFont effectTitle MEMBER effectTitle_ CONSTANT)
  Q_PROPERTY(QFont aboutTitle MEMBER aboutTitle_ CONSTANT)
  Q_PROPERTY(QFont cardTitle MEMBER cardTitle_ CONSTANT)
  // Running text from the largest to the smallest, each in its regular, medium and strong
  // (semibold) weights: body for rows and buttons, detail for the lines under them, caption and
  // small for secondary texts, tiny for the ends of a scale.
  Q_PROPERTY(QFont body MEMBER body_ CONSTANT)
  Q_PROPERTY(QFont bodyMedium MEMBER bodyMedium_ CONSTANT)
  Q_PROPERTY(QFont bodyStrong MEMBER bodyStrong_ CONSTANT)
  Q_PROPERTY(QFont detail MEMBER detail_ CONSTANT)
  Q_PROPERTY(QFont detailMedium MEMBER detailMedium_ CONSTANT)
  Q_PROPERTY(QFont detailStrong MEMBER detailStrong_ CONSTANT)
  Q_PROPERTY(QFont caption MEMBER caption_ CONSTANT)
  Q_PROPERTY(QFont captionMedium MEMBER captionMedium_ CONSTANT)
  Q_PROPERTY(QFont captionStrong MEMBER captionStrong_ CONSTANT)
  Q_PROPERTY(QFont captionBold MEMBER captionBold_ CONSTANT)
  Q_PROPERTY(QFont small MEMBER small_ CONSTANT)
  Q_PROPERTY(QFont smallMedium MEMBER smallMedium_ CONSTANT)
  Q_PROPERTY(QFont smallStrong MEMBER smallStrong_ CONSTANT)
  Q_PROPERTY(QFont tiny MEMBER tiny_ CONSTANT)
  // Upper-case headings, tracked: the popover's sections, the sidebar's sections, the
  // playground's heading, its presets' heading and the tone pad's axis labels.
  Q_PROPERTY(QFont overline MEMBER overline_ CONSTANT)
  Q_PROPERTY(QFont sidebarSection MEMBER sidebarSection_ CONSTANT)
  Q_PROPERTY(QFont overlineSmall MEMBER overlineSmall_ CONSTANT)
  Q_PROPERTY(QFont presetHeading MEMBER presetHeading_ CONSTANT)
  Q_PROPERTY(QFont axisLabel MEMBER axisLabel_ CONSTANT)
  // Readouts of a value (a percentage, seconds, a count). Their digits keep their place because
  // each sits in a frame of fixed width with the text at its trailing edge.
  Q_PROPERTY(QFont value MEMBER value_ CONSTANT)
  Q_PROPERTY(QFont valueMedium MEMBER valueMedium_ CONSTANT)
  // The mark of a masked key or the space bar in the keystroke visualizer.
  Q_PROPERTY(QFont keystroke MEMBER keystroke_ CONSTANT)

 public:
  /// disabledOpacity, for the C++ that draws the disabled look.
  static constexpr qreal kDisabledOpacity = 0.45;

  explicit Style(QObject* parent = nullptr);

  /// The colour of a six-digit hex string; anything unreadable is white.
  Q_INVOKABLE static QColor hex(const QString& text);
  /// `role` at another pixel size, cut to whole pixels (below one, the role keeps its own), for
  /// a text that grows with its item: a key's legend, a badge's mark.
  Q_INVOKABLE static QFont sized(const QFont& role, qreal pixelSize);

 private:
  QColor background_ = hex(QStringLiteral("17151D"));
  QColor sidebar_ = hex(QStringLiteral("1E1B25"));
  QColor surface_ = hex(QStringLiteral("25222D"));
  QColor raised_ = hex(QStringLiteral("302B3B"));
  QColor accent_ = hex(QStringLiteral("C6A0EE"));
  QColor accentStrong_ = hex(QStringLiteral("9160BC"));
  QColor muted_ = hex(QStringLiteral("A69BAF"));
  QColor border_ = QColor::fromRgbF(1, 1, 1, 0.09f);
  QColor hover_ = QColor::fromRgbF(1, 1, 1, 0.07f);
  qreal disabledOpacity_ = kDisabledOpacity;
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
  // In the order of the properties above: family, pixel size, weight, tracking.
  QFont heroTitle_ = textRole(fontFamily_, 28, QFont::Bold);
  QFont pageTitle_ = textRole(fontFamily_, 26, QFont::DemiBold);
  QFont welcomeTitle_ = textRole(fontFamily_, 22, QFont::Bold);
  QFont keyTitle_ = textRole(fontFamily_, 19, QFont::Bold);
  QFont brandTitle_ = textRole(fontFamily_, 18, QFont::DemiBold);
  QFont padTitle_ = textRole(fontFamily_, 16, QFont::DemiBold);
  QFont effectTitle_ = textRole(fontFamily_, 15, QFont::DemiBold);
  QFont aboutTitle_ = textRole(fontFamily_, 15, QFont::Bold);
  QFont cardTitle_ = textRole(fontFamily_, 14, QFont::DemiBold);
  QFont body_ = textRole(fontFamily_, 13);
  QFont bodyMedium_ = textRole(fontFamily_, 13, QFont::Medium);
  QFont bodyStrong_ = textRole(fontFamily_, 13, QFont::DemiBold);
  QFont detail_ = textRole(fontFamily_, 12);
  QFont detailMedium_ = textRole(fontFamily_, 12, QFont::Medium);
  QFont detailStrong_ = textRole(fontFamily_, 12, QFont::DemiBold);
  QFont caption_ = textRole(fontFamily_, 11);
  QFont captionMedium_ = textRole(fontFamily_, 11, QFont::Medium);
  QFont captionStrong_ = textRole(fontFamily_, 11, QFont::DemiBold);
  QFont captionBold_ = textRole(fontFamily_, 11, QFont::Bold);
  QFont small_ = textRole(fontFamily_, 10);
  QFont smallMedium_ = textRole(fontFamily_, 10, QFont::Medium);
  QFont smallStrong_ = textRole(fontFamily_, 10, QFont::DemiBold);
  QFont tiny_ = textRole(fontFamily_, 9);
  QFont overline_ = textRole(fontFamily_, 10, QFont::DemiBold, 1.1);
  QFont sidebarSection_ = textRole(fontFamily_, 9, QFont::DemiBold, 1.2);
  QFont overlineSmall_ = textRole(fontFamily_, 9, QFont::DemiBold, 1.1);
  QFont presetHeading_ = textRole(fontFamily_, 9, QFont::DemiBold, 0.8);
  QFont axisLabel_ = textRole(fontFamily_, 9, QFont::DemiBold, 0.7);
  QFont value_ = caption_;
  QFont valueMedium_ = captionMedium_;
  QFont keystroke_ = textRole(fontFamily_, 21);

  static QFont textRole(const QString& family, int pixelSize, QFont::Weight weight = QFont::Normal,
                        qreal tracking = 0);
};

}  // namespace plinkhaven
