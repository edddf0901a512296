#pragma once

/// The single-byte Windows code pages that RTF text may be written in. Each table gives the
/// Unicode value of the bytes 0x80..0xFF; bytes below 0x80 are ASCII in all of them. Bytes a
/// code page leaves undefined decode to the C1 control of the same value.
namespace CodePages {

/// The table of code page `codePage` (874, 1250..1258), or nullptr when it is not one of them.
const char16_t *highTable(int codePage);

/// The code page of an RTF font character set (\fcharset), or 0 when the character set names
/// none of ours (ANSI default, symbol, OEM and the double-byte sets).
int forCharset(int charset);

} // namespace CodePages
