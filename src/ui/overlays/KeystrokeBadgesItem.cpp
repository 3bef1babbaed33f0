#include "ui/overlays/KeystrokeBadgesItem.hpp"

#include "ui/overlays/BadgePicture.hpp"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNode>
#include <QSGTexture>

#include <algorithm>
#include <map>
#include <memory>

namespace plinkhaven::ui {

namespace {

// The badges' nodes and every picture drawn so far, made on the render thread and dropped there
// with the node. The pictures are bounded by the keys there are, twice (up and down).
class BadgesNode final : public QSGNode {
 public:
  double pixelScale = 0;
  QString resources;
  std::map<uint32_t, std::unique_ptr<QSGTexture>> textures;
  std::vector<QSGImageNode*> badges;
};

uint32_t lookOf(const KeyBadge& badge) {
  // A masked badge shows the same "•" whatever its key.
  const uint32_t code = badge.masked ? 0x10000u : badge.code;
  return code << 1 | (badge.pressed ? 1u : 0u);
}

}  // namespace

KeystrokeBadgesItem::KeystrokeBadgesItem(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
}

void KeystrokeBadgesItem::setModel(VisualizerModel* visualizer) {
  if (visualizer == visualizer_) return;
  if (visualizer_) disconnect(visualizer_, nullptr, this, nullptr);
  visualizer_ = visualizer;
  if (visualizer_) {
    connect(visualizer_, &VisualizerModel::badgesChanged, this, &KeystrokeBadgesItem::take);
    connect(visualizer_, &VisualizerModel::lookChanged, this, [this] {
      if (visualizer_->column() != column_) reload();
    });
  }
  reload();
  emit modelChanged();
}

void KeystrokeBadgesItem::setResources(const QUrl& resources) {
  if (resources == resources_) return;
  resources_ = resources;
  update();
  emit resourcesChanged();
}

void KeystrokeBadgesItem::setRenderScale(double scale) {
  if (scale == renderScale_) return;
  renderScale_ = scale;
  update();
  emit renderScaleChanged();
}

QRectF KeystrokeBadgesItem::badgeRect(int index) const {
  if (index < 0 || index >= count()) return {};
  const RectD rect = ui::badgeRect(static_cast<size_t>(index), column_);
  return {rect.x, rect.y, rect.width, rect.height};
}

QString KeystrokeBadgesItem::label(int index) const {
  if (index < 0 || index >= count()) return {};
  const KeyBadge& badge = badges_[static_cast<size_t>(index)];
  return badge.masked ? QStringLiteral("•") : VisualizerModel::accessibleLabel(badge.code);
}

void KeystrokeBadgesItem::take(const QList<int>& rows) {
  if (!isVisible() || !visualizer_) return;
  const std::vector<KeyBadge>& badges = visualizer_->badges();
  const bool resized = badges.size() != badges_.size();
  badges_ = badges;
  dirty_.insert(dirty_.end(), rows.begin(), rows.end());
  // A window that does not draw (a hidden panel) collects no more than every badge once.
  if (dirty_.size() > badges_.size()) {
    dirty_.clear();
    relayout_ = true;
  }
  if (resized) {
    const SizeD size = badgesSize(badges_.size(), column_);
    setImplicitSize(size.width, size.height);
  }
  respeak();
  update();
}

void KeystrokeBadgesItem::reload() {
  column_ = visualizer_ && visualizer_->column();
  relayout_ = true;
  QList<int> rows;
  if (visualizer_) {
    for (int i = 0; i < static_cast<int>(visualizer_->badges().size()); ++i) rows.append(i);
  }
  badges_.clear();
  take(rows);
  if (!visualizer_ || !isVisible()) {
    setImplicitSize(0, 0);
    respeak();
    update();
  }
}

void KeystrokeBadgesItem::respeak() {
  QStringList labels;
  for (int i = 0; i < count(); ++i) labels.append(label(i));
  QString spoken = labels.join(QStringLiteral(", "));
  if (spoken == spoken_) return;
  spoken_ = std::move(spoken);
  emit spokenChanged();
}

void KeystrokeBadgesItem::itemChange(ItemChange change, const ItemChangeData& value) {
  // Nothing is taken while hidden (another visual shows): all of it when shown again.
  if (change == ItemVisibleHasChanged && value.boolValue) reload();
  QQuickItem::itemChange(change, value);
}

QSGNode* KeystrokeBadgesItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/) {
  auto* root = static_cast<BadgesNode*>(old);
  QQuickWindow* view = window();
  if (view == nullptr) return root;
  const double pixelScale = std::max(renderScale_, 0.1) * view->effectiveDevicePixelRatio();
  const QString folder = resources_.toLocalFile();
  // Only a change of scale or folder draws the pictures anew.
  if (root != nullptr && (root->pixelScale != pixelScale || root->resources != folder)) {
    delete root;
    root = nullptr;
  }
  // New badges come with a new node: the software renderer places a node added under a plain node
  // that is already drawn as if at the window's origin.
  if (root == nullptr || root->badges.size() < badges_.size()) {
    auto* fresh = new BadgesNode;
    fresh->pixelScale = pixelScale;
    fresh->resources = folder;
    if (root != nullptr) fresh->textures = std::move(root->textures);
    delete root;
    root = fresh;
  }
  const auto texture = [&](const KeyBadge& badge) {
    std::unique_ptr<QSGTexture>& slot = root->textures[lookOf(badge)];
    if (!slot) {
      slot.reset(
          view->createTextureFromImage(badgePicture(badge, pixelScale, folder),
                                       QQuickWindow::CreateTextureOptions(QQuickWindow::TextureCanUseAtlas) |
                                           QQuickWindow::TextureHasAlphaChannel));
    }
    return slot.get();
  };
  // A picture wider than its badge (a long label) stands centred on it.
  const auto show = [&](QSGImageNode& node, size_t i) {
    QSGTexture* picture = texture(badges_[i]);
    const double width = picture->textureSize().width() / pixelScale;
    const RectD rect = ui::badgeRect(i, column_);
    node.setRect(QRectF(rect.x - (width - rect.width) / 2, rect.y, width, rect.height));
    node.setTexture(picture);
  };
  while (root->badges.size() > badges_.size()) {
    QSGImageNode* last = root->badges.back();
    root->badges.pop_back();
    root->removeChildNode(last);
    delete last;
  }
  if (relayout_) {
    for (size_t i = 0; i < root->badges.size(); ++i) show(*root->badges[i], i);
  } else {
    for (const int row : dirty_) {
      const auto i = static_cast<size_t>(row);
      if (i < root->badges.size()) show(*root->badges[i], i);
    }
  }
  while (root->badges.size() < badges_.size()) {
    QSGImageNode* node = view->createImageNode();
    node->setOwnsTexture(false);
    node->setFiltering(QSGTexture::Linear);
    show(*node, root->badges.size());
    root->appendChildNode(node);
    root->badges.push_back(node);
  }
  dirty_.clear();
  relayout_ = false;
  return root;
}

}  // namespace plinkhaven::ui
