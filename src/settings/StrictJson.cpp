#include "settings/StrictJson.hpp"

#include <cmath>
#include <limits>

namespace plinkhaven {

namespace {

const char* kindName(DecodeError::Kind kind) {
  switch (kind) {
    case DecodeError::Kind::keyNotFound:
      return "key not found";
    case DecodeError::Kind::valueNotFound:
      return "value not found";
    case DecodeError::Kind::typeMismatch:
      return "type mismatch";
    case DecodeError::Kind::dataCorrupted:
      return "data corrupted";
  }
  return "decoding failed";
}

[[noreturn]] void fail(DecodeError::Kind kind, std::string_view path) {
  throw DecodeError(kind, std::string(path));
}

bool isWholeFloatIn(double value, double lowest, double limit) {
  // Checked before any cast: converting an out-of-range double is undefined behaviour.
  return std::isfinite(value) && std::trunc(value) == value && value >= lowest && value < limit;
}

}  // namespace

DecodeError::DecodeError(Kind kind, std::string path)
    : kind(kind), path(std::move(path)), message_(std::string(kindName(kind)) + " at " + this->path) {}

EncodeError::EncodeError(std::string path)
    : path(std::move(path)),
      description_("The value of \"" + this->path.substr(this->path.empty() ? 0 : 1) +
                   "\" is not a finite number.") {}

namespace StrictJson {

std::string childPath(std::string_view parent, std::string_view key) {
  std::string path(parent);
  path.push_back('/');
  for (char c : key) {
    if (c == '~') {
      path += "~0";
    } else if (c == '/') {
      path += "~1";
    } else {
      path.push_back(c);
    }
  }
  return path;
}

std::optional<int64_t> wholeInt64(const json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_float()) {
    const auto number = value.get<double>();
    if (isWholeFloatIn(number, -0x1p63, 0x1p63)) return static_cast<int64_t>(number);
  }
  return std::nullopt;
}

bool readFlag(const json& value, std::string_view path) {
  if (!value.is_boolean()) fail(DecodeError::Kind::typeMismatch, path);
  return value.get<bool>();
}

double readReal(const json& value, std::string_view path) {
  if (!value.is_number()) fail(DecodeError::Kind::typeMismatch, path);
  return value.get<double>();
}

int64_t readInt64(const json& value, std::string_view path) {
  if (!value.is_number()) fail(DecodeError::Kind::typeMismatch, path);
  const auto whole = wholeInt64(value);
  if (!whole) fail(DecodeError::Kind::dataCorrupted, path);
  return *whole;
}

uint16_t readUInt16(const json& value, std::string_view path) {
  const int64_t whole = readInt64(value, path);
  if (whole < 0 || whole > std::numeric_limits<uint16_t>::max()) fail(DecodeError::Kind::dataCorrupted, path);
  return static_cast<uint16_t>(whole);
}

uint64_t readUInt64(const json& value, std::string_view path) {
  if (value.is_number_unsigned()) return value.get<uint64_t>();
  if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    if (number < 0) fail(DecodeError::Kind::dataCorrupted, path);
    return static_cast<uint64_t>(number);
  }
  if (value.is_number_float()) {
    const auto number = value.get<double>();
    if (!isWholeFloatIn(number, 0.0, 0x1p64)) fail(DecodeError::Kind::dataCorrupted, path);
    return static_cast<uint64_t>(number);
  }
  fail(DecodeError::Kind::typeMismatch, path);
}

std::string readText(const json& value, std::string_view path) {
  if (!value.is_string()) fail(DecodeError::Kind::typeMismatch, path);
  return value.get<std::string>();
}

Uuid readUuid(const json& value, std::string_view path) {
  const auto uuid = Uuid::parse(readText(value, path));
  if (!uuid) fail(DecodeError::Kind::dataCorrupted, path);
  return *uuid;
}

ObjectReader::ObjectReader(const json& value, std::string path) : object_(value), path_(std::move(path)) {
  if (!object_.is_object()) fail(DecodeError::Kind::typeMismatch, path_);
}

const json& ObjectReader::required(std::string_view key) const {
  const auto it = object_.find(key);
  if (it == object_.end()) fail(DecodeError::Kind::keyNotFound, pathOf(key));
  if (it->is_null()) fail(DecodeError::Kind::valueNotFound, pathOf(key));
  return *it;
}

const json* ObjectReader::optional(std::string_view key) const {
  const auto it = object_.find(key);
  if (it == object_.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<std::string> ObjectReader::optionalText(std::string_view key) const {
  const json* value = optional(key);
  if (value == nullptr) return std::nullopt;
  return readText(*value, pathOf(key));
}

json finiteReal(double value, std::string_view path) {
  if (!std::isfinite(value)) throw EncodeError(std::string(path));
  return value;
}

}  // namespace StrictJson

}  // namespace plinkhaven
