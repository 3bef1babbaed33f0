// The central state on fakes (AppStateRig) as a test fixture: a settings folder per test.
#pragma once

#include "AppStateRig.hpp"
#include "TempDir.hpp"
#include "TestApplication.hpp"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

namespace plinkhaven {

/// The Command flag of the default on/off shortcut (Super on Linux).
inline constexpr uint64_t kCommand = bits(ModifierFlag::Command);

class AppStateHarness : public ::testing::Test, public AppStateRig {
 protected:
  void SetUp() override {
    ensureApplication();
    scratch_.emplace();
    folder = scratch_->path();
  }

  void TearDown() override {
    state.reset();
    scratch_.reset();
  }

 private:
  std::optional<TempDir> scratch_;
};

}  // namespace plinkhaven
