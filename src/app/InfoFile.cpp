#include "app/InfoFile.hpp"

#include <QFile>

namespace plinkhaven {

const nlohmann::json& InfoFile::get() {
  static const nlohmann::json info = [] {
    QFile file(QStringLiteral(":/info.json"));
    if (!file.open(QIODevice::ReadOnly)) return nlohmann::json::object();
    const QByteArray bytes = file.readAll();
    return parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }();
  return info;
}

nlohmann::json InfoFile::parse(std::string_view bytes) {
  nlohmann::json info = nlohmann::json::parse(bytes, nullptr, false);
  return info.is_object() ? info : nlohmann::json::object();
}

std::string InfoFile::text(const nlohmann::json& info, std::string_view key) {
  const auto found = info.find(key);
  return found != info.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace plinkhaven
