// The imported sounds of one category, in stored order, as a QML model over the state's list of
// custom sounds. A rename changes one row's data, which passes through as that row's change, so
// the row's delegate (and a name field being typed in) stays. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QSortFilterProxyModel>
#include <QString>

#include "app/SettingsLists.hpp"

namespace plinkhaven::ui {

class CustomSoundFilter : public QSortFilterProxyModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(plinkhaven::CustomSoundList* sounds READ sounds WRITE setSounds NOTIFY soundsChanged)
  /// "mouse" or "enter", compared exactly.
  Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)

 public:
  explicit CustomSoundFilter(QObject* parent = nullptr);

  CustomSoundList* sounds() const { return sounds_; }
  void setSounds(CustomSoundList* sounds);
  QString category() const { return category_; }
  void setCategory(const QString& category);

 signals:
  void soundsChanged();
  void categoryChanged();

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  CustomSoundList* sounds_ = nullptr;
  QString category_;
};

}  // namespace plinkhaven::ui
