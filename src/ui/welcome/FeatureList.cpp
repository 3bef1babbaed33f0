#include "ui/welcome/FeatureList.hpp"

#include "app/QtText.hpp"

namespace plinkhaven::ui {

namespace {

const RowRole<FeatureTile> kRoles[] = {
    {"symbol", [](const FeatureTile& row) -> QVariant { return row.symbol; }},
    {"title", [](const FeatureTile& row) -> QVariant { return row.title; }},
};

}  // namespace

FeatureList::FeatureList(std::span<const WelcomeFeature> features, QObject* parent)
    : RowList(kRoles, parent) {
  for (const WelcomeFeature& feature : features)
    rows_.push_back({qtText(feature.symbol), qtText(feature.title)});
}

}  // namespace plinkhaven::ui
