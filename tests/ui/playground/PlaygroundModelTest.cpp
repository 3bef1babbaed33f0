// The playground's model on a central state of fakes, read through the rig's ordered log; what its
// cards notify; and what the tone pad and the keycaps paint.
#include "AppStateHarness.hpp"
#include "TestApplication.hpp"
#include "ui/common/AppStateSeams.hpp"
#include "ui/playground/KeycapPainter.hpp"
#include "ui/playground/PlaygroundModel.hpp"
#include "ui/playground/PlaygroundRules.hpp"
#include "ui/playground/TonePadItem.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace plinkhaven::ui {
namespace {

class PlaygroundModelTest : public AppStateHarness {
 protected:
  static void SetUpTestSuite() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ensureApplication<QApplication>();
  }

  /// A model on a started state whose engine has decoded `decoded` samples.
  void begin(int64_t decoded = 100) {
    start(false);
    if (decoded > 0) callbacks.onReady(decoded);
    seams.setState(state.get());
    model.setSeams(&seams);
    log.clear();
  }

  /// The log since the last call, without key releases.
  std::vector<std::string> drain() {
    std::vector<std::string> lines;
    for (const std::string& line : log) {
      if (line.find(" up preview") == std::string::npos) lines.push_back(line);
    }
    log.clear();
    return lines;
  }

  AppStateSeams seams;
  PlaygroundModel model;
};

using Lines = std::vector<std::string>;

TEST_F(PlaygroundModelTest, ToneCommitsThenAuditionsOrStops) {
  begin();
  model.setTone(0.2, 0.8, false);
  EXPECT_EQ(drain(), (Lines{"update", "cancelEffectPreview"}));
  model.setTone(std::nan(""), 2.0, true);
  EXPECT_EQ(state->settings().keyboardTone, (Tone{0.5, 1.0}));
  EXPECT_EQ(drain(), (Lines{"update", "key 0 down preview 1 global"}));
}

TEST_F(PlaygroundModelTest, NothingSoundsBeforeTheSamplesAreDecoded) {
  begin(0);
  model.setTone(0.3, 0.3, true);
  model.requestPreview();
  model.clickKey(12);
  model.togglePattern();
  main.advance(1);
  for (const std::string& line : drain())
    EXPECT_TRUE(line == "update" || line == "cancelEffectPreview") << line;
  EXPECT_FALSE(model.patternPlaying());
}

// A late run plays the Return effect chosen by then, not the one chosen at the request.
TEST_F(PlaygroundModelTest, ALateRunReadsTheEffectWhenItRuns) {
  begin();
  state->updateSettings([](AppSettings& s) { s.enterEffect = "typewriter-enter"; });
  model.setChannel("Return");
  log.clear();
  model.requestPreview();
  main.advance(0.05);
  model.requestPreview();
  state->updateSettings([](AppSettings& s) { s.enterEffect = "toaster-ding"; });
  main.advance(0.2);
  EXPECT_EQ(drain(), (Lines{"preview typewriter-enter enter", "update", "preview toaster-ding enter"}));
}

TEST_F(PlaygroundModelTest, AChannelChangeStopsEverythingAndEndsTheDrag) {
  begin();
  ASSERT_TRUE(model.padDrag(10, 10, 300, 178));
  main.advance(0.05);
  ASSERT_TRUE(model.padDrag(100, 50, 300, 178));
  ASSERT_TRUE(model.dragging());
  drain();
  model.setChannel("Mouse");
  EXPECT_FALSE(model.dragging());
  main.advance(1);
  // The trailing audition of the drag never runs.
  EXPECT_EQ(drain(), (Lines{"cancelEffectPreview"}));
  model.setChannel("Mouse");
  model.setChannel("mouse");
  EXPECT_EQ(drain(), Lines{});
  EXPECT_EQ(model.channel(), "Mouse");
}

TEST_F(PlaygroundModelTest, WithoutASoundThePadTakesNothing) {
  begin();
  state->updateSettings([](AppSettings& s) { s.mouseEffect = "none"; });
  model.setChannel("Mouse");
  drain();
  EXPECT_FALSE(model.padDrag(10, 10, 300, 178));
  EXPECT_TRUE(model.padKey(Qt::Key_Left));
  EXPECT_FALSE(model.padKey(Qt::Key_A));
  EXPECT_EQ(drain(), Lines{});
  EXPECT_FALSE(model.toneCard()->canReset());
  model.setTone(0.1, 0.1, true);
  EXPECT_EQ(drain(), Lines{"update"});
}

