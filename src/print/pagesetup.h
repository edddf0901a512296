#pragma once

#include <QLocale>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

/// The page margins in twips and the print request, shared by the page setup dialog, the print
/// preview and printing. They hold for the whole run and are never saved.
struct PageSetup
{
    qint16 LeftMargin = 1440;
    qint16 RightMargin = 1440;
    qint16 TopMargin = 1440;
    qint16 BottomMargin = 1440;
    /// A print button of the page setup dialog or of the preview was pressed; whoever opened
    /// that window prints once it is closed.
    bool PrintRequested = false;
};

/// The one page setup of the program.
PageSetup &pageSetup();

/// A rectangle in twips given by its four edges, as the page arithmetic states them (the right
/// and bottom edges are where the area ends, not its last twip).
struct TwipsRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const TwipsRect &, const TwipsRect &) = default;
};

/// The text area of a page of `pageWidth` × `pageHeight` twips: the page less the margins.
TwipsRect textArea(int pageWidth, int pageHeight, const PageSetup &margins);

/// The numbers of the page setup dialog. Margins are edited in inches and centimetres with two
/// decimals written in the locale's form ("1,00" on a Czech system) and read back by the same
/// rules; twips are whole numbers rounded half to even.
namespace MarginText {

/// The inch lists: 0 to 4 by 0.05 (81 entries, "0,00" … "4,00").
QStringList inchEntries(const QLocale &locale);
/// The centimetre lists: 0 to 10.2 by 0.05 (204 entries, "0,00" … "10,15").
QStringList centimetreEntries(const QLocale &locale);

/// `value` with two decimals.
QString format(double value, const QLocale &locale);
/// The number a text shows; nullopt when it is not one.
std::optional<double> read(QStringView text, const QLocale &locale);

/// The inch text a margin is first shown with: the entry of `inchEntries` nearest to the
/// margin by whole 0.05 steps; empty when that lies beyond the list.
QString firstInchText(int twips, const QStringList &inchEntries, const QLocale &locale);
/// The centimetre text a margin is first shown with.
QString firstCentimetreText(int twips, const QLocale &locale);

/// The partner texts a picked entry gives: centimetres for inches and inches for centimetres
/// (empty when the picked text is not a number).
QString centimetresForInches(QStringView inches, const QLocale &locale);
QString inchesForCentimetres(QStringView centimetres, const QLocale &locale);

/// The margin an inch text gives, in twips; nullopt when it is not a number, is negative or
/// gives more twips than a margin holds (32767).
std::optional<qint16> twips(QStringView inches, const QLocale &locale);

} // namespace MarginText

/// The small page picture of the page setup dialog, in twips of the picture: four dashed lines
/// mark the margins and the text image fills the area between them. Each inch of margin moves
/// a line by 200 twips.
struct PageSketch
{
    static constexpr int Width = 1935;
    static constexpr int Height = 2535;
    /// How far the vertical lines reach down and the horizontal lines across.
    static constexpr int LineLength = 2475;
    static constexpr int LineWidth = 1875;

    int lLeft = 240;    ///< x of the left margin line
    int lRight = 1680;  ///< x of the right margin line
    int lTop = 240;     ///< y of the top margin line
    int lBottom = 2280; ///< y of the bottom margin line

    /// Lines for margins of `inches` (an inch text that is not a number counts as 0).
    static int leftLine(double inches);
    static int rightLine(double inches);
    static int topLine(double inches);
    static int bottomLine(double inches);

    /// Where the text image stands: between the four lines.
    QRect imgText() const { return {lLeft, lTop, lRight - lLeft, lBottom - lTop}; }
};
