// The keystroke badges as one item: each badge a picture in the scene graph, rendered once per look
// and pixel scale; a key swaps the pictures of the badges it changes and makes no item. Main thread
// (its node on the render thread).
#pragma once

#include "ui/overlays/VisualizerModel.hpp"
#include "ui/overlays/VisualizerRules.hpp"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

#include <vector>

namespace plinkhaven::ui {

class KeystrokeBadgesItem : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  /// What the badges show, and whether they stand in a column.
  Q_PROPERTY(plinkhaven::ui::VisualizerModel* model READ model WRITE setModel NOTIFY modelChanged)
  /// The folder of the keycap pictures.
  Q_PROPERTY(QUrl resources READ resources WRITE setResources NOTIFY resourcesChanged)
  /// How much the view scales this item up, so the badges are rendered sharp at that size.
  Q_PROPERTY(double renderScale READ renderScale WRITE setRenderScale NOTIFY renderScaleChanged)
  /// Every badge's spoken name in order, "•" for a masked key.
  Q_PROPERTY(QString spoken READ spoken NOTIFY spokenChanged)

 public:
  explicit KeystrokeBadgesItem(QQuickItem* parent = nullptr);

  VisualizerModel* model() const { return visualizer_; }
  void setModel(VisualizerModel* visualizer);
  QUrl resources() const { return resources_; }
  void setResources(const QUrl& resources);
  double renderScale() const { return renderScale_; }
  void setRenderScale(double scale);
  QString spoken() const { return spoken_; }
  int count() const { return static_cast<int>(badges_.size()); }
  /// Where badge `index` sits in this item; empty past the last.
  Q_INVOKABLE QRectF badgeRect(int index) const;
  /// The spoken name of badge `index`: "•" for a masked key.
  Q_INVOKABLE QString label(int index) const;

 Q_SIGNALS:
  void modelChanged();
  void resourcesChanged();
  void renderScaleChanged();
  void spokenChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  /// The model's badges at `rows` changed; while hidden nothing is taken.
  void take(const QList<int>& rows);
  /// Takes every badge again: shown again, another model, or the direction changed.
  void reload();
  void respeak();

  QPointer<VisualizerModel> visualizer_;
  QUrl resources_;
  double renderScale_ = 1;
  bool column_ = false;
  std::vector<KeyBadge> badges_;  // as drawn
  std::vector<int> dirty_;        // badges whose picture changed since the last frame
  bool relayout_ = false;         // every badge moves
  QString spoken_;
};

}  // namespace plinkhaven::ui
