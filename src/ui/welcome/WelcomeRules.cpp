#include "ui/welcome/WelcomeRules.hpp"

namespace plinkhaven::ui {

WelcomePage welcomePage(int page) {
  switch (page) {
    case 0:
      return WelcomePage::Intro;
    case 1:
      return WelcomePage::Permission;
    default:
      return WelcomePage::Done;
  }
}

WelcomePrimary welcomePrimary(int page, bool permission) {
  switch (welcomePage(page)) {
    case WelcomePage::Intro:
      return {"Continue", WelcomeAction::Next};
    case WelcomePage::Permission:
      if (permission) return {"Continue", WelcomeAction::Next};
      return {"Enable", WelcomeAction::OpenHelp};
    case WelcomePage::Done:
      break;
  }
  return {"Get Started", WelcomeAction::Finish};
}

}  // namespace plinkhaven::ui
