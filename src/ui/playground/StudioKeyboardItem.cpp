#include "ui/playground/StudioKeyboardItem.hpp"

#include "ui/common/AssetCache.hpp"
#include "ui/common/KeySymbols.hpp"
#include "ui/common/Style.hpp"
#include "ui/common/SymbolProvider.hpp"
#include "ui/playground/KeycapPainter.hpp"
#include "ui/playground/PlaygroundRules.hpp"
#include "ui/playground/StudioKeyboardAccessible.hpp"
#include "ui/playground/StudioKeyboardModel.hpp"

#include <QFontDatabase>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNode>
#include <QSGTexture>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace plinkhaven::ui {

namespace {

constexpr uint16_t kSpaceBar = 49;

// The caps' nodes and their pictures, made on the render thread and dropped there with the node.
class StudioCapsNode final : public QSGNode {
 public:
  std::vector<std::array<std::unique_ptr<QSGTexture>, 2>> textures;  // up, down
  std::vector<QSGImageNode*> caps;
};

SymbolProvider& symbolsOf(const QObject* item) {
  if (QQmlEngine* engine = qmlEngine(item)) {
    if (auto* provider = dynamic_cast<SymbolProvider*>(engine->imageProvider(QStringLiteral("symbol"))))
      return *provider;
  }
  static SymbolProvider installed(SymbolProvider::installedFolder());
  return installed;
}

/// The key's legend centred on its cap: a symbol for the special keys, else its text, at 9 px on a
/// full-height cap and 5 px on the half-height arrows; dark on a pressed cap.
void paintLegend(QPainter& p, const KeycapModel& key, SymbolProvider& symbols) {
  if (key.code == kSpaceBar) return;  // the space bar's legend is its clack mark, drawn with the cap
  const double size = key.cap.height() >= 20 ? 9 : 5;
  const QColor color = key.pressed ? Style::hex(QStringLiteral("3E224E")) : QColor::fromRgbF(1, 1, 1, 0.85f);
  const QPointF centre(capWidth(key.cap.width()) / 2,
                       key.cap.height() / 2 + keycapOffset(key.pressed, key.reducedMotion));
  const std::string_view symbol = keySymbol(key.code);
  if (!symbol.empty()) {
    const double box = std::round(size * 1.2);
    const int pixels = std::max(1, static_cast<int>(std::lround(box * key.devicePixelRatio)));
    const QImage image =
        symbols.requestImage(QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size())) +
                                 QStringLiteral("?c=") + color.name(QColor::HexRgb).mid(1).toUpper(),
                             nullptr, QSize(pixels, pixels));
    QSizeF drawn = QSizeF(image.size()).scaled(QSizeF(box, box), Qt::KeepAspectRatio);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(color.alphaF());
    p.drawImage(QRectF(centre - QPointF(drawn.width() / 2, drawn.height() / 2), drawn), image);
    p.restore();
    return;
  }
  QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  font.setPixelSize(static_cast<int>(size));
  font.setWeight(QFont::Medium);
  p.save();
  p.setFont(font);
  p.setPen(color);
  const QString text = QString::fromStdString(keyGlyphText(key.code));
  const QSizeF extent(p.fontMetrics().horizontalAdvance(text), p.fontMetrics().height());
  p.drawText(QRectF(centre - QPointF(extent.width() / 2, extent.height() / 2), extent), Qt::AlignCenter,
             text);
  p.restore();
}

/// One cap with its legend, as big as its box plus the room for its shadow.
QImage capPicture(const KeycapModel& key, SymbolProvider& symbols) {
  const QSize pixels(
      static_cast<int>(std::ceil(capWidth(key.cap.width()) * key.devicePixelRatio)),
      static_cast<int>(std::ceil((key.cap.height() + kKeycapShadowRoom) * key.devicePixelRatio)));
  QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  picture.setDevicePixelRatio(key.devicePixelRatio);
  QPainter p(&picture);
  paintKeycap(p, key);
  paintLegend(p, key, symbols);
  return picture;
}

}  // namespace

StudioKeyboardItem::StudioKeyboardItem(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
  setActiveFocusOnTab(true);
  setAcceptHoverEvents(true);
  setAcceptedMouseButtons(Qt::LeftButton);
  installStudioKeyboardAccessible();
}

void StudioKeyboardItem::setKeyboard(StudioKeyboardModel* keyboard) {
  if (keyboard == keyboard_) return;
  for (const QMetaObject::Connection& connection : listening_) disconnect(connection);
  listening_.clear();
  keyboard_ = keyboard;
  if (keyboard_ != nullptr) {
    for (KeyRowList* row : keyboard_->rows()) {
      const auto reread = [this] { readKeys(); };
      listening_.push_back(
          connect(row, &QAbstractItemModel::dataChanged, this,
                  [this, row](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                    markHeld(*row, from.row(), to.row(), roles);
                  }));
      listening_.push_back(connect(row, &QAbstractItemModel::rowsInserted, this, reread));
      listening_.push_back(connect(row, &QAbstractItemModel::rowsRemoved, this, reread));
      listening_.push_back(connect(row, &QAbstractItemModel::modelReset, this, reread));
    }
  }
  readKeys();
  emit keyboardChanged();
}

