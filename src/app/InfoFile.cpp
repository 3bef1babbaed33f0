#include "app/InfoFile.hpp"

#include <QFile>

namespace plinkhaven {

const nlohmann::json& InfoFile::get() {
  static const nlohmann::json info = [] {
    QFile file(QStringLiteral(":/info.json"));
    if (!file.open(QIODevice::ReadOnly)) return nlohmann::json::object();
    const QByteArray bytes = file.readAll();
    nlohmann::json read = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    return read.is_object() ? read : nlohmann::json::object();
  }();
  return info;
}

std::string InfoFile::text(const nlohmann::json& info, std::string_view key) {
  const auto found = info.find(key);
  return found != info.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace plinkhaven