TEST_F(PlaygroundModelTest, HearWhileDraggingStopsOnlyWhenSwitchedOff) {
  begin();
  model.setHearWhileDragging(true);
  model.setHearWhileDragging(false);
  EXPECT_EQ(drain(), Lines{"cancelEffectPreview"});
  model.setHearWhileDragging(true);
  EXPECT_EQ(drain(), Lines{});
  model.setHearWhileDragging(false);
  model.padKey(Qt::Key_Right);
  EXPECT_EQ(drain(), (Lines{"cancelEffectPreview", "update", "cancelEffectPreview"}));
  EXPECT_DOUBLE_EQ(state->settings().keyboardTone.x, 0.55);
}

// The page goes away: its pending audition never runs and a sounding effect preview stops.
TEST_F(PlaygroundModelTest, LeavingThePageStopsEverything) {
  begin();
  auto page = std::make_unique<PlaygroundModel>();
  page->setSeams(&seams);
  page->requestPreview();
  main.advance(0.05);
  page->requestPreview();
  drain();
  page.reset();
  main.advance(1);
  EXPECT_EQ(drain(), Lines{"cancelEffectPreview"});
}

TEST_F(PlaygroundModelTest, OnlyTheSettingsWindowsCloseStops) {
  begin();
  const auto closeLogs = [this](QObject* target) {
    QCloseEvent close;
    QCoreApplication::sendEvent(target, &close);
    return drain() == Lines{"cancelEffectPreview"};
  };
  QWindow other;
  EXPECT_FALSE(closeLogs(&other));
  other.setObjectName("plinkhaven.settings2");
  EXPECT_FALSE(closeLogs(&other));
  QWidget widget;
  widget.setObjectName("plinkhaven.settings");
  EXPECT_FALSE(closeLogs(&widget));
  QWindow settings;
  settings.setObjectName("plinkhaven.settings");
  EXPECT_TRUE(closeLogs(&settings));
}

TEST_F(PlaygroundModelTest, PicksStopCommitThenAudition) {
  begin();
  const std::string current = state->settings().profileID;
  model.togglePattern();
  ASSERT_TRUE(model.patternPlaying());
  drain();
  model.chooseProfile(QString::fromStdString(current));
  EXPECT_FALSE(model.patternPlaying());
  EXPECT_EQ(drain(), (Lines{"cancelEffectPreview", "update", "key 0 down preview 2 global"}));

  state->updateSettings([](AppSettings& s) { s.enterEffect = "typewriter-ding"; });
  model.setChannel("Return");
  drain();
  model.chooseEffect("typewriter-ding");
  model.chooseEffect("none");
  EXPECT_EQ(state->settings().enterEffect, "none");
  EXPECT_EQ(drain(), (Lines{"cancelEffectPreview", "update", "preview typewriter-ding enter",
                            "cancelEffectPreview", "update"}));
}

TEST_F(PlaygroundModelTest, AKeyClickStopsThePatternAndSoundsAtOnce) {
  begin();
  model.togglePattern();
  main.advance(0.2);
  EXPECT_EQ(drain(),
            (Lines{"cancelEffectPreview", "key 35 down preview 1 global", "key 37 down preview 2 global"}));
  model.clickKey(12);
  EXPECT_FALSE(model.patternPlaying());
  EXPECT_EQ(drain(), (Lines{"cancelEffectPreview", "key 12 down preview 3 global"}));
  main.advance(3);
  EXPECT_EQ(drain(), Lines{});
  // "Stop" silences the rest and does not restart.
  model.togglePattern();
  model.togglePattern();
  EXPECT_FALSE(model.patternPlaying());
  main.advance(3);
  EXPECT_EQ(drain(), (Lines{"cancelEffectPreview", "key 35 down preview 4 global", "cancelEffectPreview"}));
}

