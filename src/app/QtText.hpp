// The Qt-free layers' UTF-8 texts as Qt takes them. Pure; any thread.
#pragma once

#include <QString>

#include <string_view>

namespace plinkhaven {

/// `text`, UTF-8, as a QString.
inline QString qtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace plinkhaven
