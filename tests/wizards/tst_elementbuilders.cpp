/*
 * Checks the functions that build HTML elements and a whole page skeleton from wizard field
 * structs, plus the horizontal-rule drawing state and fixed picker lists. Each _data slot pairs a
 * fields struct and the selected ("saved") text with the expected output, and the matching slot
 * calls the builder once per row. Builders returning an optional write nothing when their key
 * field is missing. Builders returning an EndTagPlacement give two texts: one used when the end
 * tag is found in the document and one when it is missing, which describe joins into one
 * comparable string.
 */
#include "wizards/bodyelement.h"
#include "wizards/formelement.h"
#include "wizards/linkelements.h"
#include "wizards/pageelements.h"
#include "wizards/wizardlists.h"

#include <QTest>

using namespace LinkElements;
using namespace PageElements;
using WizardText::EndTagPlacement;

// Lets QTest::addColumn and QFETCH carry these field structs as row values.
Q_DECLARE_METATYPE(AnchorFields)
Q_DECLARE_METATYPE(BaseFields)
Q_DECLARE_METATYPE(LinkFields)
Q_DECLARE_METATYPE(FormElement::Fields)
Q_DECLARE_METATYPE(BodyElement::Fields)
Q_DECLARE_METATYPE(ImgFields)
Q_DECLARE_METATYPE(HrFields)

namespace {

// Expected texts read with CR LF written as "¶", so that the rows stay on one line.
QString lines(const char *text)
{
    // A worked case: "<INPUT>¶<INPUT>" becomes "<INPUT>\r\n<INPUT>".
    return QString::fromUtf8(text).replace(QStringLiteral("¶"), QStringLiteral("\r\n"));
}

// A placement as "found: … | missing: …"; "nothing" when the wizard writes nothing.
QString describe(const std::optional<EndTagPlacement> &p)
{
    if (!p)
        return QStringLiteral("nothing");
    // For example: "</HEAD> found: <text for a found end tag> | missing: <text otherwise>".
    return p->endTag + QStringLiteral(" found: ") + p->whenFound + QStringLiteral(" | missing: ") +
           p->whenMissing;
}

} // namespace

class TestElementBuilders : public QObject
{
    Q_OBJECT

private slots:
    void anchor_data();
    void anchor();
    void base_data();
    void base();
    void link_data();
    void link();
    void form_data();
    void form();
    void body_data();
    void body();
    void img_data();
    void img();
    void hr_data();
    void hr();
    void html_data();
    void html();
    void ruleDrawing_data();
    void ruleDrawing();
    void lists();
};

void TestElementBuilders::anchor_data()
{
    QTest::addColumn<AnchorFields>("fields");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("expected"); // null: nothing is written
    AnchorFields nameOnly;
    nameOnly.name = "top";
    nameOnly.scheme = "http://"; // a scheme alone is no address
    QTest::newRow("only a name") << nameOnly << "Text"
                                 << R"(<A NAME="top">Text</A>)";
    AnchorFields noAddressNoName;
    noAddressNoName.title = "T";
    noAddressNoName.comboTarget = "_blank";
    noAddressNoName.cssClass = "c";
    QTest::newRow("no URL and no name: nothing") << noAddressNoName << "Text" << QString();
    // Fields in struct order: scheme, address, name, combo target, typed target, title, class,
    // style. Both target values are written, combo first.
    const AnchorFields all{"http://", "www.a.cz/", "n", "_blank", "win", "T", "c", "s"};
    QTest::newRow("every field, in attribute order")
        << all << "word"
        << R"(<A HREF="http://www.a.cz/" NAME="n" CLASS="c" STYLE="s" TARGET="_blank" )"
           R"(TARGET="win" TITLE="T">word</A>)";
    AnchorFields asTyped;
    // The URL is written as typed, so its quote closes HREF in the output. A title of one blank
    // still counts as a value.
    asTyped.url = "a.htm\" ONCLICK=\"go()";
    asTyped.title = " ";
    QTest::newRow("values as typed, blanks count")
        << asTyped << ""
        << R"x(<A HREF="a.htm" ONCLICK="go()" TITLE=" "></A>)x";
}

void TestElementBuilders::anchor()
{
    QFETCH(AnchorFields, fields);
    QFETCH(QString, saved);
    QFETCH(QString, expected);
    QCOMPARE(LinkElements::anchor(fields, saved).value_or(QString()), expected);
}

