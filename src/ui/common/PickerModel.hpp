// The profile picker's rows: the offered profiles grouped under brand headers, with the chosen one
// checked, and the profile the button shows. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QString>

#include <vector>

#include "settings/SwitchProfile.hpp"
#include "ui/common/ProfileGroups.hpp"

namespace plinkhaven::ui {

class PickerModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  /// A list model of profiles with the roles id, brand, name and color, in the order to show.
  Q_PROPERTY(QAbstractItemModel* source READ source WRITE setSource NOTIFY sourceChanged)
  Q_PROPERTY(QString selection READ selection WRITE setSelection NOTIFY selectionChanged)
  Q_PROPERTY(QString shownName READ shownName NOTIFY selectionChanged)
  Q_PROPERTY(QString shownColor READ shownColor NOTIFY selectionChanged)

 public:
  enum class Role { IsHeader = Qt::UserRole + 1, Brand, ProfileId, Name, Color, Checked };

  explicit PickerModel(QObject* parent = nullptr);

  QAbstractItemModel* source() const { return source_; }
  void setSource(QAbstractItemModel* source);
  QString selection() const { return selection_; }
  void setSelection(const QString& selection);
  /// The profile the button shows: the selection's, or the default profile for an unknown id.
  QString shownName() const;
  QString shownColor() const;

  /// The row of the profile `id`, or -1 when no row has it.
  Q_INVOKABLE int indexOf(const QString& id) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void sourceChanged();
  void selectionChanged();

 private:
  void rebuild();
  const SwitchProfile* profile(const PickerRow& row) const;

  QPointer<QAbstractItemModel> source_;
  QString selection_;
  std::vector<SwitchProfile> profiles_;
  std::vector<PickerRow> rows_;
};

}  // namespace plinkhaven::ui
