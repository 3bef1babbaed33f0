// Checked readers and writers between nlohmann::json values and our records. nlohmann's own typed
// access converts loosely (2.5 becomes 2, 70000 wraps, true becomes 1), so every typed read of a
// stored value goes through these functions. Pure; any thread.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "settings/Uuid.hpp"

namespace plinkhaven {

/// A stored value that does not fit the record; `path` is a JSON pointer such as "/favorites/2/id".
struct DecodeError : std::exception {
  enum class Kind { keyNotFound, valueNotFound, typeMismatch, dataCorrupted };
  DecodeError(Kind kind, std::string path);
  Kind kind;
  std::string path;
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

/// A record that has no JSON form: a real that is not finite.
struct EncodeError : std::exception {
  explicit EncodeError(std::string path);
  std::string path;
  /// Names the key, e.g. `The value of "volume" is not a finite number.`
  std::string description() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  std::string description_;
};

namespace StrictJson {

using nlohmann::json;

/// `parent` + "/" + the key, escaped as a JSON pointer token.
std::string childPath(std::string_view parent, std::string_view key);

/// The whole value of a number as int64 when it has one: a signed integer, an unsigned one up to
/// INT64_MAX, or a finite whole float in [-2^63, 2^63). Never throws.
std::optional<int64_t> wholeInt64(const json& value);

bool readFlag(const json& value, std::string_view path);
double readReal(const json& value, std::string_view path);
int64_t readInt64(const json& value, std::string_view path);
uint16_t readUInt16(const json& value, std::string_view path);
uint64_t readUInt64(const json& value, std::string_view path);
std::string readText(const json& value, std::string_view path);
Uuid readUuid(const json& value, std::string_view path);

/// A JSON object and its pointer, read member by member.
class ObjectReader {
 public:
  /// Throws typeMismatch when `value` is not an object.
  ObjectReader(const json& value, std::string path);

  /// A required member: keyNotFound when missing, valueNotFound when null.
  const json& required(std::string_view key) const;
  /// An optional member: missing or null gives nullptr.
  const json* optional(std::string_view key) const;
  std::string pathOf(std::string_view key) const { return childPath(path_, key); }
  const json& object() const { return object_; }
  const std::string& path() const { return path_; }

  bool flag(std::string_view key) const { return readFlag(required(key), pathOf(key)); }
  double real(std::string_view key) const { return readReal(required(key), pathOf(key)); }
  int64_t int64(std::string_view key) const { return readInt64(required(key), pathOf(key)); }
  uint16_t uint16(std::string_view key) const { return readUInt16(required(key), pathOf(key)); }
  uint64_t uint64(std::string_view key) const { return readUInt64(required(key), pathOf(key)); }
  std::string text(std::string_view key) const { return readText(required(key), pathOf(key)); }
  Uuid uuid(std::string_view key) const { return readUuid(required(key), pathOf(key)); }
  std::optional<std::string> optionalText(std::string_view key) const;

 private:
  const json& object_;
  std::string path_;
};

/// A real as a JSON number; throws EncodeError naming `path` when it is not finite.
json finiteReal(double value, std::string_view path);

}  // namespace StrictJson

}  // namespace plinkhaven