void StudioKeyboardItem::setResources(const QUrl& resources) {
  if (resources == resources_) return;
  resources_ = resources;
  restyle();
  emit resourcesChanged();
}

void StudioKeyboardItem::setReducedMotion(bool reduced) {
  if (reduced == reducedMotion_) return;
  reducedMotion_ = reduced;
  restyle();
  emit reducedMotionChanged();
}

const std::vector<KeyRowList*>& StudioKeyboardItem::rows() const {
  static const std::vector<KeyRowList*> none;
  return keyboard_ != nullptr ? keyboard_->rows() : none;
}

void StudioKeyboardItem::readKeys() {
  std::vector<KeyRow> next;
  for (const KeyRowList* row : rows()) next.insert(next.end(), row->rows().begin(), row->rows().end());
  const bool sameCaps =
      std::equal(next.begin(), next.end(), keys_.begin(), keys_.end(), [](const KeyRow& a, const KeyRow& b) {
        KeyRow left = a;
        left.held = b.held;
        return left == b;
      });
  if (!sameCaps) {
    keys_ = std::move(next);
    hovered_ = -1;
    if (focused_ >= static_cast<int>(keys_.size())) focused_ = -1;
    emit hoveredChanged();
    emit focusChanged();
    restyle();
    return;
  }
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].held == next[i].held) continue;
    keys_[i].held = next[i].held;
    dirty_.push_back(i);
  }
  if (!dirty_.empty()) update();
}

void StudioKeyboardItem::markHeld(const KeyRowList& row, int from, int to, const QList<int>& roles) {
  // A typed key announces only its `held`: its cap alone changes. Anything else reads every key.
  const int held = row.roleNames().key("held");
  if (roles != QList<int>{held}) return readKeys();
  size_t offset = 0;
  for (const KeyRowList* each : rows()) {
    if (each == &row) break;
    offset += each->rows().size();
  }
  for (int i = from; i <= to; ++i) {
    const size_t at = offset + static_cast<size_t>(i);
    if (at >= keys_.size() || static_cast<size_t>(i) >= row.rows().size()) return readKeys();
    const bool down = row.rows()[static_cast<size_t>(i)].held;
    if (keys_[at].held == down) continue;
    keys_[at].held = down;
    dirty_.push_back(at);
  }
  if (!dirty_.empty()) update();
}

void StudioKeyboardItem::restyle() {
  restyled_ = true;
  dirty_.clear();
  update();
}

QString StudioKeyboardItem::hoveredLabel() const {
  return hovered_ >= 0 ? keys_[static_cast<size_t>(hovered_)].label : QString();
}

QString StudioKeyboardItem::focusedName() const {
  return focused_ >= 0 ? keys_[static_cast<size_t>(focused_)].name : QString();
}

int StudioKeyboardItem::codeAt(int index) const {
  return index >= 0 && index < static_cast<int>(keys_.size()) ? keys_[static_cast<size_t>(index)].code : -1;
}

QRectF StudioKeyboardItem::boxAt(int index) const {
  if (index < 0 || index >= static_cast<int>(keys_.size())) return {};
  const KeyRow& key = keys_[static_cast<size_t>(index)];
  return {key.x, key.y, key.width, key.height};
}

QRectF StudioKeyboardItem::keyRect(int code) const {
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].code == code) return boxAt(static_cast<int>(i));
  }
  return {};
}

bool StudioKeyboardItem::isHeld(int code) const {
  return std::ranges::any_of(keys_, [code](const KeyRow& key) { return key.code == code && key.held; });
}

QString StudioKeyboardItem::label(int code) const {
  for (const KeyRow& key : keys_) {
    if (key.code == code) return key.label;
  }
  return {};
}

void StudioKeyboardItem::press(int code) {
  if (isEnabled() && keyRect(code).isValid()) emit play(code);
}

int StudioKeyboardItem::indexAt(QPointF point) const {
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (boxAt(static_cast<int>(i)).contains(point)) return static_cast<int>(i);
  }
  return -1;
}

void StudioKeyboardItem::setHovered(int index) {
  if (index == hovered_) return;
  hovered_ = index;
  emit hoveredChanged();
}

void StudioKeyboardItem::setFocused(int index, bool visual) {
  if (index == focused_ && visual == visualFocus_) return;
  const bool moved = index != focused_;
  focused_ = index;
  visualFocus_ = visual;
  emit focusChanged();
  if (moved && hasActiveFocus()) announceFocusedKey(*this);
}

void StudioKeyboardItem::hoverEnterEvent(QHoverEvent* event) { setHovered(indexAt(event->position())); }
void StudioKeyboardItem::hoverMoveEvent(QHoverEvent* event) { setHovered(indexAt(event->position())); }
void StudioKeyboardItem::hoverLeaveEvent(QHoverEvent* /*event*/) { setHovered(-1); }

