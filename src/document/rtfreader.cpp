/*
 * Reads RTF bytes into a QTextDocument, either replacing the whole document or inserting at a
 * cursor as a paste. One pass of Parser reads braces, control words, control symbols and text. A
 * stack of State entries holds the character and paragraph properties and the current destination;
 * entries are copied on write and shared by nested groups that change nothing. Body text collects
 * in a run that is inserted with a cached QTextCharFormat when the format changes or a paragraph
 * ends, and each paragraph mark sets the block format and list membership. Font, colour and list
 * tables, \pn groups, pictures and objects fill side tables that later formatting reads; the entry
 * points find the "{\rtf" start and wrap the parse in one edit block.
 */
#include "document/rtfreader.h"

#include "document/rtfformat.h"
#include "platform/codepages.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Control words

// clang-format off
enum class Kw : quint8 {
    // Names missing from kKeywords come here; word() ignores them unless a "\*" came just before,
    // in which case the whole group is skipped.
    Unknown,
    // Destinations.
    FontTable, ColorTable, Pict, Pn, PnTxtA, PnTxtB, ListText, ListTable, List, ListLevel,
    ListOverrideTable, ListOverride, ShpPict, Object, Result, Skip,
    // A field's shown text: no destination of its own, its text belongs to the body.
    FieldResult,
    // Document.
    AnsiCpg, Mac, Pc, Deff, Uc, U, Bin,
    // Characters and breaks.
    Par, Sect, Line, Tab, Cell, Row, SpecialChar,
    // Character format.
    Plain, F, Fs, B, I, Ul, UlNone, Strike, Cf, Highlight, Super, Sub, NoSuperSub, V,
    // Paragraph format.
    Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Tx, Tqr, Tqc, Tqdec, Ls, Ilvl,
    // Font and colour tables.
    FCharset, Cpg, Red, Green, Blue,
    // Pictures and objects.
    PngBlip, JpegBlip, DiBitmap, OtherPicture, PicW, PicH, PicWGoal, PicHGoal, PicScaleX,
    PicScaleY, ObjW, ObjH,
    // Old-style paragraph numbering.
    PnLvlBlt, PnLvlBody, PnLvlCont, PnDec, PnUcRm, PnLcRm, PnUcLtr, PnLcLtr, PnStart,
    // List tables.
    ListId, LevelNfc,
};

// clang-format on

struct KwEntry
{
    // Views a string literal of kKeywords, so the keys of lookupKeyword's map stay valid for the
    // life of the program.
    std::string_view name;
    Kw kw;
    char16_t ch = 0; // the character of a SpecialChar
};

// Every control word the reader acts on. Kw::Skip marks groups whose content is never shown:
// document information, style sheets, headers and footers, notes, field instructions,
// bookmarks, list numbers drawn by the writing program, embedded data.
// clang-format off
constexpr KwEntry kKeywords[] = {
    {"fonttbl", Kw::FontTable}, {"colortbl", Kw::ColorTable}, {"pict", Kw::Pict},
    {"pn", Kw::Pn}, {"pntxta", Kw::PnTxtA}, {"pntxtb", Kw::PnTxtB},
    {"listtext", Kw::ListText}, {"listtable", Kw::ListTable}, {"list", Kw::List},
    {"listlevel", Kw::ListLevel}, {"listoverridetable", Kw::ListOverrideTable},
    {"listoverride", Kw::ListOverride}, {"shppict", Kw::ShpPict}, {"object", Kw::Object},
    {"result", Kw::Result}, {"fldrslt", Kw::FieldResult},
    {"stylesheet", Kw::Skip}, {"info", Kw::Skip}, {"header", Kw::Skip}, {"headerl", Kw::Skip},
    {"headerr", Kw::Skip}, {"headerf", Kw::Skip}, {"footer", Kw::Skip}, {"footerl", Kw::Skip},
    {"footerr", Kw::Skip}, {"footerf", Kw::Skip}, {"footnote", Kw::Skip},
    {"annotation", Kw::Skip}, {"atnid", Kw::Skip}, {"atnauthor", Kw::Skip}, {"xe", Kw::Skip},
    {"tc", Kw::Skip}, {"txe", Kw::Skip}, {"rxe", Kw::Skip}, {"revtbl", Kw::Skip},
    {"filetbl", Kw::Skip}, {"fldinst", Kw::Skip}, {"objdata", Kw::Skip},
    {"objclass", Kw::Skip}, {"objname", Kw::Skip}, {"pntext", Kw::Skip},
    {"nonshppict", Kw::Skip}, {"leveltext", Kw::Skip}, {"levelnumbers", Kw::Skip},
    {"listname", Kw::Skip}, {"pgdsctbl", Kw::Skip}, {"comment", Kw::Skip},
    {"doccomm", Kw::Skip}, {"bkmkstart", Kw::Skip}, {"bkmkend", Kw::Skip},
    {"ftnsep", Kw::Skip}, {"ftnsepc", Kw::Skip}, {"ftncn", Kw::Skip}, {"aftnsep", Kw::Skip},
    {"aftnsepc", Kw::Skip}, {"aftncn", Kw::Skip}, {"fontemb", Kw::Skip},
    {"fontfile", Kw::Skip}, {"datafield", Kw::Skip}, {"template", Kw::Skip},
    {"generator", Kw::Skip}, {"themedata", Kw::Skip}, {"colorschememapping", Kw::Skip},
    {"latentstyles", Kw::Skip}, {"datastore", Kw::Skip}, {"xmlnstbl", Kw::Skip},
    {"rsidtbl", Kw::Skip}, {"userprops", Kw::Skip}, {"docvar", Kw::Skip},
    {"mmathPr", Kw::Skip}, {"listpicture", Kw::Skip}, {"shpinst", Kw::Skip},
    {"panose", Kw::Skip}, {"falt", Kw::Skip}, {"fname", Kw::Skip},
    {"ansicpg", Kw::AnsiCpg}, {"mac", Kw::Mac}, {"pc", Kw::Pc}, {"pca", Kw::Pc},
    {"deff", Kw::Deff}, {"uc", Kw::Uc}, {"u", Kw::U}, {"bin", Kw::Bin},
    {"par", Kw::Par}, {"sect", Kw::Sect}, {"line", Kw::Line}, {"tab", Kw::Tab},
    {"cell", Kw::Cell}, {"nestcell", Kw::Cell}, {"row", Kw::Row}, {"nestrow", Kw::Row},
    {"emdash", Kw::SpecialChar, 0x2014}, {"endash", Kw::SpecialChar, 0x2013},
    {"emspace", Kw::SpecialChar, 0x2003}, {"enspace", Kw::SpecialChar, 0x2002},
    {"qmspace", Kw::SpecialChar, 0x2005}, {"bullet", Kw::SpecialChar, 0x2022},
    {"lquote", Kw::SpecialChar, 0x2018}, {"rquote", Kw::SpecialChar, 0x2019},
    {"ldblquote", Kw::SpecialChar, 0x201C}, {"rdblquote", Kw::SpecialChar, 0x201D},
    {"zwj", Kw::SpecialChar, 0x200D}, {"zwnj", Kw::SpecialChar, 0x200C},
    {"ltrmark", Kw::SpecialChar, 0x200E}, {"rtlmark", Kw::SpecialChar, 0x200F},
    {"plain", Kw::Plain}, {"f", Kw::F}, {"fs", Kw::Fs}, {"b", Kw::B}, {"i", Kw::I},
    {"ul", Kw::Ul}, {"uld", Kw::Ul}, {"uldb", Kw::Ul}, {"ulw", Kw::Ul}, {"ulth", Kw::Ul},
    {"uldash", Kw::Ul}, {"uldashd", Kw::Ul}, {"uldashdd", Kw::Ul}, {"ulwave", Kw::Ul},
    {"ulhwave", Kw::Ul}, {"ululdbwave", Kw::Ul}, {"ulldash", Kw::Ul}, {"ulthd", Kw::Ul},
    {"ulthdash", Kw::Ul}, {"ulthdashd", Kw::Ul}, {"ulthdashdd", Kw::Ul},
    {"ulthldash", Kw::Ul}, {"ulnone", Kw::UlNone}, {"strike", Kw::Strike},
    {"striked", Kw::Strike}, {"cf", Kw::Cf}, {"highlight", Kw::Highlight},
    {"cb", Kw::Highlight}, {"super", Kw::Super}, {"sub", Kw::Sub},
    {"nosupersub", Kw::NoSuperSub}, {"v", Kw::V},
    {"pard", Kw::Pard}, {"ql", Kw::Ql}, {"qc", Kw::Qc}, {"qr", Kw::Qr}, {"qj", Kw::Qj},
    {"qd", Kw::Qj}, {"li", Kw::Li}, {"lin", Kw::Li}, {"ri", Kw::Ri}, {"rin", Kw::Ri},
    {"fi", Kw::Fi}, {"sb", Kw::Sb}, {"sa", Kw::Sa}, {"tx", Kw::Tx}, {"tqr", Kw::Tqr},
    {"tqc", Kw::Tqc}, {"tqdec", Kw::Tqdec}, {"ls", Kw::Ls}, {"ilvl", Kw::Ilvl},
    {"fcharset", Kw::FCharset}, {"cpg", Kw::Cpg}, {"red", Kw::Red}, {"green", Kw::Green},
    {"blue", Kw::Blue},
    {"pngblip", Kw::PngBlip}, {"jpegblip", Kw::JpegBlip}, {"dibitmap", Kw::DiBitmap},
    {"emfblip", Kw::OtherPicture}, {"wmetafile", Kw::OtherPicture},
    {"wbitmap", Kw::OtherPicture}, {"macpict", Kw::OtherPicture},
    {"pmmetafile", Kw::OtherPicture}, {"picw", Kw::PicW}, {"pich", Kw::PicH},
    {"picwgoal", Kw::PicWGoal}, {"pichgoal", Kw::PicHGoal}, {"picscalex", Kw::PicScaleX},
    {"picscaley", Kw::PicScaleY}, {"objw", Kw::ObjW}, {"objh", Kw::ObjH},
    {"pnlvlblt", Kw::PnLvlBlt}, {"pnlvlbody", Kw::PnLvlBody}, {"pnlvl", Kw::PnLvlBody},
    {"pnlvlcont", Kw::PnLvlCont}, {"pndec", Kw::PnDec}, {"pnucrm", Kw::PnUcRm},
    {"pnlcrm", Kw::PnLcRm}, {"pnucltr", Kw::PnUcLtr}, {"pnlcltr", Kw::PnLcLtr},
    {"pnstart", Kw::PnStart},
    {"listid", Kw::ListId}, {"levelnfc", Kw::LevelNfc}, {"levelnfcn", Kw::LevelNfc},
};

