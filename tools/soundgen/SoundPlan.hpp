// The list of every file of the "Original" sound library: its path, format and what it holds.
// The generator writes exactly these files and the library check expects exactly these.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

enum class FileFormat {
  Wav48kMono16,    ///< key and mouse presets
  Wav44kStereo16,  ///< the snappy set: exercises downmixing and resampling
  Wav48kMono24,    ///< the tick set
  Mp344kMono,      ///< Return effects and feedback sounds, constant bit rate
  Text,            ///< the attribution note
};

enum class SoundKind { Key, Mouse, Snappy, Tick, Effect, Attribution };

struct PlannedFile {
  std::string path;  ///< relative to the library root, '/' separated
  SoundKind kind = SoundKind::Key;
  FileFormat format = FileFormat::Wav48kMono16;
  std::string profile;   ///< Key: the profile id
  std::string category;  ///< Key: the sound category
  bool down = true;      ///< press or release
  int number = 0;        ///< Key: variant; Mouse: preset number; Snappy, Tick: set index
  std::string name;      ///< Effect: effect or feedback name

  /// The name the file's noise is seeded from; it depends on nothing but the file.
  std::string seedName() const;
  /// The name shared by a press and its release (same key instance).
  std::string instanceName() const;
};

class SoundPlan {
 public:
  /// The 22 switch profile ids, in table order.
  static const std::vector<std::string>& profileIds();
  /// The sound categories a profile carries.
  static std::vector<std::string_view> categoriesOf(std::string_view profile);
  /// Recorded variants per direction of a category.
  static int variantCount(std::string_view category);
  /// Every file of the library, in a fixed order.
  static std::vector<PlannedFile> files();
};

}  // namespace soundgen