void StudioKeyboardItem::mousePressEvent(QMouseEvent* event) {
  pressed_ = indexAt(event->position());
  if (pressed_ < 0) {
    event->ignore();
    return;
  }
  // A click takes the focus as a button's does, without showing its ring.
  forceActiveFocus(Qt::MouseFocusReason);
  setFocused(pressed_, false);
}

void StudioKeyboardItem::mouseReleaseEvent(QMouseEvent* event) {
  const int at = indexAt(event->position());
  const int was = std::exchange(pressed_, -1);
  if (at >= 0 && at == was) emit play(codeAt(at));
}

void StudioKeyboardItem::mouseUngrabEvent() { pressed_ = -1; }

void StudioKeyboardItem::keyPressEvent(QKeyEvent* event) {
  const bool noChord = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  const bool back = event->key() == Qt::Key_Backtab ||
                    (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
  // Tab walks the keys one by one as it walked them as buttons; past either end it leaves.
  if (noChord && (back || event->key() == Qt::Key_Tab)) {
    const int next = focused_ + (back ? -1 : 1);
    if (focused_ < 0 || next < 0 || next >= static_cast<int>(keys_.size())) {
      event->ignore();
      return;
    }
    setFocused(next, true);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (focused_ >= 0) emit play(codeAt(focused_));
      return;
    case Qt::Key_Space:
      if (!event->isAutoRepeat()) spaceDown_ = focused_ >= 0;
      return;
    default:
      event->ignore();
  }
}

void StudioKeyboardItem::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
    event->ignore();
    return;
  }
  if (std::exchange(spaceDown_, false) && focused_ >= 0) emit play(codeAt(focused_));
}

void StudioKeyboardItem::focusInEvent(QFocusEvent* event) {
  QQuickItem::focusInEvent(event);
  const bool visual = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                      event->reason() == Qt::ShortcutFocusReason;
  int at = focused_;
  if (event->reason() == Qt::TabFocusReason) at = 0;
  if (event->reason() == Qt::BacktabFocusReason) at = static_cast<int>(keys_.size()) - 1;
  if (at < 0 && !keys_.empty()) at = 0;
  focused_ = -2;  // announced below whatever it was
  setFocused(at, visual);
}

void StudioKeyboardItem::focusOutEvent(QFocusEvent* event) {
  QQuickItem::focusOutEvent(event);
  spaceDown_ = false;
  visualFocus_ = false;
  emit focusChanged();
}

void StudioKeyboardItem::itemChange(ItemChange change, const ItemChangeData& value) {
  // A new window may have another pixel ratio; a disabled keyboard is hovered by nothing.
  if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) restyle();
  if (change == ItemEnabledHasChanged && !isEnabled()) setHovered(-1);
  QQuickItem::itemChange(change, value);
}

QSGNode* StudioKeyboardItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/) {
  auto* root = static_cast<StudioCapsNode*>(old);
  QQuickWindow* view = window();
  if (view == nullptr) return root;
  if (restyled_ || (root != nullptr && root->caps.size() != keys_.size())) {
    delete root;
    root = nullptr;
  }
  restyled_ = false;
  const double ratio = view->effectiveDevicePixelRatio();
  const QString folder = resources_.isLocalFile() ? resources_.toLocalFile() : QString();
  SymbolProvider& symbols = symbolsOf(this);
  const auto texture = [&](StudioCapsNode& node, size_t i) {
    const bool down = keys_[i].held;
    std::unique_ptr<QSGTexture>& slot = node.textures[i][down ? 1 : 0];
    if (!slot) {
      const KeyRow& row = keys_[i];
      KeycapModel key;
      key.cap = QSizeF(row.width, row.height);
      key.code = static_cast<uint16_t>(std::clamp(row.code, 0, 0xFFFF));
      key.pressed = down;
      key.reducedMotion = reducedMotion_;
      if (!folder.isEmpty()) {
        key.texture = AssetCache::image(folder + (down ? QStringLiteral("/keycap-pressed.png")
                                                       : QStringLiteral("/keycap-unpressed.png")));
      }
      key.devicePixelRatio = ratio;
      slot.reset(
          view->createTextureFromImage(capPicture(key, symbols), QQuickWindow::TextureHasAlphaChannel));
    }
    ++capsDrawn_;
    return slot.get();
  };
  if (root == nullptr) {
    root = new StudioCapsNode;
    root->textures.resize(keys_.size());
    for (size_t i = 0; i < keys_.size(); ++i) {
      const KeyRow& row = keys_[i];
      QSGImageNode* node = view->createImageNode();
      node->setOwnsTexture(false);
      node->setFiltering(QSGTexture::Linear);
      QSGTexture* picture = texture(*root, i);
      // Whole pixels at the key's own (fractional) place, as a painted item of the cap's size lays them.
      node->setRect(QRectF(QPointF(row.x, row.y), QSizeF(picture->textureSize()) / ratio));
      node->setTexture(picture);
      root->appendChildNode(node);
      root->caps.push_back(node);
    }
  } else {
    for (const size_t i : dirty_) root->caps[i]->setTexture(texture(*root, i));
  }
  dirty_.clear();
  return root;
}

}  // namespace plinkhaven::ui
