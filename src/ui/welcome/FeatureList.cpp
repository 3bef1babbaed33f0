#include "ui/welcome/FeatureList.hpp"

#include "app/QtText.hpp"

namespace plinkhaven::ui {

FeatureList::FeatureList(std::span<const WelcomeFeature> features, QObject* parent) : RowModel(parent) {
  for (const WelcomeFeature& feature : features)
    rows_.push_back({qtText(feature.symbol), qtText(feature.title)});
}

int FeatureList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant FeatureList::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const Row& row = rows_[static_cast<size_t>(index.row())];
  switch (static_cast<Role>(role)) {
    case Role::Symbol:
      return row.symbol;
    case Role::Title:
      return row.title;
  }
  return {};
}

QHash<int, QByteArray> FeatureList::roleNames() const {
  return {{static_cast<int>(Role::Symbol), "symbol"}, {static_cast<int>(Role::Title), "title"}};
}

}  // namespace plinkhaven::ui
