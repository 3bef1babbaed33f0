#include "modelgen/SwitchPicture.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "ui/overlays/GlbReader.hpp"
#include "ui/overlays/SwitchScene.hpp"

namespace plinkhaven::modelgen {
namespace {

using ui::Quat;
using ui::Vec3;

// Samples per pixel along each axis; the picture is their average.
constexpr int kSamples = 4;
// The view's lights: an ambient share and one directional light, both white.
constexpr double kAmbient = 0.6;
constexpr double kDirect = 0.4;
constexpr double kHalfFieldOfView = 16 * std::numbers::pi / 180;

Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator*(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Quat inverse(const Quat& q) { return {-q.x, -q.y, -q.z, q.w}; }

double linear(double srgb) { return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4); }
double srgb(double linear) {
  linear = std::clamp(linear, 0.0, 1.0);
  return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

/// The nearest surface of one sample: inverse depth (0 = nothing) and its lit colour.
struct Fragment {
  double nearness = 0;
  Rgb color;
  double alpha = 0;
};

struct Projected {
  double x;  // samples
  double y;
  double nearness;  // 1 / distance along the view
  Vec3 normal;      // world
};

/// The 3-D view's transform chain: model (pivot ∘ fit) to camera to samples.
class Camera {
 public:
  Camera(const ui::Fit& fit, int width, int height)
      : fit_(fit),
        pose_(ui::cameraPose(fit.extent, 1)),  // the view fits at its creation, before it has a size
        pivot_(ui::pivotRotation()),
        width_(width * kSamples),
        height_(height * kSamples),
        aspect_(static_cast<double>(width) / height) {
    const ui::Pose light = ui::lightPose();
    toLight_ = ui::rotate(light.rotation, {0, 0, 1});
  }

  Vec3 world(const Vec3& p) const { return ui::rotate(pivot_, p * fit_.scale + fit_.position); }

  Projected project(const Vec3& p, const Vec3& n) const {
    const Vec3 c = ui::rotate(inverse(pose_.rotation), world(p) - pose_.position);
    const double depth = -c.z;
    const double x = c.x / (depth * std::tan(kHalfFieldOfView) * aspect_);
    const double y = c.y / (depth * std::tan(kHalfFieldOfView));
    return {(x + 1) / 2 * width_, (1 - y) / 2 * height_, 1 / depth, ui::rotate(pivot_, n)};
  }

  double light(const Vec3& normal) const {
    const double length = std::sqrt(dot(normal, normal));
    const double facing = length > 0 ? std::max(0.0, dot(normal, toLight_) / length) : 0;
    return kAmbient + kDirect * facing;
  }

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  ui::Fit fit_;
  ui::Pose pose_;
  Quat pivot_;
  Vec3 toLight_;
  int width_;
  int height_;
  double aspect_;
};

/// Draws the front faces of `mesh` into `target`, keeping the nearest; a fragment must also be
/// nearer than `limit` when one is given. `shade` gives a fragment's colour from its normal.
template <class Shade>
void draw(const Camera& camera, const ui::Mesh& mesh, const Vec3& offset, std::vector<Fragment>& target,
          const std::vector<Fragment>* limit, double alpha, const Shade& shade) {
  std::vector<Projected> points;
  points.reserve(mesh.vertexCount());
  for (size_t v = 0; v < mesh.vertexCount(); ++v) {
    const float* p = &mesh.vertices[v * 6];
    points.push_back(camera.project(Vec3{p[0], p[1], p[2]} + offset, {p[3], p[4], p[5]}));
  }
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Projected& a = points[mesh.indices[t]];
    const Projected& b = points[mesh.indices[t + 1]];
    const Projected& c = points[mesh.indices[t + 2]];
    // Counter-clockwise on screen faces the camera; the sample grid's y points down.
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area >= 0) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(camera.width() - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(camera.height() - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5;
        const double py = y + 0.5;
        const double wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        const double wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        const double wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        const double nearness = wa * a.nearness + wb * b.nearness + wc * c.nearness;
        const size_t at = static_cast<size_t>(y) * camera.width() + x;
        if (nearness <= target[at].nearness) continue;
        if (limit && nearness <= (*limit)[at].nearness) continue;
        target[at] = {nearness, shade(a.normal * wa + b.normal * wb + c.normal * wc), alpha};
      }
    }
  }
}

QRgb pixel(const Rgb& premultiplied, double alpha) {
  const auto channel = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return qRgba(channel(premultiplied.r), channel(premultiplied.g), channel(premultiplied.b), channel(alpha));
}

/// One layer: each sample's colour (sRGB, premultiplied) and alpha, averaged over each pixel.
template <class Sample>
QImage resolve(const Camera& camera, const Sample& sample) {
  const int width = camera.width() / kSamples;
  const int height = camera.height() / kSamples;
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      Rgb sum;
      double alpha = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const size_t at = static_cast<size_t>(y * kSamples + sy) * camera.width() + x * kSamples + sx;
          const Fragment f = sample(at);
          sum = {sum.r + srgb(f.color.r) * f.alpha, sum.g + srgb(f.color.g) * f.alpha,
                 sum.b + srgb(f.color.b) * f.alpha};
          alpha += f.alpha;
        }
      }
      constexpr double kCount = kSamples * kSamples;
      line[x] = pixel({sum.r / kCount, sum.g / kCount, sum.b / kCount}, alpha / kCount);
    }
  }
  return image;
}

