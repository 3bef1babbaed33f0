#include "ui/settings/CustomSoundFilter.hpp"

namespace plinkhaven::ui {

CustomSoundFilter::CustomSoundFilter(QObject* parent) : QSortFilterProxyModel(parent) {}

void CustomSoundFilter::setSounds(CustomSoundList* sounds) {
  if (sounds_ == sounds) return;
  sounds_ = sounds;
  setSourceModel(sounds);
  emit soundsChanged();
}

void CustomSoundFilter::setCategory(const QString& category) {
  if (category_ == category) return;
  category_ = category;
  invalidateFilter();
  emit categoryChanged();
}

bool CustomSoundFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  const QAbstractItemModel* source = sourceModel();
  if (source == nullptr) return false;
  const int role = source->roleNames().key(QByteArrayLiteral("category"), -1);
  return source->index(sourceRow, 0, sourceParent).data(role).toString() == category_;
}

}  // namespace plinkhaven::ui
