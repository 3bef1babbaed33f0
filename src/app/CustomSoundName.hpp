// How long a custom sound's name may be: counted in characters (code points, whatever their UTF-16
// length), and cut only where a character sequence ends, so that an emoji, a flag or a letter with
// its accents is kept whole or left out whole. Pure; any thread.
#pragma once

#include <QString>

namespace plinkhaven::CustomSoundName {

inline constexpr qsizetype kMaxCharacters = 256;

/// The code points in `name`.
qsizetype characters(const QString& name);

/// `name` itself when it has at most kMaxCharacters code points, else its longest start of whole
/// grapheme clusters within that count.
QString limited(const QString& name);

}  // namespace plinkhaven::CustomSoundName