void TestElementBuilders::base_data()
{
    QTest::addColumn<BaseFields>("fields");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("expected");
    // The scheme is the only non-empty field, and a scheme alone yields nothing.
    QTest::newRow("all empty: nothing") << BaseFields{"http://", "", "", ""} << "x"
                                        << "nothing";
    // The target is taken from the fourth field when the third is empty. The two-field rows show
    // "_top" taken from the third.
    QTest::newRow("only a target in the box")
        << BaseFields{"", "", "", "main"} << ""
        << lines(
               R"(</HEAD> found:    <BASE TARGET="main">¶</HEAD> | missing:    <BASE TARGET="main">)");
    // The selected text stays in front of the element; where "</HEAD>" is found only the end
    // tag is replaced, so the selected text is not written a second time.
    QTest::newRow("address and target with a selection")
        << BaseFields{"ftp://", "ftp.a.cz/", "_top", ""} << "sel"
        << lines(R"(</HEAD> found:    <BASE HREF="ftp://ftp.a.cz/" TARGET="_top">¶</HEAD>)"
                 R"( | missing: sel   <BASE HREF="ftp://ftp.a.cz/" TARGET="_top">)");
}

void TestElementBuilders::base()
{
    QFETCH(BaseFields, fields);
    QFETCH(QString, saved);
    QFETCH(QString, expected);
    QCOMPARE(describe(LinkElements::base(fields, saved)), expected);
}

void TestElementBuilders::link_data()
{
    QTest::addColumn<LinkFields>("fields");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("expected");
    // The default fields hold the stylesheet relation and the text/css type but no address, which
    // is not enough to write a link.
    LinkFields start;
    QTest::newRow("start values, no URL: nothing") << start << ""
                                                   << "nothing";
    start.url = "styl.css";
    QTest::newRow("start values and a URL")
        << start << ""
        << lines(
               R"(</HEAD> found:    <LINK HREF="styl.css" REL="stylesheet" TYPE="text/css">¶)"
               R"(</HEAD> | missing:    <LINK HREF="styl.css" REL="stylesheet" TYPE="text/css">)");
    // An emptied relation drops REL and keeps the other attributes.
    QTest::newRow("relation emptied")
        << LinkFields{"http://", "a.cz/s.css", "", "text/css"} << "x"
        << lines(R"(</HEAD> found:    <LINK HREF="http://a.cz/s.css" TYPE="text/css">¶</HEAD>)"
                 R"( | missing: x   <LINK HREF="http://a.cz/s.css" TYPE="text/css">)");
}

void TestElementBuilders::link()
{
    QFETCH(LinkFields, fields);
    QFETCH(QString, saved);
    QFETCH(QString, expected);
    QCOMPARE(describe(LinkElements::link(fields, saved)), expected);
}

void TestElementBuilders::form_data()
{
    QTest::addColumn<FormElement::Fields>("fields");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("expected");
    // The default method is "get", so even untouched fields write METHOD.
    const FormElement::Fields start;
    QTest::newRow("start values") << start << ""
                                  << R"(<FORM METHOD="get"></FORM>)";
    FormElement::Fields noMethod;
    noMethod.method.clear();
    QTest::newRow("method emptied") << noMethod << ""
                                    << "<FORM></FORM>";
    // ACTION is the scheme glued to the address. The selected text is placed inside the form.
    const FormElement::Fields all{"mailto:", "eva@a.cz", "utf-8", "text/plain", "post",
                                  "f",       "_self",    "w",     "c",          "s"};
    QTest::newRow("every field, in attribute order")
        << all << lines("<INPUT>¶<INPUT>")
        << lines(R"(<FORM ACTION="mailto:eva@a.cz" ACCEPT-CHARSET="utf-8" ENCTYPE="text/plain" )"
                 R"(METHOD="post" NAME="f" TARGET="_self" TARGET="w" CLASS="c" STYLE="s">)"
                 "<INPUT>¶<INPUT></FORM>");
}

void TestElementBuilders::form()
{
    QFETCH(FormElement::Fields, fields);
    QFETCH(QString, saved);
    QFETCH(QString, expected);
    QCOMPARE(FormElement::build(fields, saved), expected);
}

void TestElementBuilders::body_data()
{
    QTest::addColumn<BodyElement::Fields>("fields");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("expected");
    // With nothing selected, an empty line stands between the body tags in both texts.
    QTest::newRow("all empty, nothing selected")
        << BodyElement::Fields{} << ""
        << lines("</HTML> found: <BODY>¶¶</BODY></HTML> | missing: <BODY>¶¶</BODY>");
    // Around a selection when the document has no "</HTML>" there; in front of a found one
    // the element is empty and the selected text stays where it is.
    QTest::newRow("a selected paragraph")
        << BodyElement::Fields{} << "<P>x</P>"
        << lines("</HTML> found: <BODY>¶¶</BODY></HTML> | missing: <BODY>¶<P>x</P>¶</BODY>");
    // The values are given in the same order as the attributes in the output.
    const BodyElement::Fields all{"http://", "a.cz/bg.gif", "#FFFFFF", "#FF0000", "#0000FF",
                                  "#800080", "#000000",     "c",       "s"};
    QTest::newRow("every field, in attribute order")
        << all << ""
        << lines(R"(</HTML> found: <BODY BACKGROUND="http://a.cz/bg.gif" BGCOLOR="#FFFFFF" )"
                 R"(ALINK="#FF0000" LINK="#0000FF" VLINK="#800080" TEXT="#000000" CLASS="c" )"
                 R"(STYLE="s">¶¶</BODY></HTML> | missing: <BODY BACKGROUND="http://a.cz/bg.gif" )"
                 R"(BGCOLOR="#FFFFFF" ALINK="#FF0000" LINK="#0000FF" VLINK="#800080" )"
                 R"(TEXT="#000000" CLASS="c" STYLE="s">¶¶</BODY>)");
}

void TestElementBuilders::body()
{
    QFETCH(BodyElement::Fields, fields);
    QFETCH(QString, saved);
    QFETCH(QString, expected);
    QCOMPARE(describe(BodyElement::build(fields, saved)), expected);
}

void TestElementBuilders::img_data()
{
    QTest::addColumn<ImgFields>("fields");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("expected"); // null: nothing is written
    // SRC is always written last, after every other attribute. The selected text stays in front of
    // the element.
    ImgFields urlOnly;
    urlOnly.url = "a.gif";
    QTest::newRow("URL only") << urlOnly << ""
                              << R"(<IMG SRC="a.gif">)";
    ImgFields noUrl;
    noUrl.scheme = "http://";
    noUrl.alt = "A";
    QTest::newRow("no URL: nothing") << noUrl << "abc" << QString();
    ImgFields all{"http://", "a.cz/p.jpg", "A", "left", "0",  "10",   "20",
                  "1",       "2",          "c", "s",    true, "#mapa"};
    QTest::newRow("every field, after the selection")
        << all << "abc"
        << R"(abc<IMG ALIGN="left" ALT="A" BORDER="0" HEIGHT="10" WIDTH="20" HSPACE="1" )"
           R"(VSPACE="2" CLASS="c" STYLE="s" ISMAP USEMAP="#mapa" SRC="http://a.cz/p.jpg">)";
    // Each pair is a map value and the attribute text it should add. The rows show that an empty
    // value, a lone "#", a leading blank, and a leading "!" or quote add nothing, while "#m", "$"
    // and "m" are written as given.
    const std::pair<const char *, const char *> maps[] = {{"#", ""},
                                                          {"", ""},
                                                          {" #m", ""},
                                                          {"!m", ""},
                                                          {"\"m", ""},
                                                          {"#m", R"( USEMAP="#m")"},
                                                          {"$", R"( USEMAP="$")"},
                                                          {"m", R"( USEMAP="m")"}};
    for (const auto &[map, written] : maps) {
        ImgFields f = urlOnly;
        f.usemap = QString::fromLatin1(map);
        // The row name carries the map value, so a failure shows which value broke.
        QTest::addRow("use map [%s]", map)
            << f << "" << QStringLiteral("<IMG%1 SRC=\"a.gif\">").arg(QLatin1String(written));
    }
}

void TestElementBuilders::img()
{
    QFETCH(ImgFields, fields);
    QFETCH(QString, saved);
    QFETCH(QString, expected);
    QCOMPARE(PageElements::img(fields, saved).value_or(QString()), expected);
}

void TestElementBuilders::hr_data()
{
    QTest::addColumn<HrFields>("fields");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all empty, in front of the selection") << HrFields{} << "abc"
                                                          << "<HR>abc";
    QTest::newRow("every field, in attribute order")
        << HrFields{"center", "#FF0000", true, "3", "50%", "c", "s"} << ""
        << R"(<HR ALIGN="center" COLOR="#FF0000" NOSHADE SIZE="3" WIDTH="50%" CLASS="c" STYLE="s">)";
}

void TestElementBuilders::hr()
{
    QFETCH(HrFields, fields);
    QFETCH(QString, saved);
    QFETCH(QString, expected);
    QCOMPARE(PageElements::hr(fields, saved), expected);
}

void TestElementBuilders::html_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("expected");
    // With no title the TITLE element is empty. With nothing selected an empty line stands between
    // "</HEAD>" and "</HTML>".
    QTest::newRow("start type, nothing selected")
        << int(defaultDocumentType) << ""
        << ""
        << lines(R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" )"
                 R"("http://www.w3.org/TR/html4/loose.dtd">¶<HTML>¶<HEAD>¶   <TITLE></TITLE>¶)"
                 R"(   <META NAME="Generator" CONTENT="Orn Text Editor v1.0.7">¶)"
                 R"(   <META NAME="Generator-WebSite" CONTENT="https://quorvan.example/orntext/">¶)"
                 R"(</HEAD>¶¶</HTML>)");
    // Index 0 is the first document type in documentTypes(). The selected lines go after
    // "</HEAD>", followed by CR LF before "</HTML>".
    QTest::newRow("a selection and a title")
        << 0 << "Pokus" << lines("<P>a</P>¶<P>b</P>")
        << lines(R"(<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML 2.0//EN">¶<HTML>¶<HEAD>¶)"
                 R"(   <TITLE>Pokus</TITLE>¶)"
                 R"(   <META NAME="Generator" CONTENT="Orn Text Editor v1.0.7">¶)"
                 R"(   <META NAME="Generator-WebSite" CONTENT="https://quorvan.example/orntext/">¶)"
                 R"(</HEAD>¶<P>a</P>¶<P>b</P>¶</HTML>)");
}

void TestElementBuilders::html()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QString, saved);
    QFETCH(QString, expected);
    QCOMPARE(PageElements::html(documentTypes().at(type), title, saved), expected);
}