// clang-format on

const KwEntry *lookupKeyword(std::string_view name)
{
    // Built once, on the first call; every key points into the static table, and each value is the
    // address of its entry.
    static const std::unordered_map<std::string_view, const KwEntry *> map = [] {
        std::unordered_map<std::string_view, const KwEntry *> m;
        // emplace keeps the first entry when a name occurs twice in the table.
        for (const KwEntry &e : kKeywords)
            m.emplace(e.name, &e);
        return m;
    }();
    // The match is case-sensitive, so "mmathPr" must appear exactly so; names not found give
    // nullptr, which word() treats as Kw::Unknown.
    const auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

bool isDestination(Kw kw)
{
    // FieldResult is declared just after Skip, so it falls outside this span: "\fldrslt" opens no
    // destination and its text stays in the enclosing body.
    return kw >= Kw::FontTable && kw <= Kw::Skip;
}

// ---------------------------------------------------------------------------------------------
// Group state

// clang-format off
enum class Dest : quint8 {
    // Where the text of the current group goes: Body text becomes document text, Pict text is hex
    // picture data, the tables feed their parsers, and textChar keeps only \pn text, font names
    // and \listtext digits of the rest.
    Body, FontTable, ColorTable, Pict, Pn, PnTxtA, PnTxtB, ListText, ListTable, List,
    ListLevel, ListOverrideTable, ListOverride, Object, ObjectResult, Ignore
};
// clang-format on

// Which destinations may open inside which. Anything else is passed over: a picture or an
// object is kept as its bytes and must not change the document around it when read again,
// and tables belong in the document body.
bool destinationAllowed(Dest parent, Kw kw)
{
    switch (parent) {
    case Dest::Body:
        // \pntxta, \pntxtb and \result only mean something inside \pn and \object, so in the body
        // they are skipped with their group.
        return kw != Kw::PnTxtA && kw != Kw::PnTxtB && kw != Kw::Result;
    case Dest::Pn:
        return kw == Kw::PnTxtA || kw == Kw::PnTxtB;
    case Dest::ListTable:
        return kw == Kw::List;
    case Dest::List:
        return kw == Kw::ListLevel;
    case Dest::ListOverrideTable:
        return kw == Kw::ListOverride;
    case Dest::Object:
        // An object may hold its \result and pictures; the first picture read in it becomes the
        // object's shown image.
        return kw == Kw::Result || kw == Kw::Pict || kw == Kw::ShpPict;
    case Dest::ObjectResult:
        return kw == Kw::Pict || kw == Kw::ShpPict;
    // Inside font and colour tables, pictures, list levels, list text, \pn texts, overrides and
    // ignored objects every destination is skipped whole.
    default:
        return false;
    }
}

// Bits of CharProps::flags; \super and \sub clear each other, so at most one of SuperScript and
// SubScript is set.
enum CharFlag : qint32 {
    Bold = 1,
    Italic = 2,
    Underline = 4,
    StrikeOut = 8,
    SuperScript = 16,
    SubScript = 32,
    // Set by \v; hidden body text and pictures are dropped instead of inserted.
    Hidden = 64
};

// Plain integers only, so that the structs compare and hash as bytes.
struct CharProps
{
    qint32 font = -1; // -1: the default font (\deff)
    // 24 half-points make 12 pt; \fs with no positive parameter returns to this value.
    qint32 halfPoints = 24;
    // Index into m_colors; -1 or an index without a colour leaves the foreground unset, which is
    // the automatic colour.
    qint32 fg = 0;
    // Index into m_colors; charFormat applies it only when above 0, so 0 and -1 both mean no
    // background.
    qint32 bg = 0;
    qint32 flags = 0;
    bool operator==(const CharProps &o) const
    {
        return font == o.font && halfPoints == o.halfPoints && fg == o.fg && bg == o.bg &&
               flags == o.flags;
    }
};

// Lets QHash key the format cache of charFormat by CharProps.
size_t qHash(const CharProps &p, size_t seed = 0)
{
    return qHashBits(&p, sizeof p, seed);
}

// PnContinue comes from \pnlvlcont; listStyle counts it as neither bullet nor numbered, so only
// \ls or \listtext can put such a paragraph in a list.
enum PnKind : qint32 { PnNone, PnBullet, PnNumbered, PnContinue };
enum Align : qint32 { AlignLeft, AlignCenter, AlignRight, AlignJustify };

struct ParaProps
{
    qint32 align = AlignLeft;
    qint32 li = 0, fi = 0, ri = 0, sb = 0, sa = 0; // twips
    // m_tabSets[0] is the empty set, so the default 0 gives no tab stops.
    qint32 tabs = 0;                               // index into the tab sets; 0 = none
    qint32 pnKind = PnNone;
    qint32 pnStyle = QTextListFormat::ListDecimal;
    qint32 pnAffix = 0; // index into the number prefix/suffix pairs
    qint32 ls = 0;      // list override number (\ls), 0 = none
    qint32 ilvl = 0;
    // Compares only the fields blockFormat turns into a QTextBlockFormat; list fields are left
    // out, so paragraphs that differ only in list membership share one cached block format, and
    // listStyle reads the list fields itself.
    bool operator==(const ParaProps &o) const
    {
        return align == o.align && li == o.li && fi == o.fi && ri == o.ri && sb == o.sb &&
               sa == o.sa && tabs == o.tabs;
    }
};

// One entry per group that has changed something; groups that change nothing share the entry below
// them through `shared`.
struct State
{
    CharProps ch;
    ParaProps para;
    qint32 uc = 1;
    Dest dest = Dest::Body;
    bool owner = false;      // this group opened `dest`
    qsizetype rawStart = -1; // offset of the group's "{" when its bytes are kept
    qsizetype shared = 0;    // nested groups that have changed nothing and share this entry
};

// Lengths are kept within 22 inches, font sizes within what the classic control accepts.
constexpr int kMaxTwips = 31680;
constexpr int kMaxHalfPoints = 3276;
// Group entries that hold their own formatting; deeper formatted groups share the last one's.
constexpr size_t kMaxStates = 100000;
// Per paragraph; addTab ignores further \tx once a set holds this many stops.
constexpr int kMaxTabs = 64;
constexpr size_t kMaxTabSets = 65536;
// A bullet list slot holds at most this many paragraphs before finishBlock starts a new list;
// numbered lists use the larger limit until kListWorkBudget is spent.
constexpr int kMaxListLength = 64;
constexpr int kMaxNumberedListLength = 65536;
// Compared with m_listWork, the sum of list lengths after each added paragraph.
constexpr qint64 kListWorkBudget = 20'000'000;
constexpr int kMaxColors = 32768;
constexpr qsizetype kMaxFonts = 32768;
constexpr qsizetype kMaxLists = 4096;
constexpr int kMaxFontName = 256;
// Pictures: the largest displayed size, and the largest placeholder bitmap (it is scaled).
constexpr int kMaxPictureTwips = 16384 * RtfFormat::TwipsPerPixel;
constexpr int kMaxPlaceholderSide = 256;
constexpr qsizetype kMaxPlaceholders = 256;
// Decoded pixels allowed over the whole read, 128 Mi; finishPicture subtracts each decoded picture
// from it.
constexpr qint64 kMaxPicturePixels = 128 * 1024 * 1024;

// Signed range for \li, \ri and \fi, since a hanging indent has a negative \fi; \sb and \sa use 0
// to kMaxTwips instead.
int clampTwips(int v)
{
    return std::clamp(v, -kMaxTwips, kMaxTwips);
}

// -1 for anything that is not a hex digit, so callers can skip or stop on it.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Maps a \levelnfc number to a list style; numbers not listed give decimal numbering.
QTextListFormat::Style styleFromLevelNumbering(int nfc)
{
    switch (nfc) {
    case 0:
        return QTextListFormat::ListDecimal;
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    case 23:
        return QTextListFormat::ListDisc;
    case 255:
        return QTextListFormat::ListStyleUndefined; // no number: a plain paragraph
    default:
        return QTextListFormat::ListDecimal;
    }
}

// A light grey box with a darker border; the document scales it to the picture's size.
QImage placeholderImage(int w, int h)
{
    // w and h are at least 1 here, since placeholder clamps them, so row h - 1 and column w - 1
    // exist.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(0xe8, 0xe8, 0xe8));
    const QRgb border = qRgb(0x90, 0x90, 0x90);
    // Top and bottom rows, then left and right columns, are drawn in the border colour over the
    // grey fill.
    for (int x = 0; x < w; ++x) {
        img.setPixel(x, 0, border);
        img.setPixel(x, h - 1, border);
    }
    for (int y = 0; y < h; ++y) {
        img.setPixel(0, y, border);
        img.setPixel(w - 1, y, border);
    }
    return img;
}

// ---------------------------------------------------------------------------------------------

class Parser
{
public:
    // wholeDocument chooses between building a document, where blocks start with their format, and
    // a paste, where new blocks start with the cursor's format and are fixed at each paragraph
    // mark.
    Parser(QTextCursor &cursor, bool wholeDocument);
    void run(QByteArrayView data);
    // The callback gets the fraction of bytes read, from 0 to 1; returning false stops the read.
    void setProgress(const std::function<bool(double)> &progress) { m_progress = progress; }

private:
    // Lexing.
    const char *controlWord(const char *p, const char *end);
    const char *controlSymbol(const char *p, const char *end);
    const char *skipGroups(const char *p, const char *end);
    void text(const char *s, const char *e);
    void word(const KwEntry *kw, bool hasParam, int param, qsizetype wordStart);

    // Groups.
    State &top() { return m_stack.back(); }
    State *mut();
    void groupOpen();
    void groupClose(qsizetype pos);
    void beginDest(Dest dest, qsizetype rawStart = -1);
    // Skips the group that holds the current word until its closing brace; the group's brace is
    // already counted in m_depth.
    void startSkip() { m_skipDepth = 1; }
    void endDest(const State &popped, qsizetype closePos);

    // Text.
    void textChar(char16_t c);
    void textByte(unsigned char b);
    void putChar(char16_t c);
    void append16(char16_t c);
    void prepareRun();
    void flushRun();
    const char16_t *currentTable();
    const char16_t *tableFor(int codePage) const;

    // Paragraphs and formats.
    void paragraphEnd();
    void openBlock();
    void finishBlock();
    QTextListFormat::Style listStyle(const ParaProps &p) const;
    const QTextCharFormat &charFormat(const CharProps &p);
    const QTextBlockFormat &blockFormat(const ParaProps &p);
    void addTab(int twips);
    int internAffix(const QString &prefix, const QString &suffix);

    // Tables.
    void commitFont();
    void commitColor();
    std::optional<QColor> color(int index) const;

    // Pictures.
    void finishPicture(qsizetype rawStart, qsizetype closePos);
    void finishObject(qsizetype rawStart, qsizetype closePos);
    void insertImage(const QTextImageFormat &format);
    QTextImageFormat imageFormat(const QImage &image, qreal width, qreal height);
    QImage placeholder(qreal width, qreal height);
    qsizetype rawGroupStart(qsizetype wordStart) const;

    // All text, blocks, lists and images go in through this cursor, which ends up after the
    // inserted content.
    QTextCursor &m_cursor;
    QTextDocument *m_doc;
    const bool m_wholeDocument;
    // The bytes given to run(); picture and object groups are copied from them by offset.
    const char *m_data = nullptr;
    qsizetype m_size = 0;

    // Never empty: the first entry stands for the body and groupClose never pops it.
    std::vector<State> m_stack;
    qsizetype m_depth = 0;     // open groups, skipped ones included
    qsizetype m_skipDepth = 0; // > 0 inside a group whose content is passed over
    // Set when the outermost group closes; run() then stops reading.
    bool m_done = false;
    std::function<bool(double)> m_progress;
    qsizetype m_nextReport = 0; // offset in the data at which progress is told next
    bool m_star = false;        // "\*" seen: the next control word names an optional destination
    // Each escaped byte, control word or text byte counts as one; text line ends do not.
    int m_ucSkip = 0;           // fallback characters still to pass over after \u

    // Document.
    int m_ansiCodePage = 1250;
    // Font number used wherever CharProps::font is -1.
    int m_deff = 0;
    struct FontEntry
    {
        QString name;
        int codePage = 0; // 0: the document's code page
    };
    QHash<int, FontEntry> m_fonts;
    // nullopt for entries that gave no red, green or blue, which stand for the automatic colour.
    std::vector<std::optional<QColor>> m_colors;

    // Font table entry being read.
    bool m_fontPending = false;
    int m_fontNumber = 0;
    // \fcharset of the entry, -1 when none was given.
    int m_fontCharset = -1;
    int m_fontCpg = 0;
    QString m_fontName;
    // Colour table entry being read.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorHasParts = false;

    // Text run waiting for insertion.
    QString m_run;
    // The character properties m_run was collected with; a change ends the run.
    CharProps m_runProps;
    // Starts true so the first text compares its properties with m_runProps.
    bool m_charDirty = true;
    // A high surrogate waiting for its low half; anything else arriving first turns it into
    // U+FFFD.
    char16_t m_pendingHigh = 0;
    // INT_MIN matches no font, forcing currentTable to look the table up again after fonts or code
    // pages change.
    int m_tableFont = INT_MIN;
    const char16_t *m_table = nullptr;

    // Paragraphs.
    bool m_pendingBreak = false;
    bool m_blockKnown = false; // the current block was made with m_blockPara and m_blockChar
    ParaProps m_blockPara;
    CharProps m_blockChar;
    // Text or a picture went into the current paragraph; \sect ends a paragraph only when this is
    // set.
    bool m_paraHasContent = false;
    // The cursor's formats when the parser began; a paste gives each new block these until its
    // paragraph mark.
    QTextBlockFormat m_origBlockFormat;
    QTextCharFormat m_origCharFormat;
    struct OpenList
    {
        QPointer<QTextList> list;
        int style = 0;
        int ls = 0;
        int count = 0; // paragraphs in the list
    };
    // One slot per \ilvl level, 0 to 8; a slot is reset when a paragraph outside a list or at a
    // lower level ends.
    std::array<OpenList, 9> m_openLists;
    qint64 m_listWork = 0;        // list paragraphs Qt has revisited so far
    bool m_pnInParagraph = false; // a \pn group was read in the current paragraph
    bool m_pnRestart = false;
    // A \listtext group was read in the current paragraph, and whether it held a digit; listStyle
    // guesses bullet or number from them.
    bool m_listTextSeen = false;
    bool m_listTextDigit = false;
    // Set by \tqr, \tqc or \tqdec, used by the next \tx only, then back to a left tab.
    int m_nextTabType = QTextOption::LeftTab;
    // Each distinct tab set is stored once; paragraphs refer to it by index, and index 0 is the
    // empty set.
    std::vector<QList<QTextOption::Tab>> m_tabSets{1};
    // Parallel to m_tabSets: a key describing every stop of the set, in order.
    std::vector<QByteArray> m_tabKeys{1};
    QHash<QByteArray, int> m_tabIndex;
    // Number prefix and suffix pairs; index 0 is the empty pair.
    std::vector<std::pair<QString, QString>> m_affixes{1};
    QHash<QString, int> m_affixIndex;

    // Old-style numbering group being read.
    struct Pn
    {
        int kind = PnNone;
        int style = QTextListFormat::ListDecimal;
        bool restart = false;
        QString prefix, suffix;
    } m_pn;
    // Text of the \pntxta or \pntxtb group being read, up to 64 characters.
    QString m_pnText;

    // List tables.
    std::vector<int> m_levelNumbering; // \levelnfc of each level of the list being read
    int m_listId = 0;
    int m_overrideListId = 0, m_overrideLs = 0;
    QHash<int, std::vector<int>> m_lists; // \listid -> numbering of each level
    QHash<int, int> m_overrides;          // \ls -> \listid

    // Picture being read.
    struct Picture
    {
        // Set by \pngblip, \jpegblip, \dibitmap or a metafile word; Unknown with no data means
        // nothing to show.
        Kw kind = Kw::Unknown;
        QByteArray data;
        // First hex digit of a pair still waiting for its second; -1 when none. It survives
        // between text spans.
        int hexHigh = -1;
        // Sizes as read; scalex and scaley are percentages, 100 meaning unscaled.
        int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    } m_pict;
    // Embedded object being read; its picture is shown in its place.
    bool m_objectCapture = false;
    qsizetype m_objectStart = -1;
    int m_objw = 0, m_objh = 0;
    // The first picture read inside the current object, shown in its place.
    std::optional<QTextImageFormat> m_objectImage;
    qint64 m_pixelBudget = kMaxPicturePixels;
    QHash<QSize, QImage> m_placeholders; // shared between pictures of one size

    // Cleared when the font or colour table ends, because the formats carry font names and
    // colours.
    QHash<CharProps, QTextCharFormat> m_charFormats;
    // A one-entry cache for blockFormat, since consecutive paragraphs usually share their
    // properties.
    ParaProps m_lastPara;
    QTextBlockFormat m_lastBlockFormat;
    bool m_lastBlockValid = false;
};

Parser::Parser(QTextCursor &cursor, bool wholeDocument)
    : m_cursor(cursor)
    , m_doc(cursor.document())
    , m_wholeDocument(wholeDocument)
{
    m_stack.reserve(64);
    // The body's entry, with default formatting and Dest::Body.
    m_stack.emplace_back();
    // The empty key names tab set 0; addTab extends keys from a set's own key.
    m_tabIndex.insert(QByteArray(), 0);
    // internAffix's key for an empty prefix and suffix is a single QChar(0), so that pair maps to
    // index 0.
    m_affixIndex.insert(QString(QChar(0)), 0);
    m_origBlockFormat = cursor.blockFormat();
    m_origCharFormat = cursor.blockCharFormat();
    // A paste into a list paragraph continues that list.
    if (QTextList *list = cursor.currentList()) {
        // Level 0's slot starts as the list the cursor is in, with its item count, so list limits
        // count its existing paragraphs.
        m_openLists[0].list = list;
        m_openLists[0].style = list->format().style();
        m_openLists[0].count = list->count();
    }
}

void Parser::run(QByteArrayView data)
{
    m_data = data.data();
    m_size = data.size();
    const char *p = m_data;
    const char *const end = p + m_size;
    // Reading stops at the end of the data or once the outermost group has closed.
    while (p < end && !m_done) {
        if (m_progress && p - m_data >= m_nextReport) {
            // Between edit blocks, so that the document is whole whatever the window does.
            constexpr qsizetype kReportEvery = 256 << 10;
            // Progress is told every 256 KiB: after offset 0, next at 262144 bytes, then at
            // 524288.
            m_nextReport = (p - m_data) + kReportEvery;
            m_cursor.endEditBlock();
            const bool go = m_progress(double(p - m_data) / double(m_size));
            m_cursor.beginEditBlock();
            // A false answer ends the read at once.
            if (!go)
                return;
        }
        // Inside a skipped group only braces and \bin lengths matter.
        if (m_skipDepth > 0) {
            p = skipGroups(p, end);
            continue;
        }
        switch (*p) {
        case '{':
            groupOpen();
            ++p;
            break;
        case '}':
            groupClose(p - m_data);
            ++p;
            break;
        case '\\':
            // A backslash followed by a letter is a control word; anything else, a lone backslash
            // at the end included, is a control symbol.
            p = (p + 1 < end && isLetter(p[1])) ? controlWord(p, end) : controlSymbol(p, end);
            break;
        default: {
            // Plain text runs up to the next brace or backslash, so text() gets the whole span at
            // once.
            const char *s = p;
            while (p < end && *p != '{' && *p != '}' && *p != '\\')
                ++p;
            text(s, p);
            break;
        }
        }
    }

    // Inserts the text still collected for the last paragraph.
    flushRun();
    // A whole document starts with its first block already there, so that paragraph gets its
    // formats only from finishBlock; this call gives them to a last paragraph with no \par.
    if (m_wholeDocument) {
        // The paragraph mark that ends the last paragraph stands for the document's own end.
        if (!m_pendingBreak)
            finishBlock();
    } else if (m_pendingBreak) {
        // In a paste a final \par makes a new block, so the text after the cursor goes on in a
        // paragraph of its own.
        openBlock();
    }
}

// A control word: letters, an optional signed number, and an optional blank that belongs to it.
const char *Parser::controlWord(const char *p, const char *end)
{
    // Offset of the backslash; rawGroupStart looks back from it for the group's "{".
    const qsizetype wordStart = p - m_data;
    const char *q = p + 1;
    const char *nameStart = q;
    while (q < end && isLetter(*q))
        ++q;
    const std::string_view name(nameStart, size_t(q - nameStart));
    bool negative = false;
    // A minus counts only when a digit follows: "\li-360" gives -360, while in "\b-" the word has
    // no parameter and the minus stays text.
    if (q + 1 < end && *q == '-' && isDigit(q[1])) {
        negative = true;
        ++q;
    }
    bool hasParam = false;
    qint64 value = 0;
    while (q < end && isDigit(*q)) {
        hasParam = true;
        // Digits past 2^40 are consumed but no longer added, so a long number cannot overflow
        // qint64.
        if (value < (qint64(1) << 40))
            value = value * 10 + (*q - '0');
        ++q;
    }
    if (q < end && *q == ' ')
        ++q;
    if (negative)
        value = -value;
    // Clamps to int: "\fs99999999999" gives INT_MAX, which Fs then limits to kMaxHalfPoints.
    const int param = int(std::clamp<qint64>(value, INT_MIN + 1, INT_MAX));

    // Names longer than 32 letters are never looked up and count as unknown.
    const KwEntry *kw = name.size() <= 32 ? lookupKeyword(name) : nullptr;
    if (kw && kw->kw == Kw::Bin) {
        // Binary data: the given number of bytes follow, whatever they are.
        const qsizetype n = std::min<qsizetype>(std::max(param, 0), end - q);
        if (top().dest == Dest::Pict && m_ucSkip == 0)
            m_pict.data.append(q, n);
        if (m_ucSkip > 0)
            --m_ucSkip;
        return q + n;
    }
    word(kw, hasParam, param, wordStart);
    return q;
}

const char *Parser::controlSymbol(const char *p, const char *end)
{
    // A backslash as the last byte ends lexing.
    if (p + 1 >= end)
        return end;
    const char c = p[1];
    if (c == '\'') {
        // \'hh: one byte in the current code page. Broken escapes give what digits there are.
        const int h1 = p + 2 < end ? hexValue(p[2]) : -1;
        // "\'" with no hex digit consumes just the two characters; one digit alone gives that
        // digit's value.
        if (h1 < 0)
            return p + 2;
        const int h2 = p + 3 < end ? hexValue(p[3]) : -1;
        if (m_ucSkip > 0)
            --m_ucSkip;
        else
            textByte(static_cast<unsigned char>(h2 < 0 ? h1 : h1 * 16 + h2));
        return p + (h2 < 0 ? 3 : 4);
    }
    // Any other control symbol also counts as one fallback character.
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return p + 2;
    }
    switch (c) {
    // Marks the next control word as an optional destination; a brace or text clears the mark.
    case '*':
        m_star = true;
        break;
    case '\\':
    case '{':
    case '}':
        // Escaped backslash and braces are literal text.
        textChar(char16_t(c));
        break;
    case '~':
        // No-break space, soft hyphen and non-breaking hyphen, as Unicode characters.
        textChar(0x00A0);
        break;
    case '-':
        textChar(0x00AD);
        break;
    case '_':
        textChar(0x2011);
        break;
    // A backslash before a line end ends the paragraph when in the body.
    case '\r':
    case '\n':
        if (top().dest == Dest::Body)
            paragraphEnd();
        break;
    default:
        break;
    }
    return p + 2;
}

