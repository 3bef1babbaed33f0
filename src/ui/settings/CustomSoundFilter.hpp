// The imported sounds of one category, in stored order, as a QML model over the state's list of
// custom sounds. A rename changes one row's data, which passes through as that row's change, so
// the row's delegate (and a name field being typed in) stays. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QSortFilterProxyModel>
#include <QString>

namespace plinkhaven::ui {

class CustomSoundFilter : public QSortFilterProxyModel {
  Q_OBJECT
  QML_ELEMENT
  /// "mouse" or "enter", compared exactly.
  Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)

 public:
  explicit CustomSoundFilter(QObject* parent = nullptr);

  QString category() const { return category_; }
  void setCategory(const QString& category);

 signals:
  void categoryChanged();

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  QString category_;
};

}  // namespace plinkhaven::ui
