#include "logtext/compression.h"

#include "logtext/unpackers.h"

namespace nodara {

Compression compressionOf(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (bytes.substr(0, 2) == "\x1f\x8b"sv) return Compression::Gzip;
  if (bytes.substr(0, 3) == "BZh"sv) return Compression::Bzip2;
  if (bytes.substr(0, 6) == "\xfd\x37\x7a\x58\x5a\x00"sv) {
    return Compression::Xz;
  }
  if (bytes.substr(0, 4) == "\x28\xb5\x2f\xfd"sv) return Compression::Zstd;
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