// Inside a passed-over group only braces count, and binary data must not be read as braces.
const char *Parser::skipGroups(const char *p, const char *end)
{
    while (p < end) {
        const char c = *p;
        if (c == '{') {
            ++m_skipDepth;
            // m_depth follows the skipped braces too, so groupClose sees the right depth when the
            // skipped group closes.
            ++m_depth;
            ++p;
        } else if (c == '}') {
            // The brace that closes the group skip began on; groupClose pops its entry and ends
            // any destination it opened.
            if (--m_skipDepth == 0) {
                groupClose(p - m_data);
                return p + 1;
            }
            --m_depth;
            ++p;
        } else if (c == '\\') {
            if (p + 1 < end && isLetter(p[1])) {
                const char *q = p + 1;
                while (q < end && isLetter(*q))
                    ++q;
                // Only "\bin" exactly; longer names starting with those letters are ordinary
                // words.
                const bool isBin = q - p == 4 && std::string_view(p + 1, 3) == "bin";
                qint64 value = 0;
                while (q < end && isDigit(*q)) {
                    if (value < (qint64(1) << 40))
                        value = value * 10 + (*q - '0');
                    ++q;
                }
                if (q < end && *q == ' ')
                    ++q;
                // Binary bytes are stepped over so braces among them are not counted.
                if (isBin)
                    q += std::min<qint64>(value, end - q);
                p = q;
            } else {
                // Two bytes for a control symbol, so "\{" and "\}" are not braces; an escape's hex
                // digits are read as ordinary bytes.
                p = std::min(p + 2, end);
            }
        } else {
            ++p;
        }
    }
    return p;
}

