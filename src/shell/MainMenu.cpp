#include "shell/MainMenu.hpp"

namespace plinkhaven {

std::vector<MenuEntry> mainMenuEntries(bool fixture) {
  std::vector<MenuEntry> entries{
      {"About Plinkhaven", MenuCommand::About, 0},
      {"Check for Updates…", MenuCommand::CheckForUpdates, 0},
      {},
      {"Quick Controls…", MenuCommand::ToggleStatusPopover, '1'},
      {"Settings…", MenuCommand::ShowSettings, ','},
      {"Sound Playground…", MenuCommand::ShowGallery, '2'},
      {"Shape Your Sound…", MenuCommand::ShowTonePad, '3'},
  };
  if (fixture) {
    entries.push_back({});
    entries.push_back({"QA: Replay visualizer fixture", MenuCommand::ReplayFixture, '4'});
    entries.push_back({"QA: Open status menu", MenuCommand::OpenStatusFixture, '5'});
  }
  entries.push_back({});
  entries.push_back({"Quit Plinkhaven", MenuCommand::Quit, 'q'});
  return entries;
}

}  // namespace plinkhaven
