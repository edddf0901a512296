#pragma once

#include "convert/xsartf.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

/// Turns the RTF of a formatted document into simple HTML source: paragraphs with alignment,
/// bold, italic and underline, font faces, sizes and colours, bullet lists and an empty image
/// element per picture. No document skeleton is written.
///
/// One tokenizer cuts the whole document; the header tables and pictures it reports as
/// sections are each cut again by a section tokenizer. Nothing is written before the first
/// paragraph mark, font and colour changes count only once their table has been read, and
/// font, size and colour tags are not balanced per paragraph: they stay open until the next
/// change or the end, and colour tags nest.
class XToHtml
{
public:
    XToHtml();
    ~XToHtml();
    XToHtml(const XToHtml &) = delete;
    XToHtml &operator=(const XToHtml &) = delete;

    /// True when the whole document was cut; false when the cut stopped at a failure (the HTML
    /// then holds what was made before).
    bool ConvertRTF(const QString &rtf);
    /// How many cuts failed in the last conversion: the document's own, or a table's or
    /// picture's section that was then left out. The caller tells the user
    /// (XSARTF::failureMessage()).
    int failures() const { return m_failures; }

    /// The HTML made, after closing the colour, size and font tags still open. The pending
    /// paragraph (text after the last paragraph mark) is not part of it.
    QString HTML();

    /// Picture sizes come in twips; the screen decides how many make a pixel (15 at 96 dpi).
    void setTwipsPerPixel(double x, double y);
    /// Called now and then while a long document is cut.
    void setProgress(std::function<void()> progress);

    static QString EscapeText(QStringView text);
    /// The character of a hexadecimal escape such as \'e9 in the given code page (1250, 1252).
    static QString HexEscapeChar(QStringView token, int codePage);

private:
    class DocumentListener;
    class SectionListener;

    bool m_XSARTF_OnNextToken(QStringView token, int kind);
    /// Handles "\\uN" and "\\ucN"; false for any other control word.
    bool unicodeChar(QStringView token);
    bool m_XSARtf_OnNextSection(QStringView section);
    bool m_rtfSection_OnNextToken(QStringView token, int kind);

    void AppendHtml(QStringView text) { m_Html.append(text); }
    void AppendPara(QStringView text) { m_Para.append(text); }
    void FlushParagraph();
    void StyleTag(QStringView tag, bool open);
    void SetFontFace(QStringView token);
    void SetFontSize(QStringView token);
    void SetFontColor(QStringView token);
    void PictureTag(int w, int h);
    void AddFont();
    void AddColor();
    void runSection(QStringView section);

    QString m_Html;
    QString m_Para;
    int m_Align = 0;
    bool m_InBody = false;
    bool m_InList = false;
    bool m_FontTableSeen = false;
    bool m_ColorTableSeen = false;
    bool m_FontOpen = false;
    bool m_SizeOpen = false;
    bool m_ColorOpen = false;
    int m_SectionKind = 0;
    int m_PicGoalW = 0;
    int m_PicGoalH = 0;
    QString m_FontKey;
    QString m_FontName;
    int m_Red = 0;
    int m_Green = 0;
    int m_Blue = 0;
    QHash<QString, QString> m_Fonts;
    QHash<QString, QString> m_Colors;
    int m_CodePage = 1250;
    double m_TwipsPerPixelX = 15.0;
    double m_TwipsPerPixelY = 15.0;
    std::function<void()> m_Progress;

    std::unique_ptr<DocumentListener> m_documentListener;
    std::unique_ptr<SectionListener> m_sectionListener;
    std::unique_ptr<XSARTF> m_XSARtf;
    std::unique_ptr<XSARTF> m_rtfSection;
    int m_failures = 0;
    int m_UnicodeSkip = 1;      ///< stand-in characters after each "\\uN"
    int m_SkipAfterUnicode = 0; ///< stand-ins still to drop
};
