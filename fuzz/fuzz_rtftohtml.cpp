// Converts arbitrary bytes to HTML, and runs the HTML compression passes over the input.
#include "convert/htmlcompress.h"
#include "convert/xsartf.h"
#include "convert/xtohtml.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] { return true; }();
    (void)quiet;
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    XToHtml converter;
    converter.ConvertRTF(text);
    const QString html = converter.HTML();
    if (converter.HTML() != html)
        __builtin_trap();
    HtmlCompress::DecompressHtml(HtmlCompress::CompressHtml(text));
    return 0;
}
