// Cuts arbitrary bytes in both modes. Bytes are taken as Latin-1 so that every input is a
// text; a listener that refuses some tokens exercises the failure path as well.
#include "convert/xsartf.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

class Listener : public XSARTFListener
{
public:
    bool OnNextToken(QStringView token, int kind) override
    {
        if (kind < XSARTF::GroupOpen || kind > XSARTF::PlainText)
            __builtin_trap();
        m_seen += token.size();
        return !token.startsWith(u"\\zzfail");
    }
    bool OnNextSection(QStringView section) override
    {
        if (!section.endsWith(u'}'))
            __builtin_trap();
        m_seen += section.size();
        return true;
    }

private:
    qsizetype m_seen = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] { return true; }();
    (void)quiet;
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const bool section : {false, true}) {
        Listener listener;
        XSARTF tokenizer(&listener);
        tokenizer.setSection(section);
        tokenizer.OpenRTF(text);
        tokenizer.Start();
    }
    return 0;
}
