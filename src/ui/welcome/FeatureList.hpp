// The feature tiles of a welcome page as a QML model: a symbol and a title each, fixed once made.
// Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <span>

#include "app/RowModel.hpp"
#include "ui/welcome/WelcomeRules.hpp"

namespace plinkhaven::ui {

struct FeatureTile {
  QString symbol;
  QString title;
};

class FeatureList : public RowList<FeatureTile> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to WelcomeModel.")

 public:
  using Row = FeatureTile;

  FeatureList(std::span<const WelcomeFeature> features, QObject* parent);
};

}  // namespace plinkhaven::ui
