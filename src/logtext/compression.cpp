#include "logtext/compression.h"

#include "logtext/unpackers.h"

namespace nodara {

std::string_view magicBytes(Compression format) {
  using namespace std::string_view_literals;
  switch (format) {
    case Compression::None:
      break;
    case Compression::Gzip:
      return "\x1f\x8b"sv;
    case Compression::Bzip2:
      return "BZh"sv;
    case Compression::Xz:
      return "\xfd\x37\x7a\x58\x5a\x00"sv;
    case Compression::Zstd:
      return "\x28\xb5\x2f\xfd"sv;
  }
  return {};
}

Compression compressionOf(std::string_view bytes) {
  for (const Compression format : {Compression::Gzip, Compression::Bzip2,
                                   Compression::Xz, Compression::Zstd}) {
    const std::string_view magic = magicBytes(format);
    if (bytes.substr(0, magic.size()) == magic) return format;
  }
  return Compression::None;
}

bool canUnpack(Compression format) {
  switch (format) {
    case Compression::None:
      return true;
    case Compression::Gzip:
#ifdef NODARA_UNPACKS_GZIP
      return true;
#else
      return false;
#endif
    case Compression::Bzip2:
#ifdef NODARA_UNPACKS_BZIP2
      return true;
#else
      return false;
#endif
    case Compression::Xz:
#ifdef NODARA_UNPACKS_XZ
      return true;
#else
      return false;
#endif
    case Compression::Zstd:
#ifdef NODARA_UNPACKS_ZSTD
      return true;
#else
      return false;
#endif
  }
  return false;
}

bool unpack(Compression format, PackedInput& in, TextSink& out) {
  switch (format) {
#ifdef NODARA_UNPACKS_GZIP
    case Compression::Gzip:
      return unpackGzip(in, out);
#endif
#ifdef NODARA_UNPACKS_BZIP2
    case Compression::Bzip2:
      return unpackBzip2(in, out);
#endif
#ifdef NODARA_UNPACKS_XZ
    case Compression::Xz:
      return unpackXz(in, out);
#endif
#ifdef NODARA_UNPACKS_ZSTD
    case Compression::Zstd:
      return unpackZstd(in, out);
#endif
    default:
      // Not built in: reported as an archive that cannot be unpacked.
      static_cast<void>(in);
      static_cast<void>(out);
      return false;
  }
}

}  // namespace nodara
