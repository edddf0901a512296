#include "print/pagesetup.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kStep = 0.05;
constexpr double kCentimetresPerInch = 2.54;
constexpr int kTwipsPerInch = 1440;
constexpr int kSketchTwipsPerInch = 200;

// Whole numbers round halves to the even neighbour; nearbyint does so in the default
// rounding mode, which the program never changes.
double roundHalfEven(double value)
{
    return std::nearbyint(value);
}

// The lists add the step up in floating point, as they always have: the inch list ends at a
// value a little below 4 (written 4,00) and the centimetre list passes 10.2 just before an
// entry 10,20 would be made.
QStringList entries(double limit, const QLocale &locale)
{
    QStringList out;
    for (double v = 0; v <= limit; v += kStep)
        out.append(MarginText::format(v, locale));
    return out;
}

// A margin in inches as the dialog shows it: with two decimals, read back.
double shownInches(int twips, const QLocale &locale)
{
    const QString text = MarginText::format(double(twips) / kTwipsPerInch, locale);
    return MarginText::read(text, locale).value_or(0);
}

int sketchOffset(double inches)
{
    return int(roundHalfEven(kSketchTwipsPerInch * inches));
}

} // namespace

PageSetup &pageSetup()
{
    static PageSetup setup;
    return setup;
}

TwipsRect textArea(int pageWidth, int pageHeight, const PageSetup &m)
{
    return {m.LeftMargin, m.TopMargin, pageWidth - m.RightMargin, pageHeight - m.BottomMargin};
}

namespace MarginText {

QStringList inchEntries(const QLocale &locale)
{
    return entries(4.0, locale);
}

QStringList centimetreEntries(const QLocale &locale)
{
    return entries(10.2, locale);
}

QString format(double value, const QLocale &locale)
{
    return locale.toString(value, 'f', 2);
}

std::optional<double> read(QStringView text, const QLocale &locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString firstInchText(int twips, const QStringList &inchEntries, const QLocale &locale)
{
    const double index = roundHalfEven(shownInches(twips, locale) / kStep);
    if (index < 0 || index >= double(inchEntries.size()))
        return {};
    return inchEntries.at(qsizetype(index));
}

QString firstCentimetreText(int twips, const QLocale &locale)
{
    return format(shownInches(twips, locale) * kCentimetresPerInch, locale);
}

QString centimetresForInches(QStringView inches, const QLocale &locale)
{
    const std::optional<double> v = read(inches, locale);
    return v ? format(*v * kCentimetresPerInch, locale) : QString();
}

QString inchesForCentimetres(QStringView centimetres, const QLocale &locale)
{
    const std::optional<double> v = read(centimetres, locale);
    return v ? format(*v / kCentimetresPerInch, locale) : QString();
}

std::optional<qint16> twips(QStringView inches, const QLocale &locale)
{
    const std::optional<double> v = read(inches, locale);
    if (!v)
        return std::nullopt;
    const double t = roundHalfEven(*v * kTwipsPerInch);
    if (t < 0 || t > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(t);
}

} // namespace MarginText

int PageSketch::leftLine(double inches)
{
    return sketchOffset(inches);
}

int PageSketch::rightLine(double inches)
{
    return 1865 - sketchOffset(inches);
}

int PageSketch::topLine(double inches)
{
    return sketchOffset(inches);
}

int PageSketch::bottomLine(double inches)
{
    return 2465 - sketchOffset(inches);
}