// ---------------------------------------------------------------------------------------------
// Groups

// The entry of the innermost group, made its own before it changes (copy on write).
State *Parser::mut()
{
    State &t = m_stack.back();
    // The innermost group already owns this entry.
    if (t.shared == 0)
        return &t;
    // At the cap a change cannot be recorded; callers ignore the change or skip the destination.
    if (m_stack.size() >= kMaxStates)
        return nullptr;
    // Trace "{\b{\i x}}": "{" shares the base; \b copies it to A; "{" shares A; \i copies A to B,
    // bold and italic; each "}" pops an owned entry.
    --t.shared;
    State copy = t;
    copy.shared = 0;
    // The copy holds the formatting only; the destination it shows was opened by a group further
    // out.
    copy.owner = false;
    copy.rawStart = -1;
    m_stack.push_back(copy);
    return &m_stack.back();
}

void Parser::groupOpen()
{
    ++m_depth;
    // The new group shares the current entry until it changes something.
    ++top().shared;
    m_ucSkip = 0;
    m_star = false;
}

void Parser::groupClose(qsizetype pos)
{
    // Clears any skip, needed when skipGroups calls here at the end of the skipped group.
    m_skipDepth = 0;
    m_ucSkip = 0;
    m_star = false;
    // A "}" before any "{" is ignored.
    if (m_depth == 0)
        return;
    // Anything after the outermost group's closing brace is not read.
    if (--m_depth == 0) {
        // The document's outermost group is closed: what follows is not part of it.
        m_done = true;
        return;
    }
    State &t = top();
    // The closing group shared this entry, so there is nothing to pop.
    if (t.shared > 0) {
        --t.shared;
        return;
    }
    if (m_stack.size() == 1)
        return;
    // Copied before pop_back because endDest reads it after the entry is gone.
    const State popped = t;
    m_stack.pop_back();
    // Formatting may return to an outer group's, so the next text compares properties again.
    m_charDirty = true;
    // Only the group that began a destination ends it; inner groups of the same destination that
    // merely changed formatting do not.
    if (popped.owner)
        endDest(popped, pos);
}

void Parser::beginDest(Dest dest, qsizetype rawStart)
{
    State *s = mut();
    // With the stack full the destination cannot be marked, so its whole group is skipped.
    if (!s) {
        startSkip();
        return;
    }
    s->dest = dest;
    s->owner = true;
    s->rawStart = rawStart;
}

