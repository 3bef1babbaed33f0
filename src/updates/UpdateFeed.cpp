#include "updates/UpdateFeed.hpp"

#include "updates/Base64.hpp"

#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <map>

namespace plinkhaven {

namespace {

/// Digits only (no sign, no space), fitting in 64 bits.
std::optional<uint64_t> parseDigits(const QString& text) {
  const std::string digits = text.toStdString();
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

bool isVersionText(const QString& text) {
  if (text.isEmpty() || text.size() > 64) return false;
  return std::all_of(text.begin(), text.end(), [](QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.' ||
           c == u'-' || c == u'+' || c == u'~';
  });
}

/// The raw values of one item; a name seen twice makes the item unusable.
struct RawItem {
  std::map<QString, QString> fields;  ///< our namespace's elements, and "enclosure:<attribute>"
  bool duplicate = false;
  bool enclosureSeen = false;

  void set(const QString& name, const QString& value) {
    if (!fields.emplace(name, value).second) duplicate = true;
  }
  std::optional<QString> get(const char* name) const {
    const auto it = fields.find(QString::fromLatin1(name));
    return it == fields.end() ? std::nullopt : std::optional(it->second);
  }
};

std::optional<UpdateItem> qualify(const RawItem& raw, const FeedFilter& filter) {
  if (raw.duplicate || raw.get("channel")) return std::nullopt;
  const auto version = raw.get("version");
  const auto build = raw.get("build");
  const auto os = raw.get("os");
  const auto arch = raw.get("arch");
  const auto url = raw.get("enclosure:url");
  const auto length = raw.get("enclosure:length");
  const auto type = raw.get("enclosure:type");
  const auto signature = raw.get("enclosure:ed25519");
  if (!version || !build || !os || !arch || !url || !length || !type || !signature) return std::nullopt;

  UpdateItem item;
  if (!isVersionText(*version)) return std::nullopt;
  item.version = version->toStdString();
  const auto buildNumber = parseDigits(*build);
  if (!buildNumber || *buildNumber <= filter.build) return std::nullopt;
  item.build = *buildNumber;
  if (*os != u"linux" || arch->toStdString() != filter.arch || *type != QLatin1String(kDebianPackageType))
    return std::nullopt;
  item.url = url->toStdString();
  const auto location = parseHttpsUrl(item.url);
  if (!location || !location->sameOrigin(filter.feed)) return std::nullopt;
  const auto bytes = parseDigits(*length);
  if (!bytes || *bytes < 1 || *bytes > kMaxPackageBytes) return std::nullopt;
  item.length = *bytes;
  const auto signatureBytes = decodeStrictBase64(signature->toStdString());
  if (!signatureBytes || signatureBytes->size() != item.signature.size()) return std::nullopt;
  std::copy(signatureBytes->begin(), signatureBytes->end(), item.signature.begin());
  return item;
}

}  // namespace

Result<std::optional<UpdateItem>, FeedRejected> readUpdateFeed(std::span<const char> bytes,
                                                               const FeedFilter& filter) {
  QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
  const QString ours = QString::fromLatin1(kUpdateFeedNamespace);
  std::optional<UpdateItem> best;
  std::optional<RawItem> item;
  int depth = 0;
  int itemDepth = -1;
  bool rootSeen = false;

  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::DTD:
        return FeedRejected{"document type declaration"};
      case QXmlStreamReader::EntityReference:
        return FeedRejected{"unresolved entity"};
      case QXmlStreamReader::StartElement: {
        ++depth;
        const bool plain = xml.namespaceUri().isEmpty();
        if (depth == 1) {
          if (!plain || xml.name() != u"rss") return FeedRejected{"not an RSS document"};
          rootSeen = true;
        } else if (plain && xml.name() == u"item" && !item) {
          item.emplace();
          itemDepth = depth;
        } else if (item && depth == itemDepth + 1) {
          if (plain && xml.name() == u"enclosure") {
            if (std::exchange(item->enclosureSeen, true)) item->duplicate = true;
            for (const auto& attribute : xml.attributes()) {
              if (attribute.namespaceUri().isEmpty())
                item->set(QStringLiteral("enclosure:") + attribute.name().toString(),
                          attribute.value().toString());
              else if (attribute.namespaceUri() == ours && attribute.name() == u"ed25519")
                item->set(QStringLiteral("enclosure:ed25519"), attribute.value().toString());
            }
          } else if (xml.namespaceUri() == ours) {
            const QString name = xml.name().toString();
            item->set(name, xml.readElementText(QXmlStreamReader::SkipChildElements));
            --depth;  // readElementText consumed the end element
          }
        }
        break;
      }
      case QXmlStreamReader::EndElement:
        if (item && depth == itemDepth) {
          if (auto offered = qualify(*item, filter); offered && (!best || offered->build > best->build))
            best = std::move(offered);
          item.reset();
        }
        --depth;
        break;
      default:
        break;
    }
  }
  if (xml.hasError()) return FeedRejected{xml.errorString().toStdString()};
  if (!rootSeen) return FeedRejected{"not an RSS document"};
  return best;
}

}  // namespace plinkhaven
