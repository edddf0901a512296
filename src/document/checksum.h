#pragma once

#include <QByteArrayView>

/// The CRC-32 of zip and PNG (polynomial 0xEDB88320), which the recovery journal uses to tell a
/// complete journal from a damaged one.
namespace Checksum {

/// The checksum of `bytes` continued from `crc`, the checksum of everything before them
/// (0 for none): crc32(b, crc32(a)) == crc32(a + b).
quint32 crc32(QByteArrayView bytes, quint32 crc = 0);

} // namespace Checksum