// Each row gives the index and text of a size pick, the expected lower-line position, and the
// expected thickness.
void TestElementBuilders::ruleDrawing_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line2Y");
    QTest::addColumn<int>("thickness");
    // From a drawing whose lower line was moved by an earlier pick of "6".
    QTest::newRow("0: thin, lines stay") << 0 << "0" << 280 << 1;
    QTest::newRow("empty: thin, lines stay") << -1 << "" << 280 << 1;
    // From 280, picking 1 moves the lower line to 260, 2 to 4 to 270, 5 back to 280, 10 to 290, 11
    // to 300 and 15 to 310. The thickness equals the picked number.
    QTest::newRow("1") << 1 << "1" << 260 << 1;
    QTest::newRow("2") << 2 << "2" << 270 << 2;
    QTest::newRow("3 like 2 and 4") << 3 << "3" << 270 << 3;
    QTest::newRow("4") << 4 << "4" << 270 << 4;
    QTest::newRow("5") << 5 << "5" << 280 << 5;
    QTest::newRow("10") << 10 << "10" << 290 << 10;
    QTest::newRow("11") << 11 << "11" << 300 << 11;
    QTest::newRow("15") << 15 << "15" << 310 << 15;
}

void TestElementBuilders::ruleDrawing()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(int, line2Y);
    QFETCH(int, thickness);
    // The starting state for every row: picking "6" from the default drawing puts the lower line
    // at 280.
    const RuleDrawing before = sizePicked(RuleDrawing{}, 6, "6");
    QCOMPARE(before.line2Y, 280);
    const RuleDrawing after = sizePicked(before, index, text);
    QCOMPARE(after.line2Y, line2Y);
    QCOMPARE(after.thickness, thickness);
}