void Parser::endDest(const State &popped, qsizetype closePos)
{
    switch (popped.dest) {
    case Dest::FontTable:
        // The last font of the table may have no closing ";".
        commitFont();
        // Cached formats hold font names and code pages by number, so they are built again from
        // the new table.
        m_charFormats.clear();
        m_tableFont = INT_MIN;
        break;
    case Dest::ColorTable:
        // A last colour without ";" is added only when it gave parts.
        if (m_colorHasParts)
            commitColor();
        m_charFormats.clear();
        break;
    case Dest::Pict:
        finishPicture(popped.rawStart, closePos);
        break;
    case Dest::Object:
        // Only the group that started the capture finishes it.
        if (m_objectCapture && popped.rawStart == m_objectStart)
            finishObject(popped.rawStart, closePos);
        break;
    case Dest::PnTxtA:
        // \pntxta holds the text after the number and \pntxtb the text before it, each cut to 32
        // characters.
        m_pn.suffix = m_pnText.left(32);
        break;
    case Dest::PnTxtB:
        m_pn.prefix = m_pnText.left(32);
        break;
    case Dest::Pn:
        // The \pn group is already popped, so mut() writes the numbering into the enclosing
        // group's entry, where the paragraph reads it.
        if (State *s = mut()) {
            s->para.pnKind = m_pn.kind;
            s->para.pnStyle = m_pn.style;
            s->para.pnAffix = internAffix(m_pn.prefix, m_pn.suffix);
            m_pnInParagraph = true;
            m_pnRestart = m_pn.restart;
        }
        break;
    case Dest::List:
        // The first definition of a list id is kept, up to kMaxLists lists.
        if (m_lists.size() < kMaxLists && !m_lists.contains(m_listId))
            m_lists.insert(m_listId, m_levelNumbering);
        break;
    case Dest::ListOverride:
        // An override with no positive \ls number is not stored.
        if (m_overrideLs > 0 && m_overrides.size() < kMaxLists)
            m_overrides.insert(m_overrideLs, m_overrideListId);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Control words

void Parser::word(const KwEntry *entry, bool hasParam, int param, qsizetype wordStart)
{
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    const Kw kw = entry ? entry->kw : Kw::Unknown;
    const bool star = m_star;
    m_star = false;
    // Some writers mark a field's result as optional ("{\\*\\fldrslt"); it is the field's
    // visible text all the same.
    if (star && !isDestination(kw) && kw != Kw::FieldResult) {
        startSkip(); // an optional destination we do not know
        return;
    }
    const Dest dest = top().dest;
    // "\b" and "\b1" turn a property on, "\b0" turns it off.
    const bool on = !hasParam || param != 0;
    if (isDestination(kw) && !destinationAllowed(dest, kw)) {
        startSkip();
        return;
    }

    switch (kw) {
    case Kw::Unknown:
        return;

    // Destinations.
    case Kw::FontTable:
        // A pending font entry from an earlier table is stored before the new table starts.
        commitFont();
        beginDest(Dest::FontTable);
        return;
    case Kw::ColorTable:
        // A new colour table replaces the old one.
        m_colors.clear();
        m_colorHasParts = false;
        m_red = m_green = m_blue = 0;
        beginDest(Dest::ColorTable);
        return;
    case Kw::Pict:
        m_pict = Picture();
        // The picture's "{" offset, so its bytes can be kept when it cannot be shown.
        beginDest(Dest::Pict, rawGroupStart(wordStart));
        return;
    case Kw::Pn:
        m_pn = Pn();
        beginDest(Dest::Pn);
        return;
    case Kw::PnTxtA:
    case Kw::PnTxtB:
        m_pnText.clear();
        beginDest(kw == Kw::PnTxtA ? Dest::PnTxtA : Dest::PnTxtB);
        return;
    case Kw::ListText:
        m_listTextSeen = true;
        beginDest(Dest::ListText);
        return;
    case Kw::ListTable:
        beginDest(Dest::ListTable);
        return;
    case Kw::List:
        m_levelNumbering.clear();
        m_listId = 0;
        beginDest(Dest::List);
        return;
    case Kw::ListLevel:
        // At most nine levels are recorded; \levelnfc in later levels overwrites the ninth.
        if (m_levelNumbering.size() < 9)
            m_levelNumbering.push_back(0);
        beginDest(Dest::ListLevel);
        return;
    case Kw::ListOverrideTable:
        beginDest(Dest::ListOverrideTable);
        return;
    case Kw::ListOverride:
        m_overrideListId = 0;
        m_overrideLs = 0;
        beginDest(Dest::ListOverride);
        return;
    case Kw::ShpPict:
        return; // a wrapper around the picture that stands for itself
    case Kw::Object:
        // Only one object is captured at a time and only in the body; a nested or misplaced object
        // opens Ignore, which drops its text and skips its destinations.
        if (!m_objectCapture && dest == Dest::Body) {
            const qsizetype start = rawGroupStart(wordStart);
            beginDest(Dest::Object, start);
            // beginDest failing starts a skip instead, so no capture begins.
            if (m_skipDepth == 0) {
                m_objectCapture = true;
                m_objectStart = start;
                m_objw = m_objh = 0;
                m_objectImage.reset();
            }
        } else {
            beginDest(Dest::Ignore);
        }
        return;
    case Kw::FieldResult:
        // The field's shown text stays in the enclosing destination and format.
        return;
    case Kw::Result:
        // The object's picture is shown in its place; other content of its result is not.
        beginDest(Dest::ObjectResult);
        return;
    case Kw::Skip:
        startSkip();
        return;

    // Document. These belong in the document's head; inside a group of its own (a picture
    // kept as bytes, say) they would change the text around it when written back.
    case Kw::AnsiCpg:
        // A code page with no known table is ignored.
        if (dest == Dest::Body && CodePages::highTable(param)) {
            m_ansiCodePage = param;
            // Both reset m_tableFont, since the byte table depends on them.
            m_tableFont = INT_MIN;
        }
        return;
    case Kw::Mac:
    case Kw::Pc:
        if (dest != Dest::Body)
            return;
        m_ansiCodePage = 1252;
        m_tableFont = INT_MIN;
        return;
    case Kw::Deff:
        if (dest != Dest::Body)
            return;
        m_deff = param;
        m_tableFont = INT_MIN;
        return;
    case Kw::Uc:
        if (State *s = mut())
            s->uc = std::clamp(param, 0, 16);
        return;
    case Kw::U: {
        const int code = param < 0 ? param + 65536 : param;
        // Code 0 or a missing parameter inserts nothing.
        if (hasParam && code > 0 && code <= 0xFFFF)
            textChar(char16_t(code));
        // The next uc characters are fallback and are skipped, even when nothing was inserted.
        m_ucSkip = top().uc;
        return;
    }
    case Kw::Bin:
        return; // handled by the lexer

    // Characters and breaks.
    case Kw::Par:
    // Table rows end paragraphs and cells become tabs, so a table reads as tab-separated lines.
    case Kw::Row:
        if (dest == Dest::Body)
            paragraphEnd();
        return;
    case Kw::Sect:
        // A section break ends the paragraph it is in, but makes no empty one of its own.
        if (dest == Dest::Body && m_paraHasContent)
            paragraphEnd();
        return;
    case Kw::Line:
        if (dest == Dest::Body)
            putChar(QChar::LineSeparator);
        return;
    case Kw::Tab:
    case Kw::Cell:
        if (dest == Dest::Body)
            putChar(u'\t');
        return;
    case Kw::SpecialChar:
        textChar(entry->ch);
        return;
    default:
        break;
    }

    // The rest change the group's formatting or feed a table.
    State *s = mut();
    if (!s)
        return;
    CharProps &ch = s->ch;
    ParaProps &para = s->para;
    auto flag = [&](qint32 bit, bool set) {
        ch.flags = set ? (ch.flags | bit) : (ch.flags & ~bit);
        m_charDirty = true;
    };
    switch (kw) {
    case Kw::Plain:
        // \plain resets every character property, the font included back to -1, the default font.
        ch = CharProps();
        m_charDirty = true;
        break;
    case Kw::F:
        // In the font table \f starts a new entry and stores the one before it.
        if (dest == Dest::FontTable) {
            commitFont();
            m_fontPending = true;
            m_fontNumber = param;
            m_fontCharset = -1;
            m_fontCpg = 0;
            m_fontName.clear();
        } else {
            ch.font = param;
            m_charDirty = true;
        }
        break;
    case Kw::Fs:
        // \fs0 or \fs with no number returns to 12 pt.
        ch.halfPoints = param > 0 ? std::min(param, kMaxHalfPoints) : 24;
        m_charDirty = true;
        break;
    case Kw::B:
        flag(Bold, on);
        break;
    case Kw::I:
        flag(Italic, on);
        break;
    case Kw::Ul:
        flag(Underline, on);
        break;
    case Kw::UlNone:
        flag(Underline, false);
        break;
    case Kw::Strike:
        flag(StrikeOut, on);
        break;
    case Kw::Cf:
        // A negative index becomes -1, giving no colour.
        ch.fg = param >= 0 ? param : -1;
        m_charDirty = true;
        break;
    case Kw::Highlight:
        ch.bg = param >= 0 ? param : -1;
        m_charDirty = true;
        break;
    case Kw::Super:
        ch.flags = (ch.flags & ~SubScript) | SuperScript;
        m_charDirty = true;
        break;
    case Kw::Sub:
        ch.flags = (ch.flags & ~SuperScript) | SubScript;
        m_charDirty = true;
        break;
    case Kw::NoSuperSub:
        flag(SuperScript | SubScript, false);
        break;
    case Kw::V:
        flag(Hidden, on);
        break;

    case Kw::Pard:
        // \pard resets every paragraph property, list fields and tab set included.
        para = ParaProps();
        m_nextTabType = QTextOption::LeftTab;
        break;
    case Kw::Ql:
        para.align = AlignLeft;
        break;
    case Kw::Qc:
        para.align = AlignCenter;
        break;
    case Kw::Qr:
        para.align = AlignRight;
        break;
    case Kw::Qj:
        para.align = AlignJustify;
        break;
    case Kw::Li:
        para.li = clampTwips(param);
        break;
    case Kw::Ri:
        para.ri = clampTwips(param);
        break;
    case Kw::Fi:
        para.fi = clampTwips(param);
        break;
    case Kw::Sb:
        // Spacing before and after is never negative.
        para.sb = std::clamp(param, 0, kMaxTwips);
        break;
    case Kw::Sa:
        para.sa = std::clamp(param, 0, kMaxTwips);
        break;
    case Kw::Tqr:
        m_nextTabType = QTextOption::RightTab;
        break;
    case Kw::Tqc:
        m_nextTabType = QTextOption::CenterTab;
        break;
    case Kw::Tqdec:
        m_nextTabType = QTextOption::DelimiterTab;
        break;
    case Kw::Tx:
        addTab(param);
        break;
    case Kw::Ls:
        // Inside an override \ls names the override; elsewhere it puts the paragraph in that
        // override's list.
        if (dest == Dest::ListOverride)
            m_overrideLs = param;
        else
            para.ls = std::max(param, 0);
        break;
    case Kw::Ilvl:
        para.ilvl = std::clamp(param, 0, 8);
        break;

    case Kw::FCharset:
        if (dest == Dest::FontTable)
            m_fontCharset = param;
        break;
    case Kw::Cpg:
        if (dest == Dest::FontTable)
            m_fontCpg = param;
        break;
    case Kw::Red:
    case Kw::Green:
    case Kw::Blue:
        if (dest == Dest::ColorTable) {
            // Each part is clamped to 0..255.
            const int v = std::clamp(param, 0, 255);
            (kw == Kw::Red ? m_red : kw == Kw::Green ? m_green : m_blue) = v;
            m_colorHasParts = true;
        }
        break;

    case Kw::PngBlip:
    case Kw::JpegBlip:
    case Kw::DiBitmap:
    case Kw::OtherPicture:
        // The picture kind counts only directly inside \pict.
        if (dest == Dest::Pict)
            m_pict.kind = kw;
        break;
    case Kw::PicW:
        m_pict.picw = param;
        break;
    case Kw::PicH:
        m_pict.pich = param;
        break;
    case Kw::PicWGoal:
        m_pict.goalw = param;
        break;
    case Kw::PicHGoal:
        m_pict.goalh = param;
        break;
    case Kw::PicScaleX:
        m_pict.scalex = param;
        break;
    case Kw::PicScaleY:
        m_pict.scaley = param;
        break;
    case Kw::ObjW:
        m_objw = param;
        break;
    case Kw::ObjH:
        m_objh = param;
        break;

    case Kw::PnLvlBlt:
        m_pn.kind = PnBullet;
        break;
    case Kw::PnLvlBody:
        m_pn.kind = PnNumbered;
        break;
    case Kw::PnLvlCont:
        m_pn.kind = PnContinue;
        break;
    case Kw::PnDec:
        m_pn.style = QTextListFormat::ListDecimal;
        break;
    case Kw::PnUcRm:
        m_pn.style = QTextListFormat::ListUpperRoman;
        break;
    case Kw::PnLcRm:
        m_pn.style = QTextListFormat::ListLowerRoman;
        break;
    case Kw::PnUcLtr:
        m_pn.style = QTextListFormat::ListUpperAlpha;
        break;
    case Kw::PnLcLtr:
        m_pn.style = QTextListFormat::ListLowerAlpha;
        break;
    case Kw::PnStart:
        // The next numbered paragraph whose \pn set this starts a new list rather than continuing
        // one.
        m_pn.restart = true;
        break;

    case Kw::ListId:
        if (dest == Dest::List)
            m_listId = param;
        else if (dest == Dest::ListOverride)
            m_overrideListId = param;
        break;
    case Kw::LevelNfc:
        if (dest == Dest::ListLevel && !m_levelNumbering.empty())
            m_levelNumbering.back() = param;
        break;
    default:
        break;
    }
}

// The "{" that opens the group of a picture or object, when the control word follows it
// directly (line ends between do not count, blanks would be text); its bytes are kept for
// pictures that cannot be shown.
qsizetype Parser::rawGroupStart(qsizetype wordStart) const
{
    // Example: in "{\*\pict" the search steps over "\*" to the "{"; anything else in between gives
    // -1 and the picture's bytes are not kept.
    qsizetype i = wordStart - 1;
    while (i >= 0 && (m_data[i] == '\r' || m_data[i] == '\n'))
        --i;
    if (i >= 2 && m_data[i] == '*' && m_data[i - 1] == '\\')
        i -= 2;
    return i >= 0 && m_data[i] == '{' ? i : -1;
}

// ---------------------------------------------------------------------------------------------
// Text

void Parser::text(const char *s, const char *e)
{
    m_star = false;
    while (m_ucSkip > 0 && s < e) {
        if (*s != '\r' && *s != '\n')
            --m_ucSkip;
        ++s;
    }
    if (s == e)
        return;
    switch (top().dest) {
    case Dest::Body: {
        if (top().ch.flags & Hidden)
            return;
        // Line ends and other control bytes in RTF text carry no meaning; text of nothing
        // else must not open a paragraph.
        while (s < e && static_cast<unsigned char>(*s) < 0x20 && *s != '\t')
            ++s;
        if (s == e)
            return;
        prepareRun();
        // Plain text after a waiting high surrogate leaves it unpaired, so U+FFFD takes its place.
        if (m_pendingHigh)
            append16(0xFFFD), m_pendingHigh = 0;
        // Bytes from 0x80 up are looked up in the current font's code page table.
        const char16_t *table = currentTable();
        const qsizetype old = m_run.size();
        // One character per byte at most; capacity at least doubles, so long texts grow in few
        // steps.
        const qsizetype need = old + (e - s);
        if (m_run.capacity() < need)
            m_run.reserve(std::max(need, 2 * m_run.capacity()));
        m_run.resize(need);
        QChar *out = m_run.data() + old;
        QChar *o = out;
        // Control bytes other than tab are dropped; m_run is cut back to what was written.
        for (; s < e; ++s) {
            const auto b = static_cast<unsigned char>(*s);
            if (b >= 0x20 && b < 0x80)
                *o++ = QChar(char16_t(b));
            else if (b >= 0x80)
                *o++ = QChar(table[b - 0x80]);
            else if (b == '\t')
                *o++ = QChar(u'\t');
        }
        m_run.resize(old + (o - out));
        return;
    }
    case Dest::Pict:
        // Blanks and line ends among the hex digits are ignored; a last lone digit never becomes a
        // byte.
        for (; s < e; ++s) {
            const int v = hexValue(*s);
            if (v < 0)
                continue;
            if (m_pict.hexHigh < 0) {
                m_pict.hexHigh = v;
            } else {
                m_pict.data.append(char(m_pict.hexHigh * 16 + v));
                m_pict.hexHigh = -1;
            }
        }
        return;
    case Dest::ColorTable:
        for (; s < e; ++s) {
            if (*s == ';')
                commitColor();
        }
        return;
    case Dest::FontTable:
        for (; s < e; ++s) {
            // Each ";" ends a font name; other bytes are decoded in the font's own code page.
            if (*s == ';')
                commitFont();
            else
                textByte(static_cast<unsigned char>(*s));
        }
        return;
    default:
        // Other destinations take the text byte by byte, so textChar keeps only what they collect.
        for (; s < e; ++s)
            textByte(static_cast<unsigned char>(*s));
        return;
    }
}

// One byte of text given as an escape or read outside the document body.
void Parser::textByte(unsigned char b)
{
    if (b == '\r' || b == '\n')
        return;
    if (top().dest == Dest::FontTable) {
        // Bytes count toward a name only while an entry is pending and its name is under
        // kMaxFontName characters.
        if (!m_fontPending || m_fontName.size() >= kMaxFontName)
            return;
        // The font's \cpg wins when a table exists for it, else its \fcharset; tableFor falls back
        // to the document's code page.
        int cp = m_fontCpg;
        if (!CodePages::highTable(cp))
            cp = CodePages::forCharset(m_fontCharset);
        const char16_t *t = tableFor(cp);
        m_fontName.append(QChar(b < 0x80 ? char16_t(b) : t[b - 0x80]));
        return;
    }
    textChar(b < 0x80 ? char16_t(b) : currentTable()[b - 0x80]);
}

void Parser::textChar(char16_t c)
{
    if ((c == u'\r' || c == u'\n') && top().dest != Dest::Body)
        return;
    switch (top().dest) {
    case Dest::Body:
        putChar(c);
        break;
    case Dest::FontTable:
        if (m_fontPending && m_fontName.size() < kMaxFontName)
            m_fontName.append(QChar(c));
        break;
    case Dest::PnTxtA:
    case Dest::PnTxtB:
        if (m_pnText.size() < 64)
            m_pnText.append(QChar(c));
        break;
    case Dest::ListText:
        // A digit in \listtext makes an unresolved list numbered rather than bulleted.
        if (c >= u'0' && c <= u'9')
            m_listTextDigit = true;
        break;
    default:
        break;
    }
}

// A character of the document body; surrogate pairs are joined and lone halves replaced.
void Parser::putChar(char16_t c)
{
    if (top().ch.flags & Hidden)
        return;
    prepareRun();
    // A high surrogate waits for the next character; two in a row make the first U+FFFD.
    if (QChar::isHighSurrogate(c)) {
        if (m_pendingHigh)
            append16(0xFFFD);
        m_pendingHigh = c;
        return;
    }
    if (QChar::isLowSurrogate(c)) {
        if (m_pendingHigh) {
            append16(m_pendingHigh);
            append16(c);
            m_pendingHigh = 0;
        } else {
            // A low surrogate with no high half before it becomes U+FFFD.
            append16(0xFFFD);
        }
        return;
    }
    if (m_pendingHigh) {
        append16(0xFFFD);
        m_pendingHigh = 0;
    }
    switch (c) {
    case u'\r':
    case u'\n':
        return; // paragraphs end only with \par
    case QChar::ParagraphSeparator:
        // Inserted text starts a new block at U+2029, so it becomes a line break inside the
        // paragraph.
        c = QChar::LineSeparator;
        break;
    // These have meaning in QTextDocument, so text cannot be taken for an inline object or a frame
    // boundary.
    case QChar::ObjectReplacementCharacter:
    case 0xFDD0: // Qt's frame marks
    case 0xFDD1:
        c = QChar::ReplacementCharacter;
        break;
    default:
        break;
    }
    append16(c);
}

void Parser::append16(char16_t c)
{
    m_run.append(QChar(c));
}

// Called before text joins the run: opens the paragraph and starts a new run on a new format.
void Parser::prepareRun()
{
    // The deferred block is made only now that the paragraph has content.
    if (m_pendingBreak)
        openBlock();
    m_paraHasContent = true;
    if (m_charDirty) {
        m_charDirty = false;
        // A new run starts only when properties really differ; "{\b}x" after a closed group leaves
        // the same run going.
        if (!(top().ch == m_runProps)) {
            flushRun();
            m_runProps = top().ch;
        }
    }
}

void Parser::flushRun()
{
    // A run may not end on a waiting high surrogate.
    if (m_pendingHigh) {
        append16(0xFFFD);
        m_pendingHigh = 0;
    }
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, charFormat(m_runProps));
    // resize(0) keeps the capacity for the next run.
    m_run.resize(0);
}

const char16_t *Parser::tableFor(int codePage) const
{
    if (const char16_t *t = CodePages::highTable(codePage))
        return t;
    return CodePages::highTable(m_ansiCodePage);
}

// Bytes of text are in the code page of the current font's character set, else the document's.
const char16_t *Parser::currentTable()
{
    // The table is cached per font number; m_tableFont is reset when fonts or code pages change.
    const int font = top().ch.font < 0 ? m_deff : top().ch.font;
    if (font != m_tableFont || !m_table) {
        m_tableFont = font;
        const auto it = m_fonts.constFind(font);
        m_table = tableFor(it == m_fonts.cend() ? 0 : it->codePage);
    }
    return m_table;
}

// ---------------------------------------------------------------------------------------------
// Paragraphs and formats

void Parser::paragraphEnd()
{
    flushRun();
    // A second \par in a row first makes the waiting block, so the empty paragraph between them
    // exists.
    if (m_pendingBreak)
        openBlock();
    finishBlock();
    m_pendingBreak = true;
}

void Parser::openBlock()
{
    m_pendingBreak = false;
    m_paraHasContent = false;
    // A whole document gives each new block its formats at once, so finishBlock can skip the
    // common case.
    if (m_wholeDocument) {
        // The paragraph's format is usually set before its text: start the block with it,
        // and remember it so that the paragraph mark need not look at the block again.
        m_cursor.insertBlock(blockFormat(top().para), charFormat(top().ch));
        m_blockPara = top().para;
        m_blockChar = top().ch;
        m_blockKnown = true;
    } else {
        // In a paste, the text after the cursor ends up in the last block; it keeps its own
        // paragraph's format and each pasted paragraph takes its format when it ends.
        m_cursor.insertBlock(m_origBlockFormat, m_origCharFormat);
    }
}

QTextListFormat::Style Parser::listStyle(const ParaProps &p) const
{
    // \ls wins: override number, then list id, then that level's numbering, with \ilvl clamped to
    // the last defined level; \ilvl5 in a list of three levels uses level 2.
    if (p.ls > 0) {
        const auto ov = m_overrides.constFind(p.ls);
        if (ov != m_overrides.cend()) {
            const auto list = m_lists.constFind(*ov);
            if (list != m_lists.cend() && !list->empty()) {
                const size_t level = std::min<size_t>(p.ilvl, list->size() - 1);
                return styleFromLevelNumbering((*list)[level]);
            }
        }
        // An override or list not in the tables falls back to the \listtext guess.
        return m_listTextDigit ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
    }
    if (p.pnKind == PnBullet)
        return QTextListFormat::ListDisc;
    if (p.pnKind == PnNumbered)
        return QTextListFormat::Style(p.pnStyle);
    // A \listtext with no \pn or \ls still makes the paragraph a list item.
    if (m_listTextSeen)
        return m_listTextDigit ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
    return QTextListFormat::ListStyleUndefined;
}

// The paragraph mark: the current paragraph takes the group's paragraph format, list
// membership and the character format of the mark (which sizes an empty line).
void Parser::finishBlock()
{
    const ParaProps &pp = top().para;
    const QTextListFormat::Style style = listStyle(pp);

    QTextList *list = nullptr;
    // A paragraph outside a list closes every open list, so a later list paragraph starts a new
    // list.
    if (style == QTextListFormat::ListStyleUndefined) {
        for (OpenList &l : m_openLists)
            l = OpenList();
        // Only set in a whole document; a paste always sets the formats below.
        if (m_blockKnown && m_blockPara == pp && m_blockChar == top().ch) {
            // The block was made with the formats it needs (the common case).
            m_blockKnown = false;
            m_pnInParagraph = m_pnRestart = m_paraHasContent = false;
            m_listTextSeen = m_listTextDigit = false;
            return;
        }
    } else {
        const int level = pp.ilvl;
        // Deeper levels close when a paragraph at this level ends.
        for (int i = level + 1; i < int(m_openLists.size()); ++i)
            m_openLists[i] = OpenList();
        OpenList &slot = m_openLists[level];
        const bool numbered = !RtfFormat::isBulletStyle(style);
        // Qt revisits every paragraph of a list when one is added, so a long list costs the
        // square of its length. Bullet lists are cut into parts, which looks the same; a
        // numbered list is cut only once a document has spent a lot on its lists.
        const bool tooLong =
            slot.count >=
            (numbered && m_listWork < kListWorkBudget ? kMaxNumberedListLength : kMaxListLength);
        // A new list starts with no list yet, a change of style or override, past the length
        // limit, or on a \pnstart restart of a numbered paragraph.
        if (!slot.list || slot.style != style || slot.ls != pp.ls || tooLong ||
            (numbered && m_pnInParagraph && m_pnRestart)) {
            QTextListFormat lf;
            lf.setStyle(style);
            lf.setIndent(0);
            // Only \pn numbering carries a prefix and suffix.
            if (numbered && pp.pnKind == PnNumbered) {
                const auto &[prefix, suffix] = m_affixes[pp.pnAffix];
                lf.setNumberPrefix(prefix);
                lf.setNumberSuffix(suffix);
            }
            // createList makes the current paragraph the new list's first item.
            slot.list = m_cursor.createList(lf);
            slot.style = style;
            slot.ls = pp.ls;
            slot.count = 0;
        }
        list = slot.list;
        // m_listWork grows by the list's new length.
        m_listWork += ++slot.count;
    }

    // The block format carries the list membership (the object index).
    QTextBlockFormat want = blockFormat(pp);
    // setBlockFormat replaces the whole format, so without this index the block would leave its
    // list.
    if (list)
        want.setObjectIndex(list->objectIndex());
    const QTextBlock block = m_cursor.block();
    // Formats are set only when they differ, sparing needless document changes.
    if (block.blockFormat() != want)
        m_cursor.setBlockFormat(want);
    const QTextCharFormat &cf = charFormat(top().ch);
    if (block.charFormat() != cf)
        m_cursor.setBlockCharFormat(cf);

    // Per-paragraph list and content state starts fresh for the next paragraph.
    m_blockKnown = false;
    m_pnInParagraph = m_pnRestart = m_paraHasContent = false;
    m_listTextSeen = m_listTextDigit = false;
}

const QTextCharFormat &Parser::charFormat(const CharProps &p)
{
    auto it = m_charFormats.find(p);
    if (it != m_charFormats.end())
        return *it;
    QTextCharFormat f;
    // Font -1 uses the \deff font; an unknown number or an empty name leaves the family unset.
    const auto font = m_fonts.constFind(p.font < 0 ? m_deff : p.font);
    if (font != m_fonts.cend() && !font->name.isEmpty())
        f.setFontFamilies({font->name});
    // Half-points to points: \fs24 gives 12 pt.
    f.setFontPointSize(p.halfPoints / 2.0);
    if (p.flags & Bold)
        f.setFontWeight(QFont::Bold);
    if (p.flags & Italic)
        f.setFontItalic(true);
    if (p.flags & Underline)
        f.setFontUnderline(true);
    if (p.flags & StrikeOut)
        f.setFontStrikeOut(true);
    if (p.flags & SuperScript)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (p.flags & SubScript)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // Any index holding a colour sets the foreground, index 0 included.
    if (const auto c = color(p.fg))
        f.setForeground(*c);
    if (p.bg > 0) {
        if (const auto c = color(p.bg))
            f.setBackground(*c);
    }
    // The cache is cleared beyond 4096 formats; callers use the returned reference before the next
    // call.
    if (m_charFormats.size() > 4096)
        m_charFormats.clear();
    return *m_charFormats.insert(p, f);
}

const QTextBlockFormat &Parser::blockFormat(const ParaProps &p)
{
    // Same properties as the last call: the cached format is reused.
    if (m_lastBlockValid && p == m_lastPara)
        return m_lastBlockFormat;
    QTextBlockFormat f;
    switch (p.align) {
    case AlignCenter:
        f.setAlignment(Qt::AlignHCenter);
        break;
    case AlignRight:
        f.setAlignment(Qt::AlignRight);
        break;
    case AlignJustify:
        f.setAlignment(Qt::AlignJustify);
        break;
    default:
        break;
    }
    // Only non-zero values are set; \li720 gives a 48-pixel left margin.
    if (p.li)
        f.setLeftMargin(RtfFormat::pixelsFromTwips(p.li));
    if (p.fi)
        f.setTextIndent(RtfFormat::pixelsFromTwips(p.fi));
    if (p.ri)
        f.setRightMargin(RtfFormat::pixelsFromTwips(p.ri));
    if (p.sb)
        f.setTopMargin(RtfFormat::pixelsFromTwips(p.sb));
    if (p.sa)
        f.setBottomMargin(RtfFormat::pixelsFromTwips(p.sa));
    if (p.tabs)
        f.setTabPositions(m_tabSets[p.tabs]);
    m_lastPara = p;
    m_lastBlockFormat = f;
    m_lastBlockValid = true;
    return m_lastBlockFormat;
}

// Tab stops accumulate in the paragraph format; each distinct set is stored once.
void Parser::addTab(int twips)
{
    State &s = top();
    const int type = m_nextTabType;
    // The pending tab type is used up by this \tx even when the stop is dropped.
    m_nextTabType = QTextOption::LeftTab;
    if (m_tabSets[s.para.tabs].size() >= kMaxTabs || m_tabSets.size() >= kMaxTabSets)
        return;
    const int pos = std::clamp(twips, 0, kMaxTwips);
    // Each set is named by its stops in order: from the empty set, "\tx720\tqr\tx1440" gives keys
    // "0720;" then "0720;11440;", indices 1 and 2, which a later paragraph with the same stops
    // reuses.
    QByteArray key = m_tabKeys[s.para.tabs];
    key.append(char('0' + type)).append(QByteArray::number(pos)).append(';');
    auto it = m_tabIndex.constFind(key);
    if (it == m_tabIndex.cend()) {
        QList<QTextOption::Tab> tabs = m_tabSets[s.para.tabs];
        tabs.append(QTextOption::Tab(RtfFormat::pixelsFromTwips(pos), QTextOption::TabType(type),
                                     type == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
        m_tabSets.push_back(tabs);
        m_tabKeys.push_back(key);
        it = m_tabIndex.insert(key, int(m_tabSets.size() - 1));
    }
    s.para.tabs = *it;
}

int Parser::internAffix(const QString &prefix, const QString &suffix)
{
    // QChar(0) joins the halves, so "(" with ")" and "()" with "" give different keys.
    const QString key = prefix + QChar(0) + suffix;
    const auto it = m_affixIndex.constFind(key);
    if (it != m_affixIndex.cend())
        return *it;
    // Past 1024 pairs new ones get index 0, meaning no prefix or suffix.
    if (m_affixes.size() > 1024)
        return 0;
    m_affixes.emplace_back(prefix, suffix);
    const int id = int(m_affixes.size() - 1);
    m_affixIndex.insert(key, id);
    return id;
}

// ---------------------------------------------------------------------------------------------
// Tables

void Parser::commitFont()
{
    if (!m_fontPending)
        return;
    m_fontPending = false;
    // At the cap only numbers already in the table may be defined again.
    if (m_fonts.size() >= kMaxFonts && !m_fonts.contains(m_fontNumber))
        return;
    FontEntry entry;
    entry.name = m_fontName.trimmed();
    // \cpg is used when a table exists for it, else the code page of the \fcharset.
    entry.codePage =
        CodePages::highTable(m_fontCpg) ? m_fontCpg : CodePages::forCharset(m_fontCharset);
    m_fonts.insert(m_fontNumber, entry);
    m_fontName.clear();
    m_tableFont = INT_MIN;
}

void Parser::commitColor()
{
    // Past kMaxColors entries are not added, so higher indices find no colour.
    if (m_colors.size() < size_t(kMaxColors)) {
        // An entry of ";" alone is the automatic colour.
        if (m_colorHasParts)
            m_colors.emplace_back(QColor(m_red, m_green, m_blue));
        else
            m_colors.emplace_back(std::nullopt);
    }
    m_red = m_green = m_blue = 0;
    m_colorHasParts = false;
}

std::optional<QColor> Parser::color(int index) const
{
    if (index < 0 || size_t(index) >= m_colors.size())
        return std::nullopt;
    return m_colors[size_t(index)];
}

// ---------------------------------------------------------------------------------------------
// Pictures

void Parser::finishPicture(qsizetype rawStart, qsizetype closePos)
{
    // Taken out and reset so the next \pict starts empty.
    Picture pic = std::move(m_pict);
    m_pict = Picture();
    // A \pict with neither kind nor data inserts nothing.
    if (pic.kind == Kw::Unknown && pic.data.isEmpty())
        return;

    QByteArray bytes = pic.data;
    const char *imageType = nullptr;
    if (pic.kind == Kw::PngBlip) {
        imageType = "PNG";
    } else if (pic.kind == Kw::JpegBlip) {
        imageType = "JPEG";
    } else if (pic.kind == Kw::DiBitmap && pic.data.size() > 40) {
        // A device-independent bitmap: the BMP file header is all that is missing.
        const quint32 fileSize = quint32(pic.data.size() + 14);
        // Info header size at offset 0, bits per pixel at 14 and colours used at 32.
        const quint32 headerSize = quint32(qFromLittleEndian<quint32>(pic.data.constData()));
        quint32 colors = qFromLittleEndian<quint32>(pic.data.constData() + 32);
        const quint16 bits = qFromLittleEndian<quint16>(pic.data.constData() + 14);
        // No colour count with 8 or fewer bits means a full palette: 8 bits give 256.
        if (colors == 0 && bits <= 8)
            colors = 1u << bits;
        // Pixels begin after both headers and 4 bytes per palette entry: a 40-byte header with 256
        // colours gives 14 + 40 + 1024 = 1078.
        const quint32 offset =
            14 + std::min<quint32>(headerSize, 1024) + 4 * std::min(colors, 256u);
        char header[14] = {'B', 'M'};
        qToLittleEndian(fileSize, header + 2);
        qToLittleEndian(quint32(0), header + 6);
        qToLittleEndian(offset, header + 10);
        bytes = QByteArray(header, 14) + pic.data;
        imageType = "BMP";
    }
    QImage image;
    if (imageType) {
        // A small file may unpack to a huge bitmap: the document gets a bounded amount of
        // pixels, pictures beyond it are shown as placeholders (and kept as read).
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, imageType);
        // The size comes from the header before any decoding.
        const QSize size = reader.size();
        const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : -1;
        // Decoded only when it fits the remaining budget, which is then reduced.
        if (pixels > 0 && pixels <= m_pixelBudget && reader.read(&image))
            m_pixelBudget -= pixels;
    }

    // Goal size in twips first, then the decoded image in pixels, then metafile extents, then
    // \picw in pixels, else 32 pixels; \picwgoal1440 with \picscalex50 gives 720 twips, 48 pixels.
    auto size = [&](int goal, int ext, int imagePixels, int scale) {
        qint64 twips = 0;
        if (goal > 0)
            twips = goal;
        else if (imagePixels > 0)
            twips = qint64(imagePixels) * RtfFormat::TwipsPerPixel;
        else if (ext > 0 && pic.kind == Kw::OtherPicture)
            twips = qint64(ext) * 1440 / 2540; // metafile extents are in 0.01 mm
        else if (ext > 0)
            twips = qint64(ext) * RtfFormat::TwipsPerPixel;
        else
            twips = 32 * RtfFormat::TwipsPerPixel;
        // Capped before scaling and clamped to 1..kMaxPictureTwips after it.
        twips = std::min<qint64>(twips, kMaxPictureTwips);
        if (scale > 0 && scale != 100)
            twips = twips * std::min(scale, 100000) / 100;
        return RtfFormat::pixelsFromTwips(int(std::clamp<qint64>(twips, 1, kMaxPictureTwips)));
    };
    const qreal w = size(pic.goalw, pic.picw, image.width(), pic.scalex);
    const qreal h = size(pic.goalh, pic.pich, image.height(), pic.scaley);

    const bool shown = !image.isNull();
    // A picture not decoded is shown as a grey box of its computed size.
    QTextImageFormat format = imageFormat(shown ? image : placeholder(w, h), w, h);
    // Shown PNG and JPEG pictures keep their own bytes; others keep their whole group, from "{" to
    // "}", when its start was found.
    if (shown && (pic.kind == Kw::PngBlip || pic.kind == Kw::JpegBlip)) {
        format.setProperty(RtfFormat::PictureBlip, pic.data);
        format.setProperty(RtfFormat::PictureBlipType,
                           pic.kind == Kw::PngBlip ? RtfFormat::Png : RtfFormat::Jpeg);
    } else if (rawStart >= 0 && closePos > rawStart && closePos < m_size) {
        format.setProperty(RtfFormat::PictureGroup,
                           QByteArray(m_data + rawStart, closePos - rawStart + 1));
    }

    // Inside an object the first picture is kept for the object instead of being inserted.
    if (m_objectCapture) {
        if (!m_objectImage)
            m_objectImage = format;
        return;
    }
    insertImage(format);
}

void Parser::finishObject(qsizetype rawStart, qsizetype closePos)
{
    m_objectCapture = false;
    QTextImageFormat format;
    if (m_objectImage) {
        // The picture's own bytes are dropped; the object's group set below is what the format
        // carries.
        format = *m_objectImage;
        format.clearProperty(RtfFormat::PictureBlip);
        format.clearProperty(RtfFormat::PictureBlipType);
    } else {
        // \objw and \objh in twips, or 32 pixels when missing, clamped like pictures.
        auto px = [](int twips) {
            return RtfFormat::pixelsFromTwips(
                std::clamp(twips > 0 ? twips : 32 * RtfFormat::TwipsPerPixel, 1, kMaxPictureTwips));
        };
        const qreal w = px(m_objw), h = px(m_objh);
        format = imageFormat(placeholder(w, h), w, h);
    }
    // The group of the object replaces any group of its picture.
    format.clearProperty(RtfFormat::PictureGroup);
    if (rawStart >= 0 && closePos > rawStart && closePos < m_size)
        format.setProperty(RtfFormat::PictureGroup,
                           QByteArray(m_data + rawStart, closePos - rawStart + 1));
    m_objectImage.reset();
    insertImage(format);
}

QTextImageFormat Parser::imageFormat(const QImage &image, qreal width, qreal height)
{
    // Resource names must be unique in the document, also over several pastes.
    static const char serialProperty[] = "_orn_rtf_image_serial";
    // The counter lives on the document, so names stay unique over several reads and pastes.
    const qlonglong serial = m_doc->property(serialProperty).toLongLong() + 1;
    m_doc->setProperty(serialProperty, serial);
    const QString name =
        QStringLiteral("%1://%2").arg(QLatin1String(RtfFormat::ImageScheme)).arg(serial);
    // The image is stored in the document under that name; the format refers to it by name.
    m_doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(width);
    format.setHeight(height);
    return format;
}

QImage Parser::placeholder(qreal width, qreal height)
{
    // Rounded up and clamped: 400 × 30.5 pixels gives a 256 × 31 bitmap, scaled to size when
    // drawn.
    QSize size(std::clamp(qCeil(width), 1, kMaxPlaceholderSide),
               std::clamp(qCeil(height), 1, kMaxPlaceholderSide));
    // Beyond 256 sizes, new sizes share a 32 × 32 placeholder.
    if (m_placeholders.size() >= kMaxPlaceholders && !m_placeholders.contains(size))
        size = QSize(32, 32);
    auto it = m_placeholders.find(size);
    if (it == m_placeholders.end())
        it = m_placeholders.insert(size, placeholderImage(size.width(), size.height()));
    return *it;
}

void Parser::insertImage(const QTextImageFormat &format)
{
    // Pictures in hidden text are dropped.
    if (top().ch.flags & Hidden)
        return;
    // Waiting text goes in first, keeping text and picture in order.
    flushRun();
    if (m_pendingBreak)
        openBlock();
    m_paraHasContent = true;
    m_cursor.insertImage(format);
}

} // namespace

// ---------------------------------------------------------------------------------------------

namespace {

// Where the RTF group starts: after a byte order mark and blanks; -1 when it is not RTF.
qsizetype rtfStart(QByteArrayView data)
{
    // A UTF-8 byte order mark is passed over, then blanks and line ends.
    qsizetype i = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < data.size() &&
           (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    // The offset of "{", so the parser's first brace opens the outermost group.
    return data.sliced(i).startsWith("{\\rtf") ? i : -1;
}

} // namespace

bool RtfReader::isRtf(QByteArrayView data)
{
    return rtfStart(data) >= 0;
}

bool RtfReader::readDocument(QByteArrayView rtf, QTextDocument *doc,
                             const std::function<bool(double)> &progress)
{
    const qsizetype start = rtfStart(rtf);
    if (!doc || start < 0)
        return false;
    // Undo is off while the document is built; the earlier setting is restored after.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    // The cleared document keeps one empty block, which the first paragraph fills.
    doc->clear();
    QTextCursor cursor(doc);
    // One edit block around the whole read; run() closes and reopens it around each progress call.
    cursor.beginEditBlock();
    Parser parser(cursor, true);
    parser.setProgress(progress);
    parser.run(rtf.sliced(start));
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    return true;
}

bool RtfReader::insert(QByteArrayView rtf, QTextCursor &cursor)
{
    const qsizetype start = rtfStart(rtf);
    if (cursor.isNull() || start < 0)
        return false;
    // The whole paste, selection removal included, is one undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // Paste mode: new blocks start with the cursor's formats and each takes its own at its
    // paragraph mark.
    Parser parser(cursor, false);
    parser.run(rtf.sliced(start));
    cursor.endEditBlock();
    return true;
}
