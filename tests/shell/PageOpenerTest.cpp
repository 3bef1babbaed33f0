// A page we ship opens in the desktop's application for it, else in our own window.
#include "ShellHarness.hpp"
#include "shell/PageOpener.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plinkhaven {
namespace {

const QUrl kHelpPage = QUrl::fromLocalFile(QString::fromStdString(testPath(PLINKHAVEN_HELP_PAGE)));

TEST(PageOpener, TheDesktopFirstOurWindowWhereItHasNothing) {
  const struct {
    const char* name;
    bool handler;
    bool desktopOpens;
    std::vector<std::string> calls;
  } cases[] = {
      {"an application for the type", true, true, {"desktop"}},
      {"no application: the desktop's opener is not trusted", false, true, {"own"}},
      {"an application the opener fails to start", true, false, {"desktop", "own"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> calls;
    QStringList asked;
    const PageOpener opener({.hasHandler =
                                 [&](const QStringList& types) {
                                   asked = types;
                                   return c.handler;
                                 },
                             .openInDesktop =
                                 [&](const QUrl& page) {
                                   EXPECT_EQ(page, kHelpPage);
                                   calls.emplace_back("desktop");
                                   return c.desktopOpens;
                                 },
                             .showOwn =
                                 [&](const QUrl& page) {
                                   EXPECT_EQ(page, kHelpPage);
                                   calls.emplace_back("own");
                                 }});
    EXPECT_TRUE(opener.open(kHelpPage)) << c.name;
    EXPECT_EQ(calls, c.calls) << c.name;
    ASSERT_FALSE(asked.isEmpty()) << c.name;
    EXPECT_EQ(asked.front(), QStringLiteral("text/html")) << c.name;
    EXPECT_TRUE(asked.contains(QStringLiteral("text/plain"))) << "the broader types too: " << c.name;
  }
}

class PageWindowTest : public ShellHarness {};

TEST_F(PageWindowTest, OurWindowShowsThePageAndCopiesItsPath) {
  store(AppSettings{.onboardingComplete = true});
  launch();
  delegate->showPage(kHelpPage);
  QQuickView* window = delegate->pageWindow();
  ASSERT_TRUE(shown(window));
  EXPECT_EQ(window->title(), QStringLiteral("Keyboard access for Plinkhaven"));
  auto* text = window->rootObject()->findChild<QQuickItem*>(QStringLiteral("page.text"));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->property("text").toString().contains(QStringLiteral("70-plinkhaven-input.rules")));
  auto* path = window->rootObject()->findChild<QQuickItem*>(QStringLiteral("page.path"));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->property("text").toString(), kHelpPage.toLocalFile());

  QGuiApplication::clipboard()->clear();
  auto* copy = window->rootObject()->findChild<QQuickItem*>(QStringLiteral("page.copyPath"));
  ASSERT_NE(copy, nullptr);
  QMetaObject::invokeMethod(copy, "clicked");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), kHelpPage.toLocalFile());

  // Asked again, the one window comes back.
  window->close();
  delegate->showPage(kHelpPage);
  EXPECT_EQ(delegate->pageWindow(), window);
  EXPECT_TRUE(shown(window));
}

}  // namespace
}  // namespace plinkhaven
