#include "audio/AudioDevices.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AudioDevices::kHeadphonesDataSource;

TEST(AudioDevices, HeadphoneVerdictByNameOrDataSource) {
  const struct {
    const char* name;
    uint32_t source;
    bool headphones;
  } cases[] = {
      {"Studio Display Speakers", 0, false}, {"My AirPods Pro", 0, true},   {"Beats Studio Buds", 0, true},
      {"Beats Pill", 0, false},              {"USB Headset", 0, true},      {"Built-in Output", kHeadphonesDataSource, true},
      {"Built-in Output", 0, false},         {"Sony HEADPHONES", 0, true},  {"", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AudioDevices::isHeadphone(c.name, c.source), c.headphones) << c.name;
  }
}

TEST(AudioDevices, SinksAreHeadphonesByPortFormFactorOrBluetoothBus) {
  const struct {
    const char* what;
    SinkInfo sink;
    bool headphones;
  } cases[] = {
      {"headphones port type", {1, "a", "Analog", "analog-output", 3, "", ""}, true},
      {"headset port type", {1, "a", "Analog", "analog-output", 6, "", ""}, true},
      {"speaker port", {1, "a", "Analog", "analog-output-speaker", 2, "internal", "pci"}, false},
      {"port named headphones", {1, "a", "Analog", "analog-output-headphones", 0, "", ""}, true},
      {"headset form factor", {1, "a", "Gaming set", "", 0, "headset", "usb"}, true},
      {"bluetooth hands-free", {1, "a", "Car kit", "", 0, "hands-free", "bluetooth"}, true},
      {"hands-free off bluetooth", {1, "a", "Car kit", "", 0, "hands-free", "usb"}, false},
      {"bluetooth speaker", {1, "a", "Party box", "", 0, "speaker", "bluetooth"}, false},
  };
  for (const auto& c : cases) {
    const auto devices = AudioDevices::toOutputDevices({c.sink}, AudioDevices::defaultCollate());
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].headphones, c.headphones) << c.what;
  }
}

TEST(AudioDevices, DevicesCarryTheSinkIdentityAndSortStablyByName) {
  const std::vector<SinkInfo> sinks{
      {7, "alsa_output.usb-2", "usb audio", "", 0, "", ""},
      {3, "alsa_output.pci", "Speakers", "", 0, "", ""},
      {9, "unnamed", "", "", 0, "", ""},
      {8, "alsa_output.usb-1", "USB Audio", "", 0, "", ""},
      {2, "bluez_sink.x", "Ännes Headphones", "", 0, "", ""},
  };
  // An injected case-insensitive collation: ties keep the server's order.
  const AudioDevices::Collate byFoldedName = [](const std::string& a, const std::string& b) {
    auto fold = [](std::string s) {
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s;
    };
    return fold(a) < fold(b);
  };
  const auto devices = AudioDevices::toOutputDevices(sinks, byFoldedName);
  std::vector<std::string> uids;
  for (const auto& d : devices) uids.push_back(d.uid);
  EXPECT_EQ(uids, (std::vector<std::string>{"unnamed", "alsa_output.pci", "alsa_output.usb-2", "alsa_output.usb-1",
                                            "bluez_sink.x"}));
  EXPECT_EQ(devices[1], (OutputDevice{3, "alsa_output.pci", "Speakers", false}));
  EXPECT_TRUE(devices[4].headphones);
}

TEST(AudioDevices, DefaultCollationIgnoresCaseAndKeepsNonAsciiNamesApart) {
  const auto collate = AudioDevices::defaultCollate();
  EXPECT_FALSE(collate("usb audio", "USB Audio"));
  EXPECT_FALSE(collate("USB Audio", "usb audio"));
  EXPECT_TRUE(collate("", "a"));
  EXPECT_TRUE(collate("alpha", "Beta"));
  EXPECT_NE(collate("Ä", "B"), collate("B", "Ä"));
}

TEST(AudioDevices, TheChosenOutputIsKeptWhileAbsentAndRoutedBackWhenItReturns) {
  using AudioDevices::ChosenOutput;
  const std::vector<OutputDevice> speakers{{1, "speakers", "Speakers", false}};
  const std::vector<OutputDevice> both{{1, "speakers", "Speakers", false},
                                       {7, "bt.headset", "Headset", true}};
  const struct {
    std::string uid;
    std::vector<OutputDevice> devices;
    ChosenOutput expected;
  } standing[] = {
      {"", {}, ChosenOutput::SystemDefault},       {"", speakers, ChosenOutput::SystemDefault},
      {"bt.headset", both, ChosenOutput::Present}, {"bt.headset", speakers, ChosenOutput::Absent},
      {"bt.headset", {}, ChosenOutput::Unknown},   {"BT.HEADSET", both, ChosenOutput::Absent},
  };
  for (const auto& row : standing) {
    EXPECT_EQ(AudioDevices::chosenOutput(row.uid, row.devices), row.expected)
        << row.uid << " of " << row.devices.size();
  }

  // Standings as a late Bluetooth headset gives them: without it, with it, while it reconnects,
  // and with it again. A changed choice is routed by the engine itself.
  const struct {
    ChosenOutput before;
    ChosenOutput after;
    bool reroute;
  } moves[] = {
      {ChosenOutput::Absent, ChosenOutput::Absent, false},
      {ChosenOutput::Absent, ChosenOutput::Present, true},
      {ChosenOutput::Present, ChosenOutput::Present, false},
      {ChosenOutput::Present, ChosenOutput::Absent, true},
      {ChosenOutput::Unknown, ChosenOutput::Present, false},
      {ChosenOutput::SystemDefault, ChosenOutput::Present, false},
      {ChosenOutput::Present, ChosenOutput::SystemDefault, false},
  };
  for (const auto& move : moves) {
    EXPECT_EQ(AudioDevices::needsReroute(move.before, move.after), move.reroute)
        << static_cast<int>(move.before) << " -> " << static_cast<int>(move.after);
  }
}

}  // namespace