TEST_F(PlaygroundModelTest, TheCardsFollowTheSettings) {
  begin();
  state->updateSettings([](AppSettings& s) {
    s.mouseEffect = "clicky";
    s.volume = 0.5;
    s.mouseVolume = 0.456;
  });
  model.setChannel("Mouse");
  const SelectionShown& selection = *model.selection();
  const EffectShown& effect = *model.effect();
  EXPECT_EQ(selection.heading(), "MOUSE SOUND");
  EXPECT_EQ(selection.effectLabel(), "Zozuruv \u00B7 Clicky");
  EXPECT_EQ(effect.volumeField(), "mouseVolume");
  EXPECT_EQ(effect.status(), "");
  EXPECT_TRUE(effect.canPreview());
  state->updateSettings([](AppSettings& s) { s.volume = 0; });
  EXPECT_EQ(effect.status(), "Turn up Volume above to hear the preview.");
  EXPECT_TRUE(effect.statusEmphasized());
  model.setChannel("Keyboard");
  EXPECT_EQ(model.keyboard()->status(), "Turn up Volume above to hear the preview.");
  // Six favourites, none of them current: the star cannot save a seventh, and says what it would do.
  state->updateSettings([](AppSettings& s) {
    for (int i = 0; i < 6; ++i) {
      s.favorites.push_back({*Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(i)),
                             std::string(SwitchProfile::kFallbackID), Tone{0.1 * i, 0.9}, 1.0});
    }
  });
  EXPECT_FALSE(selection.starEnabled());
  EXPECT_EQ(selection.starSymbol(), "star");
  EXPECT_EQ(selection.starHelp(), "Save this switch and tone as a favorite");
  // A favourite saved at another volume still counts as current.
  state->updateSettings([](AppSettings& s) { s.keyboardTone = Tone{0.2, 0.9}; });
  EXPECT_TRUE(selection.starEnabled());
  EXPECT_EQ(selection.starSymbol(), "star.fill");
  EXPECT_EQ(selection.starLabel(), "Remove favorite");
  // An unknown switch shows the fallback's model.
  state->updateSettings([](AppSettings& s) { s.profileID = "no-such-switch"; });
  EXPECT_EQ(selection.shownProfileId().toStdString(), SwitchProfile::kFallbackID);
}

// Each card notifies only when what it shows changed: a publication of anything else, or of the
// same values again, reaches no card, and the lists announce nothing. Each case follows the last.
TEST_F(PlaygroundModelTest, ACardNotifiesOnlyWhenWhatItShowsChanged) {
  enum Card { Selection, ToneCard, Effect, Keyboard };
  const struct {
    const char* what;
    std::function<void()> change;
    std::set<Card> notified;
  } cases[] = {
      {"an unshown setting", [this] { state->updateSettings([](AppSettings& s) { s.timeout = 3; }); }, {}},
      {"the same values", [this] { state->updateSettings([](AppSettings&) {}); }, {}},
      {"another channel's tone",
       [this] { state->updateSettings([](AppSettings& s) {
                  s.mouseTone = Tone{0.1, 0.2};
                }); },
       {}},
      {"the channel's tone",
       [this] { state->updateSettings([](AppSettings& s) {
                  s.keyboardTone = Tone{0.1, 0.2};
                }); },
       {ToneCard}},
      {"the switch",
       [this] { state->updateSettings([](AppSettings& s) { s.profileID = "topre-classic"; }); },
       {Selection}},
      {"the decoding", [this] { callbacks.onPreparation(true); }, {Effect}},
      {"a silent volume",
       [this] { state->updateSettings([](AppSettings& s) { s.volume = 0; }); },
       {Effect, Keyboard}},
      {"the channel", [this] { model.setChannel("Mouse"); }, {Selection, ToneCard, Effect}},
  };
  begin();
  for (const auto& c : cases) {
    QSignalSpy selection(model.selection(), &SelectionShown::changed);
    QSignalSpy tone(model.toneCard(), &ToneShown::changed);
    QSignalSpy effect(model.effect(), &EffectShown::changed);
    QSignalSpy keyboard(model.keyboard(), &KeyboardShown::changed);
    QSignalSpy presets(model.toneCard()->presets(), &QAbstractItemModel::dataChanged);
    QSignalSpy options(model.selection()->effects(), &QAbstractItemModel::rowsInserted);
    c.change();
    EXPECT_EQ(selection.count(), c.notified.contains(Selection) ? 1 : 0) << c.what;
    EXPECT_EQ(tone.count(), c.notified.contains(ToneCard) ? 1 : 0) << c.what;
    EXPECT_EQ(effect.count(), c.notified.contains(Effect) ? 1 : 0) << c.what;
    EXPECT_EQ(keyboard.count(), c.notified.contains(Keyboard) ? 1 : 0) << c.what;
    if (c.notified.empty()) {
      EXPECT_EQ(presets.count(), 0) << c.what;
      EXPECT_EQ(options.count(), 0) << c.what;
    }
  }
  // The mouse channel's options follow its custom sounds, with no change of what the row shows.
  QSignalSpy options(model.selection()->effects(), &QAbstractItemModel::rowsInserted);
  QSignalSpy selection(model.selection(), &SelectionShown::changed);
  state->updateSettings([](AppSettings& s) {
    s.customSounds.push_back(
        {*Uuid::parse("00000000-0000-4000-8000-0000000000C1"), "Click", "mouse", "c.wav", {}});
  });
  EXPECT_EQ(options.count(), 1);
  EXPECT_EQ(selection.count(), 0);
}

