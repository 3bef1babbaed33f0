#include "ui/overlays/KeyboardVisualItem.hpp"

#include "ui/common/HexColor.hpp"
#include "ui/overlays/KeycapPicture.hpp"
#include "ui/overlays/VisualizerRules.hpp"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNode>
#include <QSGTexture>

#include <algorithm>
#include <array>
#include <memory>

namespace plinkhaven::ui {

namespace {

// The caps' nodes and their textures, made on the render thread and dropped there with the node.
class CapsNode final : public QSGNode {
 public:
  std::string theme;
  double pixelScale = 0;
  QString resources;
  std::vector<std::array<std::unique_ptr<QSGTexture>, 2>> textures;  // idle, held
  std::vector<QSGImageNode*> caps;
};

}  // namespace

KeyboardVisualItem::KeyboardVisualItem(QQuickItem* parent)
    : QQuickItem(parent), capHeld_(keyboardVisualCaps().size(), false) {
  setFlag(ItemHasContents);
  setImplicitSize(kKeyboardWidth, kKeyboardHeight);
}

void KeyboardVisualItem::setTheme(const QString& theme) {
  if (theme == theme_) return;
  theme_ = theme;
  restyle();
  emit themeChanged();
}

void KeyboardVisualItem::setHeld(const QList<int>& held) {
  if (held == held_) return;
  held_ = held;
  const std::vector<KeyFrame>& caps = keyboardVisualCaps();
  for (size_t i = 0; i < caps.size(); ++i) {
    const bool now = held.contains(caps[i].code);
    if (now != capHeld_[i]) {
      capHeld_[i] = now;
      dirty_.push_back(i);
    }
  }
  if (!dirty_.empty()) update();
  emit heldChanged();
}

void KeyboardVisualItem::setResources(const QUrl& resources) {
  if (resources == resources_) return;
  resources_ = resources;
  restyle();
  emit resourcesChanged();
}

void KeyboardVisualItem::setRenderScale(double scale) {
  if (scale == renderScale_) return;
  renderScale_ = scale;
  restyle();
  emit renderScaleChanged();
}

void KeyboardVisualItem::restyle() { update(); }

QColor KeyboardVisualItem::plateColor() const {
  const KeyboardTheme& theme = KeyboardTheme::find(theme_.toStdString());
  const RgbColor rgb = hexColor(theme.frame);
  QColor color(rgb.red, rgb.green, rgb.blue);
  color.setAlphaF(static_cast<float>(theme.plateOpacity()));
  return color;
}

QRectF KeyboardVisualItem::capRect(int code) const {
  for (const KeyFrame& cap : keyboardVisualCaps()) {
    if (cap.code == code) return {cap.x, cap.y, cap.width, cap.height};
  }
  return {};
}

QSGNode* KeyboardVisualItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/) {
  auto* root = static_cast<CapsNode*>(old);
  QQuickWindow* view = window();
  if (view == nullptr) return root;
  const KeyboardTheme& theme = KeyboardTheme::find(theme_.toStdString());
  const double pixelScale = std::max(renderScale_, 0.1) * view->effectiveDevicePixelRatio();
  const QString folder = resources_.toLocalFile();
  // Only a change of theme, scale or folder draws the caps anew.
  if (root != nullptr &&
      (root->theme != theme.id || root->pixelScale != pixelScale || root->resources != folder)) {
    delete root;
    root = nullptr;
  }
  const std::vector<KeyFrame>& caps = keyboardVisualCaps();
  const auto texture = [&](CapsNode& node, size_t i, bool held) {
    std::unique_ptr<QSGTexture>& slot = node.textures[i][held ? 1 : 0];
    if (!slot) {
      const KeyFrame& cap = caps[i];
      const QImage picture = keycapPicture({.theme = &theme,
                                            .code = cap.code,
                                            .width = cap.width,
                                            .height = cap.height,
                                            .held = held,
                                            .pixelScale = pixelScale,
                                            .resources = folder});
      slot.reset(view->createTextureFromImage(
          picture, QQuickWindow::CreateTextureOptions(QQuickWindow::TextureCanUseAtlas) |
                       QQuickWindow::TextureHasAlphaChannel));  // in the atlas: the caps draw as one batch
    }
    return slot.get();
  };
  if (root == nullptr) {
    root = new CapsNode;
    root->theme = std::string(theme.id);
    root->pixelScale = pixelScale;
    root->resources = folder;
    root->textures.resize(caps.size());
    for (size_t i = 0; i < caps.size(); ++i) {
      const KeyFrame& cap = caps[i];
      QSGImageNode* node = view->createImageNode();
      node->setOwnsTexture(false);
      node->setFiltering(QSGTexture::Linear);
      node->setRect(QRectF(cap.x - kCapGlowMargin, cap.y - kCapGlowMargin, cap.width + 2 * kCapGlowMargin,
                           cap.height + 2 * kCapGlowMargin));
      node->setTexture(texture(*root, i, capHeld_[i]));
      root->appendChildNode(node);
      root->caps.push_back(node);
    }
  } else {
    for (const size_t i : dirty_) root->caps[i]->setTexture(texture(*root, i, capHeld_[i]));
  }
  dirty_.clear();
  return root;
}

}  // namespace plinkhaven::ui
