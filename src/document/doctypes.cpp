/*
 * Answers questions about a document's path or caption with plain string tests, and supplies the
 * captions of the file dialog filters. webFilterIndex returns positions within the Web filter
 * list, so the two lists must change together.
 */
#include "document/doctypes.h"

#include <QLocale>

#include <array>

namespace DocTypes {

bool isRtfPath(const QString &path)
{
    // Only the last three characters count, compared after upper-casing: "Notes.rtf" and "A.RTF"
    // both match.
    return path.right(3).toUpper() == u"RTF";
}

bool isWebPath(const QString &path)
{
    // Extensions are matched with exact case, so "index.HTML" is not a web path.
    static const std::array<const char16_t *, 20> extensions{
        u".asa",  u".asp", u".cgi", u".css", u".dhtml", u".dtd",  u".htm",
        u".html", u".js",  u".pl",  u".php", u".phtml", u".php3", u".shtml",
        u".sql",  u".vb",  u".vbs", u".wrl", u".xml",   u".xsl"};
    for (const char16_t *ext : extensions) {
        if (path.endsWith(QStringView(ext), Qt::CaseSensitive))
            return true;
    }
    return false;
}

bool isUntitledCaption(const QString &caption)
{
    // An untitled caption is recognised by its first eight characters alone, so "Dokument3" counts
    // as untitled.
    return caption.left(8) == u"Dokument";
}

QStringList filters(FilterSet set)
{
    switch (set) {
    case FilterSet::TextOpen:
        return {QStringLiteral("Rich Text Format (*.rtf)"),
                QStringLiteral("Textový Soubor (*.txt)"), QStringLiteral("Všechny soubory (*)")};
    case FilterSet::TextSave:
        return {QStringLiteral("Rich Text Formát (*.rtf)"), QStringLiteral("Text Soubor (*.txt)"),
                QStringLiteral("Všechny soubory (*)")};
    // Web leaves the switch and reaches the shared return below.
    case FilterSet::Web:
        break;
    }
    // Entry order fixes the numbers webFilterIndex returns: counting from 1, "HTML Soubor (*.htm)"
    // is 7 and "XML Soubor (*.xml)" is 20.
    return {QStringLiteral("ASA Soubor (*.asa)"),     QStringLiteral("ASP Soubor (*.asp)"),
            QStringLiteral("CGI Soubor (*.cgi)"),     QStringLiteral("CSS Soubor (*.css)"),
            QStringLiteral("DHTML Soubor (*.dhtml)"), QStringLiteral("DTD Soubor (*.dtd)"),
            QStringLiteral("HTML Soubor (*.htm)"),    QStringLiteral("HTML Soubor2 (*.html)"),
            QStringLiteral("JavaScript (*.js)"),      QStringLiteral("Perl Soubor (*.pl)"),
            QStringLiteral("PHP Soubor (*.php)"),     QStringLiteral("PHP Soubor2 (*.phtml)"),
            QStringLiteral("PHP Soubor3 (*.php3)"),   QStringLiteral("SHTML Soubor (*.shtml)"),
            QStringLiteral("SQL Databáze (*.sql)"),   QStringLiteral("VB Script (*.vb)"),
            QStringLiteral("VB Script2 (*.vbs)"),     QStringLiteral("VRML Soubor (*.wrl)"),
            QStringLiteral("XHTML Soubor (*.xhtml)"), QStringLiteral("XML Soubor (*.xml)"),
            QStringLiteral("XSL Soubor (*.xsl)"),     QStringLiteral("Všechny soubory (*)")};
}

int webFilterIndex(const QString &webStandard)
{
    struct Row
    {
        const char16_t *standard;
        int index;
    };
    static constexpr std::array<Row, 14> rows{{{u"ASP", 2},
                                               {u"CGI", 3},
                                               {u"CSS", 4},
                                               {u"DHTML", 5},
                                               {u"HTML", 7},
                                               {u"JavaScript", 9},
                                               {u"Perl", 10},
                                               {u"PHP", 11},
                                               {u"SHTML", 14},
                                               {u"SQL", 15},
                                               {u"VBScript", 16},
                                               {u"VRML", 18},
                                               {u"XHTML", 19},
                                               {u"XML", 20}}};
    for (const Row &r : rows) {
        // The standard's name must match exactly, case included; "html" or an unlisted standard
        // gives 0.
        if (webStandard == QStringView(r.standard))
            return r.index;
    }
    return 0;
}

QString fileSizeCaption(qint64 bytes)
{
    // Hundredths of a kilobyte, rounded half to even, in whole numbers so nothing drifts.
    const qint64 scaled = bytes * 100;
    qint64 hundredths = scaled / 1024;
    const qint64 rest = scaled % 1024;
    // Rounding works on the remainder. 384 bytes give 38400 / 1024 = 37 with 512 left, which is a
    // tie; 37 is odd, so the result is 0.38. 128 bytes give 12 with 512 left; 12 is even, so the
    // result stays 0.12.
    if (rest > 512 || (rest == 512 && (hundredths & 1)))
        ++hundredths;
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString number = locale.toString(double(hundredths) / 100.0, 'f', 2);
    const QString point = locale.decimalPoint();
    // Trailing zeros are removed only while a decimal point remains, so "100.00" becomes "100",
    // not "1"; 0 bytes end as "0 kB".
    while (number.endsWith(u'0') && number.contains(point))
        number.chop(1);
    if (number.endsWith(point))
        number.chop(point.size());
    return number + QStringLiteral(" kB");
}

} // namespace DocTypes
