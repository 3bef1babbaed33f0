// The feature tiles of a welcome page as a QML model: a symbol and a title each, fixed once made.
// Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <span>
#include <vector>

#include "app/RowModel.hpp"
#include "ui/welcome/WelcomeRules.hpp"

namespace plinkhaven::ui {

class FeatureList : public RowModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to WelcomeModel.")

 public:
  enum class Role { Symbol = Qt::UserRole + 1, Title };
  Q_ENUM(Role)

  struct Row {
    QString symbol;
    QString title;
  };

  FeatureList(std::span<const WelcomeFeature> features, QObject* parent);
  const std::vector<Row>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<Row> rows_;
};

}  // namespace plinkhaven::ui
