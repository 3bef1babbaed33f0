// The central state on fakes (AppStateRig) as a test fixture: a settings folder per test.
#pragma once

#include "AppStateRig.hpp"
#include "TestApplication.hpp"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace plinkhaven {

/// The Command flag of the default on/off shortcut (Super on Linux).
inline constexpr uint64_t kCommand = bits(ModifierFlag::Command);

class AppStateHarness : public ::testing::Test, public AppStateRig {
 protected:
  void SetUp() override {
    ensureApplication();
    folder = std::filesystem::temp_directory_path() /
             ("plinkhaven-appstate-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }

  void TearDown() override {
    state.reset();
    std::filesystem::remove_all(folder);
  }
};

}  // namespace plinkhaven
