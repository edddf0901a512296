#include "authoring/markupcheck.h"

#include "authoring/htmlscanner.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSet>

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <cstring>

namespace {

using Kind = PageCheck::Problem::Kind;

// What Tidy says, by its message key, and how the check says it. %1, %2 … are Tidy's
// arguments in its order. Keys not listed are left out, except Tidy's errors, which always
// mean a page a browser has to guess at.
struct Rule
{
    const char *key;
    Kind kind;
    const char *text;
};

constexpr Rule kRules[] = {
    {"MISSING_ENDTAG_FOR", Kind::Error, QT_TRANSLATE_NOOP("MarkupCheck", "Chybí </%1>")},
    {"MISSING_ENDTAG_BEFORE", Kind::Error, QT_TRANSLATE_NOOP("MarkupCheck", "Chybí </%1> před %2")},
    {"NON_MATCHING_ENDTAG", Kind::Error,
     QT_TRANSLATE_NOOP("MarkupCheck", "Prvky se kříží: </%2> zavírá dřív, než je zavřený prvek "
                                      "uvnitř")},
    {"UNEXPECTED_ENDTAG", Kind::Error,
     QT_TRANSLATE_NOOP("MarkupCheck", "</%1> nezavírá žádný otevřený prvek")},
    {"UNEXPECTED_ENDTAG_ERR", Kind::Error,
     QT_TRANSLATE_NOOP("MarkupCheck", "</%1> nezavírá žádný otevřený prvek")},
    {"UNEXPECTED_ENDTAG_IN", Kind::Error,
     QT_TRANSLATE_NOOP("MarkupCheck", "</%1> nepatří do <%2>")},
    {"DISCARDING_UNEXPECTED", Kind::Error,
     QT_TRANSLATE_NOOP("MarkupCheck", "%1 sem nepatří; prohlížeč ji vynechá")},
    {"MISSING_STARTTAG", Kind::Error, QT_TRANSLATE_NOOP("MarkupCheck", "Chybí <%1>")},
    {"COERCE_TO_ENDTAG", Kind::Error, QT_TRANSLATE_NOOP("MarkupCheck", "<%1> má asi být </%2>")},
    {"CANT_BE_NESTED", Kind::Error,
     QT_TRANSLATE_NOOP("MarkupCheck", "%1 nesmí být uvnitř téhož prvku")},
    {"ILLEGAL_NESTING", Kind::Warning,
     QT_TRANSLATE_NOOP("MarkupCheck", "%1 nemá být uvnitř téhož prvku")},
    {"TAG_NOT_ALLOWED_IN", Kind::Warning, QT_TRANSLATE_NOOP("MarkupCheck", "%1 nepatří do <%2>")},
    {"ELEMENT_NOT_EMPTY", Kind::Error, QT_TRANSLATE_NOOP("MarkupCheck", "%1 není uzavřený")},
    {"UNEXPECTED_END_OF_FILE", Kind::Error,
     QT_TRANSLATE_NOOP("MarkupCheck", "Stránka končí uvnitř %1")},
    {"UNEXPECTED_END_OF_FILE_ATTR", Kind::Error,
     QT_TRANSLATE_NOOP("MarkupCheck", "Stránka končí uvnitř značky %1")},
    {"UNKNOWN_ELEMENT", Kind::Error, QT_TRANSLATE_NOOP("MarkupCheck", "Neznámý prvek %1")},
    {"UNKNOWN_ELEMENT_LOOKS_CUSTOM", Kind::Warning,
     QT_TRANSLATE_NOOP("MarkupCheck", "Neznámý prvek %1")},
    {"PROPRIETARY_ELEMENT", Kind::Warning,
     QT_TRANSLATE_NOOP("MarkupCheck", "Prvek %1 není ve standardu HTML")},
    {"PROPRIETARY_ATTRIBUTE", Kind::Warning,
     QT_TRANSLATE_NOOP("MarkupCheck", "Neznámý atribut „%2“ v %1")},
    {"MISMATCHED_ATTRIBUTE_ERROR", Kind::Error,
     QT_TRANSLATE_NOOP("MarkupCheck", "Atribut „%2“ nepatří k %1")},
    {"ANCHOR_NOT_UNIQUE", Kind::Error,
     QT_TRANSLATE_NOOP("MarkupCheck", "Kotva „%2“ už na stránce je (%1); odkaz na ni najde "
                                      "jen tu první")},
    {"REPEATED_ATTRIBUTE", Kind::Warning,
     QT_TRANSLATE_NOOP("MarkupCheck", "Atribut „%3“ je v %1 dvakrát; platí jen jeden")},
    {"JOINING_ATTRIBUTE", Kind::Warning,
     QT_TRANSLATE_NOOP("MarkupCheck", "Atribut „%2“ je v %1 dvakrát")},
    {"MISSING_QUOTEMARK", Kind::Error,
     QT_TRANSLATE_NOOP("MarkupCheck", "Hodnotě atributu v %1 chybí uzavírací uvozovka")},
    {"SUSPECTED_MISSING_QUOTE", Kind::Error,
     QT_TRANSLATE_NOOP("MarkupCheck", "Hodnotě atributu asi chybí uvozovka")},
    {"UNEXPECTED_QUOTEMARK", Kind::Warning,
     QT_TRANSLATE_NOOP("MarkupCheck", "Nečekaná uvozovka v %1")},
    {"UNEXPECTED_EQUALSIGN", Kind::Warning, QT_TRANSLATE_NOOP("MarkupCheck", "Nečekané „=“ v %1")},
    {"UNEXPECTED_GT", Kind::Error, QT_TRANSLATE_NOOP("MarkupCheck", "Značce %1 chybí „>“")},
    {"MALFORMED_COMMENT", Kind::Warning,
     QT_TRANSLATE_NOOP("MarkupCheck", "Chybně zapsaný komentář")},
    {"MALFORMED_COMMENT_DROPPING", Kind::Warning,
     QT_TRANSLATE_NOOP("MarkupCheck", "Chybně zapsaný komentář")},
    {"MALFORMED_COMMENT_EOS", Kind::Error,
     QT_TRANSLATE_NOOP("MarkupCheck", "Komentář není do konce stránky uzavřený")},
    {"CONTENT_AFTER_BODY", Kind::Warning, QT_TRANSLATE_NOOP("MarkupCheck", "Obsah za koncem BODY")},
    {"DUPLICATE_FRAMESET", Kind::Error,
     QT_TRANSLATE_NOOP("MarkupCheck", "FRAMESET je na stránce podruhé")},
    {"TOO_MANY_ELEMENTS", Kind::Warning,
     QT_TRANSLATE_NOOP("MarkupCheck", "Prvek %1 je tu vícekrát, než smí")},
    {"TOO_MANY_ELEMENTS_IN", Kind::Warning,
     QT_TRANSLATE_NOOP("MarkupCheck", "Prvek %1 je v <%2> vícekrát, než smí")},
};

// Tidy's own report levels that are about the document (not its summary or configuration).
bool isReport(TidyReportLevel level)
{
    return level == TidyWarning || level == TidyError || level == TidyBadDocument ||
           level == TidyFatal;
}

struct Message
{
    int line;
    int column; // in code points, as Tidy counts
    Kind kind;
    QString key;
    QStringList args;
    QString english; // Tidy's own text, for errors not in the table
};

Bool TIDY_CALL collect(TidyMessage message)
{
    const TidyReportLevel level = tidyGetMessageLevel(message);
    const int line = tidyGetMessageLine(message);
    if (!isReport(level) || line <= 0)
        return no;
    const char *key = tidyGetMessageKey(message);
    const Rule *rule = nullptr;
    for (const Rule &r : kRules) {
        if (std::strcmp(r.key, key) == 0) {
            rule = &r;
            break;
        }
    }
    if (!rule && level == TidyWarning)
        return no;
    Message m{line,
              tidyGetMessageColumn(message),
              rule ? rule->kind : Kind::Error,
              QString::fromLatin1(key),
              {},
              {}};
    TidyIterator it = tidyGetMessageArguments(message);
    while (it) {
        TidyMessageArgument arg = tidyGetNextMessageArgument(message, &it);
        switch (tidyGetArgType(message, &arg)) {
        case tidyFormatType_STRING:
            m.args.append(QString::fromUtf8(tidyGetArgValueString(message, &arg)));
            break;
        case tidyFormatType_INT:
            m.args.append(QString::number(tidyGetArgValueInt(message, &arg)));
            break;
        case tidyFormatType_UINT:
            m.args.append(QString::number(tidyGetArgValueUInt(message, &arg)));
            break;
        default:
            m.args.append(QString());
            break;
        }
    }
    if (!rule)
        m.english = QString::fromUtf8(tidyGetMessageDefault(message));
    auto *messages = static_cast<QList<Message> *>(tidyGetAppData(tidyGetMessageDoc(message)));
    messages->append(std::move(m));
    return no;
}

// The element names of tags Tidy did not know, from its "<foo>" or "</foo>" arguments.
QString elementOf(const QString &tag)
{
    QString name = tag;
    name.remove(u'<').remove(u'>').remove(u'/');
    return name.toLower();
}

QList<Message> runTidy(const QByteArray &utf8)
{
    // Debian's libtidy (5.6) adjusts one tag table shared by all documents to the version of
    // HTML it finds: two pages at once could each be read with the other's table.
    static QMutex tidyLock;
    QMutexLocker lock(&tidyLock);
    QList<Message> messages;
    TidyDoc doc = tidyCreate();
    TidyBuffer errors;
    tidyBufInit(&errors);
    tidySetErrorBuffer(doc, &errors);
    tidySetAppData(doc, &messages);
    tidySetMessageCallback(doc, collect);
    tidyOptSetInt(doc, TidyShowErrors, 1000000);
    // Columns as the editor counts them: a tab is one character, not a jump to a tab stop.
    tidyOptSetInt(doc, TidyTabSize, 1);
    tidyOptSetBool(doc, TidyShowInfo, no);
    tidyOptSetBool(doc, TidyQuiet, yes);
    tidySetInCharEncoding(doc, "utf8");
    TidyBuffer input;
    tidyBufInit(&input);
    tidyBufAttach(&input, reinterpret_cast<byte *>(const_cast<char *>(utf8.constData())),
                  uint(utf8.size()));
    if (tidyParseBuffer(doc, &input) >= 0) {
        // Attributes are checked while the document is cleaned, not while it is parsed.
        tidyCleanAndRepair(doc);
    }
    tidyBufDetach(&input);
    tidyRelease(doc);
    tidyBufFree(&errors);
    return messages;
}

// %1 … %9 in `text` replaced by the arguments in one pass: a template may leave some out.
QString substitute(const QString &text, const QStringList &args)
{
    QString out;
    out.reserve(text.size() + 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            out += args.value(text[i + 1].unicode() - u'1');
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString translated(const char *text)
{
    return QCoreApplication::translate("MarkupCheck", text);
}

} // namespace

namespace MarkupCheck {

QList<PageCheck::Problem> check(QStringView text)
{
    // Tidy reads C strings in places: a NUL would end the page early. A replacement of the
    // same length keeps the columns.
    QByteArray utf8;
    if (text.contains(QChar(0))) {
        QString copy = text.toString();
        copy.replace(QChar(0), QChar(0xFFFD));
        utf8 = copy.toUtf8();
    } else {
        utf8 = text.toUtf8();
    }
    const QList<Message> messages = runTidy(utf8);

    bool surrogates = false;
    for (const QChar c : text) {
        if (c.isSurrogate()) {
            surrogates = true;
            break;
        }
    }
    const HtmlText::LineIndex lines(text);
    QSet<QString> unknown;
    for (const Message &m : messages) {
        if (m.key == u"UNKNOWN_ELEMENT" || m.key == u"UNKNOWN_ELEMENT_LOOKS_CUSTOM")
            unknown.insert(elementOf(m.args.value(0)));
    }
    QList<PageCheck::Problem> problems;
    for (const Message &m : messages) {
        // An unknown element is one row; Tidy's note that it drops it and its end tag would
        // say the same again.
        if (m.key == u"DISCARDING_UNEXPECTED" && unknown.contains(elementOf(m.args.value(0))))
            continue;
        PageCheck::Problem p;
        p.line = m.line;
        // Tidy counts code points; the editor counts UTF-16 characters.
        const qsizetype start = lines.lineStart(m.line);
        qsizetype at = start;
        if (surrogates) {
            for (int c = 1;
                 c < m.column && at < text.size() && text[at] != u'\n' && text[at] != u'\r'; ++c)
                at += text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        } else {
            at = std::min(start + std::max(m.column, 1) - 1, text.size());
        }
        p.column = int(at - start + 1);
        p.kind = m.kind;
        const Rule *rule = nullptr;
        for (const Rule &r : kRules) {
            if (m.key == QLatin1StringView(r.key)) {
                rule = &r;
                break;
            }
        }
        if (rule) {
            p.message = substitute(translated(rule->text), m.args);
        } else {
            p.message =
                translated(QT_TRANSLATE_NOOP("MarkupCheck", "Chyba značkování: %1")).arg(m.english);
        }
        // Tidy may say the same twice at one place (a start and an end tag it drops).
        if (!problems.isEmpty() && problems.last().line == p.line &&
            problems.last().column == p.column && problems.last().message == p.message)
            continue;
        problems.append(std::move(p));
    }
    return problems;
}

} // namespace MarkupCheck
