// A tiny valid sound file for tests that import or decode one. Header-only; any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace plinkhaven {

/// A short mono 48 kHz 16-bit WAV file.
inline void writeWav(const std::filesystem::path& path) {
  constexpr uint32_t kFrames = 480;
  constexpr uint32_t kDataBytes = kFrames * 2;
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + kDataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(48000);
  u32(96000);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(kDataBytes);
  for (uint32_t i = 0; i < kFrames; ++i) u16(static_cast<uint16_t>((i % 48) * 600));
}

}  // namespace plinkhaven