// Painting.

QImage painted(QSize size, const std::function<void(QPainter&)>& paint) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paint(painter);
  return image;
}

int brightness(QRgb pixel) { return qRed(pixel) + qGreen(pixel) + qBlue(pixel); }

TEST_F(PlaygroundModelTest, ThePadDrawsItsDotAtTheTonesPoint) {
  const QSizeF size(300, 178);
  const Tone tone{0.25, 0.75};
  const PointD p = TonePadGeometry::point(tone, {300, 178});
  const auto pad = [&](bool hasSound) {
    return painted(size.toSize(), [&](QPainter& painter) {
      paintTonePad(painter, {size, tone, hasSound, false});
    });
  };
  // Below the marks, inside the light body of the dot.
  const QPoint inBody(static_cast<int>(p.x), static_cast<int>(p.y + 10));
  EXPECT_GT(qRed(pad(true).pixel(inBody)), 190);
  EXPECT_LT(qRed(pad(false).pixel(inBody)), 110);
}

TEST_F(PlaygroundModelTest, TheGlowPeaksAtTheTonesFractions) {
  const QSize size(300, 178);
  const Tone tone{0.2, 0.3};
  const auto pad = [&](Tone t) {
    return painted(size, [&](QPainter& painter) { paintTonePad(painter, {QSizeF(size), t, false, false}); });
  };
  // A pad whose glow lies far away: the difference is this glow alone, bar the guides.
  const QImage near = pad(tone);
  const QImage far = pad({0.95, 0.95});
  const PointD guide = TonePadGeometry::point(tone, {300, 178});
  std::vector<std::pair<QPoint, int>> gains;
  int top = -1;
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      if (std::abs(x - guide.x) < 2 || std::abs(y - guide.y) < 2) continue;
      const int gain = brightness(near.pixel(x, y)) - brightness(far.pixel(x, y));
      gains.emplace_back(QPoint(x, y), gain);
      top = std::max(top, gain);
    }
  }
  // 8-bit steps flatten the peak: its middle is where the glow is centred.
  QPointF sum;
  int count = 0;
  for (const auto& [at, gain] : gains) {
    if (gain < top) continue;
    sum += at;
    ++count;
  }
  ASSERT_GT(count, 0);
  EXPECT_NEAR(sum.x() / count, 0.2 * 300, 2);
  EXPECT_NEAR(sum.y() / count, 0.3 * 178, 2);
}

TEST_F(PlaygroundModelTest, APressedCapSinksUnlessMotionIsReduced) {
  const auto topRow = [](bool pressed, bool reduced) {
    KeycapModel key;
    key.cap = QSizeF(30, 26);
    key.code = 0;
    key.pressed = pressed;
    key.reducedMotion = reduced;
    const QImage image = painted(QSize(30, 26 + static_cast<int>(kKeycapShadowRoom)),
                                 [&](QPainter& painter) { paintKeycap(painter, key); });
    for (int y = 0; y < image.height(); ++y) {
      if (qAlpha(image.pixel(15, y)) > 128) return y;
    }
    return -1;
  };
  EXPECT_EQ(topRow(false, false), 0);
  EXPECT_EQ(topRow(true, false), 1);
  EXPECT_EQ(topRow(true, true), 0);
}

}  // namespace
}  // namespace plinkhaven::ui