Rgb over(const Rgb& below, const Fragment& above) {
  return {below.r + (above.color.r - below.r) * above.alpha,
          below.g + (above.color.g - below.g) * above.alpha,
          below.b + (above.color.b - below.b) * above.alpha};
}

}  // namespace

SwitchPicture drawSwitchPicture(std::string_view glb, int width, int height) {
  auto read = ui::readGlb(glb);
  if (!read) throw std::runtime_error("the model cannot be read: " + read.error());
  ui::SceneNode container = std::move(read.value());
  ui::prunePartsOf(container);
  const ui::Fit fit = ui::fitModel(container.bounds());
  const Camera camera(fit, width, height);
  const Vec3 press = ui::stemPress(container);

  const size_t samples = static_cast<size_t>(camera.width()) * camera.height();
  std::vector<Fragment> solid(samples);
  std::vector<Fragment> clear(samples);
  std::vector<Fragment> stem(samples);
  std::vector<Fragment> pressed(samples);
  const std::vector<ui::PlacedMesh> meshes = ui::placeMeshes(container);
  const auto lit = [&](const ui::Rgba& color) {
    return [&camera, color](const Vec3& normal) {
      const double light = camera.light(normal);
      return Rgb{linear(color.r) * light, linear(color.g) * light, linear(color.b) * light};
    };
  };
  const auto grey = [&camera](const Vec3& normal) {
    const double light = camera.light(normal);
    return Rgb{light, light, light};
  };
  // The stem's greys are the light alone: its colour is multiplied in by the view.
  for (const ui::PlacedMesh& placed : meshes) {
    if (placed.moves) {
      draw(camera, placed.mesh, {}, stem, nullptr, 1, grey);
      draw(camera, placed.mesh, press, pressed, nullptr, 1, grey);
    } else if (placed.mesh.color.a >= 1) {
      draw(camera, placed.mesh, {}, solid, nullptr, 1, lit(placed.mesh.color));
    }
  }
  // See-through parts after the solid ones, as the view blends them: the nearest over what is behind.
  for (const ui::PlacedMesh& placed : meshes)
    if (!placed.moves && placed.mesh.color.a < 1)
      draw(camera, placed.mesh, {}, clear, &solid, placed.mesh.color.a, lit(placed.mesh.color));

  SwitchPicture picture;
  picture.back = resolve(camera, [&](size_t at) {
    if (solid[at].nearness > 0) return Fragment{0, over(solid[at].color, clear[at]), 1};
    return clear[at];
  });
  picture.stem = resolve(camera, [&](size_t at) { return stem[at]; });
  picture.front = resolve(camera, [&](size_t at) {
    // What lies in front of the stem wherever the stem is, at rest or at the bottom of a press.
    const double behind = stem[at].nearness > 0 ? stem[at].nearness : pressed[at].nearness;
    if (behind == 0) return Fragment{};
    if (solid[at].nearness > behind) return Fragment{0, over(solid[at].color, clear[at]), 1};
    if (clear[at].nearness > behind) return clear[at];
    return Fragment{};
  });

  // A press seen on the picture: the stem's middle at rest and pressed.
  ui::Bounds bounds;
  for (const ui::PlacedMesh& placed : meshes)
    if (placed.moves)
      for (size_t v = 0; v < placed.mesh.vertexCount(); ++v)
        bounds.add(Vec3{placed.mesh.vertices[v * 6], placed.mesh.vertices[v * 6 + 1],
                        placed.mesh.vertices[v * 6 + 2]});
  const Vec3 middle = (bounds.min + bounds.max) * 0.5;
  const Projected rest = camera.project(middle, {});
  const Projected down = camera.project(middle + press, {});
  picture.press = QPointF((down.x - rest.x) / kSamples, (down.y - rest.y) / kSamples);
  return picture;
}

}  // namespace plinkhaven::modelgen