void TestElementBuilders::lists()
{
    const QStringList expectedTypes{
        R"(<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML 2.0//EN">)",
        R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2//EN">)",
        R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2 Final//EN">)",
        R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2 Draft//EN">)",
        R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" )"
        R"("http://www.w3.org/TR/REC-html40/strict.dtd">)",
        R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN" )"
        R"("http://www.w3.org/TR/REC-html40/loose.dtd">)",
        R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Frameset//EN" )"
        R"("http://www.w3.org/TR/REC-html40/frameset.dtd">)",
        R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN" )"
        R"("http://www.w3.org/TR/html4/strict.dtd">)",
        R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" )"
        R"("http://www.w3.org/TR/html4/loose.dtd">)",
        R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Frameset//EN" )"
        R"("http://www.w3.org/TR/html4/frameset.dtd">)"};
    // The list order matters: html_data uses index 0 as the first type and defaultDocumentType as
    // an index into this list.
    QCOMPARE(documentTypes(), expectedTypes);

    const QStringList mime = WizardLists::mimeTypes();
    // Fixed list sizes. The empty first entry and the trailing blank in "audio/mpeg " are checked
    // exactly as they are listed.
    QCOMPARE(mime.size(), 131);
    QCOMPARE(mime.first(), QString());
    QCOMPARE(mime.at(1), QString("application/activemessage"));
    QCOMPARE(mime.at(67), QString("audio/mpeg "));
    QCOMPARE(mime.at(98), QString("text/css"));
    QCOMPARE(mime.last(), QString("video/x-sgi-movie"));
    QCOMPARE(WizardLists::charsets().size(), 24);
    QCOMPARE(relations().size(), 17);
    QCOMPARE(relations().at(15), QString("stylesheet"));
    // Image border choices run from 0 to 10 as text.
    QCOMPARE(imgBorders().join(','), QString("0,1,2,3,4,5,6,7,8,9,10"));
    QCOMPARE(hrSizes().size(), 16);
}

QTEST_GUILESS_MAIN(TestElementBuilders)
#include "tst_elementbuilders.moc"
