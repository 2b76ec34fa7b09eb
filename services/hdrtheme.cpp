#include "services/hdrtheme.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_settings.h"

#include <algorithm>
#include <cmath>

namespace
{
int s_iCode = 2;
int s_iColour = 0x5f5f5f;
bool s_bRound = true;

struct SGroup
{
    int bit;
    int first;  // index of its first placeholder
    int count;
};

// The placeholders, group by group, each group in the order of replacement
// (the text on the main colour, of the text group, comes last).
const char* const kNames[HDRTheme::iNUM_PLACEHOLDERS] = {
    // background (1)
    "STYLE_BACKGROUND+9", "STYLE_BACKGROUND+6", "STYLE_BACKGROUND+5", "STYLE_BACKGROUND+4", "STYLE_BACKGROUND+3",
    "STYLE_BACKGROUND+2", "STYLE_BACKGROUND+1", "STYLE_BACKGROUND",
    // border colour (2)
    "STYLE_BORDERCOLOR+3", "STYLE_BORDERCOLOR+2", "STYLE_BORDERCOLOR+1", "STYLE_BORDERCOLOR",
    // box (4)
    "STYLE_BOXCOLOR+1", "STYLE_BOXCOLOR-1", "STYLE_BOXCOLOR",
    // corner radius (8)
    "STYLE_BORDERRADIUS-3", "STYLE_BORDERRADIUS-2", "STYLE_BORDERRADIUS-1", "STYLE_BORDERRADIUS+1",
    "STYLE_BORDERRADIUS",
    // text (16)
    "STYLE_TEXTCOLOR-9", "STYLE_TEXTCOLOR-8", "STYLE_TEXTCOLOR-4", "STYLE_TEXTCOLOR-1", "STYLE_TEXTCOLOR+1",
    "STYLE_TEXTCOLOR+2", "STYLE_TEXTCOLOR",
    // main (32)
    "STYLE_MAINCOLOR-2", "STYLE_MAINCOLOR-1", "STYLE_MAINCOLOR+1", "STYLE_MAINCOLOR+2", "STYLE_MAINCOLOR+3",
    "STYLE_MAINCOLOR+5", "STYLE_MAINCOLOR",
    // progress-bar text (64)
    "STYLE_PROBARTEXTCOL",
    // selection (128)
    "STYLE_SELECTCOLOR",
    // text (16): the text on the main colour's surfaces (checked buttons,
    // selected items, tabs and menu entries)
    "STYLE_MAINTEXTCOLOR"};

const SGroup kBackground{HDRTheme::iGROUP_BACKGROUND, 0, 8};
const SGroup kBorderColour{HDRTheme::iGROUP_BORDERCOLOR, 8, 4};
const SGroup kBox{HDRTheme::iGROUP_BOX, 12, 3};
const SGroup kRadius{HDRTheme::iGROUP_RADIUS, 15, 5};
const SGroup kText{HDRTheme::iGROUP_TEXT, 20, 7};
const SGroup kMain{HDRTheme::iGROUP_MAIN, 27, 7};
const SGroup kProbarText{HDRTheme::iGROUP_PROBARTEXT, 34, 1};
const SGroup kSelect{HDRTheme::iGROUP_SELECT, 35, 1};
// The first text shade that carries reading text ("STYLE_TEXTCOLOR-1"); the
// ones before it are the dim shades of switched-off controls.
constexpr int kFirstReadingText = 23;
constexpr int kTextOnMain = 36;
constexpr int kTextPlus2 = 25;
constexpr int kBackground5 = 2;  // "STYLE_BACKGROUND+5"; "+4" follows
constexpr int kMainMinus2 = 27;  // "STYLE_MAINCOLOR-2"; "-1" and "+1" follow
constexpr int kMainBare = 33;

// The fixed palettes: one row per placeholder, one column per theme code.
const char* const kPalettes[HDRTheme::iNUM_PLACEHOLDERS][HDRTheme::iNUM_FIXED_THEMES] = {
    {"bebebe", "9e9e99", "9e9e9e", "fefefe", "9e9eae", "aea7a7", "aea79e"},
    {"8e8e8e", "6e6e69", "6e6e6e", "eeeeee", "6e6e7e", "7e7777", "7e776e"},
    {"7e7e7e", "5e5e59", "5e5e5e", "dedede", "5e5e6e", "6e6767", "6e675e"},
    {"6e6e6e", "4e4e49", "4e4e4e", "cecece", "4e4e5e", "5e5757", "5e574e"},
    {"5e5e5e", "3e3e39", "3e3e3e", "bebebe", "3e3e4e", "4e4747", "4e473e"},
    {"4e4e4e", "2e2e29", "2e2e2e", "aeaeae", "2e2e3e", "3e3737", "3e372e"},
    {"3e3e3e", "1e1e19", "1e1e1e", "9e9e9e", "1e1e2e", "2e2727", "2e271e"},
    {"2e2e2e", "0e0e09", "0e0e0e", "8e8e8e", "0e0e1e", "1e1717", "1e170e"},
    {"3f3f3f", "2f2f29", "2f2f2f", "7f7f7f", "2f2f3f", "3f3737", "3f372e"},
    {"2f2f2f", "272721", "272727", "6f6f6f", "272737", "372f2f", "372f27"},
    {"1f1f1f", "1f1f19", "1f1f1f", "5f5f5f", "1f1f2f", "2f2727", "2f271e"},
    {"0f0f0f", "171711", "171717", "4f4f4f", "171727", "271f1f", "271f17"},
    {"5e5e5e", "2e2e29", "2e2e2e", "eeeeee", "2e2e3e", "3e3737", "3e372f"},
    {"3e3e3e", "1e1e19", "1e1e1e", "dedede", "1e1e2e", "2e2727", "2e271f"},
    {"4e4e4e", "272721", "272727", "cecece", "272737", "372f2f", "372f27"},
    {"2px", "1px", "2px", "0px", "2px", "0px", "2px"},
    {"3px", "2px", "3px", "1px", "3px", "1px", "3px"},
    {"4px", "2px", "4px", "1px", "4px", "1px", "4px"},
    {"6px", "6px", "6px", "6px", "6px", "6px", "6px"},
    {"5px", "3px", "5px", "2px", "5px", "2px", "5px"},
    {"414141", "41413b", "414141", "070707", "414151", "514747", "51473f"},
    {"515151", "51514b", "515151", "0f0f0f", "515161", "615757", "61574f"},
    {"919191", "91918b", "919191", "171717", "9191a1", "a19797", "a1978f"},
    {"c1c1c1", "c1c1bb", "c1c1c1", "1f1f1f", "c1c1d1", "d1c7c7", "d1c7bf"},
    {"e1e1e1", "e1e1db", "e1e1e1", "2f2f2f", "e1e1f1", "f1e7e7", "f1e7df"},
    {"f1f1f1", "f1f1eb", "f1f1f1", "373737", "f1f1ff", "fff7f7", "fff7ef"},
    {"d1d1d1", "d1d1cb", "d1d1d1", "272727", "d1d1e1", "e1d7d7", "e1d7cf"},
    {"6f6f7f", "4f4f3f", "4f4f4f", "bfbfbf", "4f4f5f", "5f5757", "5f574f"},
    {"7f7f8f", "5f5f4f", "5f5f5f", "c7c7c7", "5f5f6f", "6f6767", "6f675f"},
    {"9f9faf", "7f7f6f", "7f7f7f", "d7d7d7", "7f7f8f", "8f8787", "8f877f"},
    {"afafbf", "8f8f7f", "8f8f8f", "dfdfdf", "8f8f9f", "9f9797", "9f978f"},
    {"bfbfcf", "9f9f8f", "9f9f9f", "efefef", "9f9faf", "afa7a7", "afa79f"},
    {"dfdfff", "bfbfaf", "bfbfbf", "ffffff", "bfbfcf", "cfc7c7", "cfc7bf"},
    {"8f8f9f", "6f6f5f", "6f6f6f", "cfcfcf", "6f6f7f", "7f7777", "7f776f"},
    {"dfdfff", "e1e1d7", "e1e1e1", "212121", "e1e1f1", "f1e7e7", "f1e7df"},
    {"5fbf5f", "57af57", "57af57", "7fff7f", "57af57", "57af57", "57af57"},
    // The text on the main colour starts from "STYLE_TEXTCOLOR+2".
    {"f1f1f1", "f1f1eb", "f1f1f1", "373737", "f1f1ff", "fff7f7", "fff7ef"}};

struct SEngineColours
{
    unsigned int background;
    unsigned int highlight;
    float highlightOpacity;
    unsigned int line;
    unsigned int fill;
    unsigned int border;
};

const SEngineColours kEngine[HDRTheme::iNUM_FIXED_THEMES] = {
    {0x3e3e3e, 0xffffff, 0.09f, 0xbfbfbf, 0xafafbf, 0x4f4f4f}, {0x1e1e1e, 0xffffff, 0.09f, 0x9f9f8f, 0x9f9f9f, 0x2f2f2f},
    {0x1e1e1e, 0xffffff, 0.09f, 0x9f9f9f, 0x9f9f9f, 0x2f2f2f}, {0x9e9e9e, 0xffffff, 0.22f, 0x5f5f5f, 0x7f7f7f, 0x3f3f3f},
    {0x1e1e2e, 0xffffff, 0.09f, 0x9f9faf, 0x9f9f9f, 0x2f2f2f}, {0x2e2727, 0xffffff, 0.09f, 0xaf9f9f, 0x9f9f9f, 0x2f2f2f},
    {0x2e2727, 0xffffff, 0.09f, 0xaf9f9f, 0x9f9f9f, 0x2f2f2f}};

// Free theme: the factor of each colour placeholder (text group: of the
// mean), dark rule then bright rule; the radius rows are unused here.
const float kFreeFactors[HDRTheme::iNUM_PLACEHOLDERS][2] = {
    {2.0f, 1.5f},  {1.3f, 1.4f},  {1.2f, 1.3f},  {1.0f, 1.2f},  {0.85f, 1.1f}, {0.65f, 1.0f}, {0.45f, 0.9f},
    {0.2f, 0.8f},  {0.65f, 0.8f}, {0.55f, 0.7f}, {0.45f, 0.6f}, {0.35f, 0.5f}, {0.6f, 1.3f},  {0.4f, 1.1f},
    {0.5f, 1.2f},  {0, 0},        {0, 0},        {0, 0},        {0, 0},        {0, 0},        {1.5f, 0.1f},
    {1.7f, 0.15f}, {2.5f, 0.25f}, {3.1f, 0.35f}, {3.5f, 0.45f}, {3.7f, 0.5f},  {3.3f, 0.4f},  {1.0f, 1.1f},
    {1.1f, 1.2f},  {1.3f, 1.4f},  {1.4f, 1.5f},  {1.5f, 1.6f},  {1.7f, 1.8f},  {1.2f, 1.3f},  {0, 0},
    {0, 0},        {3.7f, 0.5f}};
const char* const kFreeRadiusRound[5] = {"4px", "5px", "5px", "6px", "6px"};
const char* const kFreeRadiusSquare[5] = {"0px", "0px", "1px", "6px", "1px"};

void replaceGroupFixed(QString& text, const SGroup& g, int code)
{
    for (int i = g.first; i < g.first + g.count; ++i)
        text.replace(QLatin1String(kNames[i]), QLatin1String(kPalettes[i][code]), Qt::CaseSensitive);
}

double luminanceOf(const QColor& c)
{
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The colour moved towards `target` in twentieths until it reads at `ratio`
// against every colour of `others`; the target itself when no step does.
QColor movedUntilReadable(const QColor& colour, const QColor& target, const QVector<QColor>& others, double ratio)
{
    const auto worst = [&others](const QColor& c) {
        double lowest = 21.0;
        for (const QColor& o : others)
            lowest = std::min(lowest, HDRTheme::ContrastRatio(c, o));
        return lowest;
    };
    for (int step = 0; step <= 20; ++step)
    {
        const double t = step / 20.0;
        const QColor mixed = QColor::fromRgbF(float(colour.redF() + (target.redF() - colour.redF()) * t),
                                              float(colour.greenF() + (target.greenF() - colour.greenF()) * t),
                                              float(colour.blueF() + (target.blueF() - colour.blueF()) * t))
                                 .toRgb();
        if (worst(mixed) >= ratio)
            return mixed;
    }
    return target;
}

// The colour moved in twentieths towards white or towards black, whichever
// takes fewer steps, until it differs from each of `grounds` by `distinct`,
// only to steps on which `text` reads at `ratio`; without a step that
// reaches `distinct`, the step that comes closest.
QColor movedUntilDistinct(const QColor& colour, const QVector<QColor>& grounds, double distinct, const QColor& text,
                          double ratio)
{
    const auto least = [&grounds](const QColor& c) {
        double lowest = 21.0;
        for (const QColor& g : grounds)
            lowest = std::min(lowest, HDRTheme::ContrastRatio(c, g));
        return lowest;
    };
    if (least(colour) >= distinct)
        return colour;
    QColor best = colour;
    double bestLeast = least(colour);
    int bestSteps = 21;
    for (const QColor& target : {QColor(Qt::white), QColor(Qt::black)})
        for (int step = 1; step <= 20 && step < bestSteps; ++step)
        {
            const double t = step / 20.0;
            const QColor mixed = QColor::fromRgbF(float(colour.redF() + (target.redF() - colour.redF()) * t),
                                                  float(colour.greenF() + (target.greenF() - colour.greenF()) * t),
                                                  float(colour.blueF() + (target.blueF() - colour.blueF()) * t))
                                     .toRgb();
            if (HDRTheme::ContrastRatio(mixed, text) < ratio)
                continue;
            const double l = least(mixed);
            if (l >= distinct)
            {
                best = mixed;
                bestSteps = step;
                bestLeast = distinct;
                break;
            }
            if (bestSteps > 20 && l > bestLeast)
            {
                best = mixed;
                bestLeast = l;
            }
        }
    return best;
}

// The colour cells of a theme as the style sheets get them: `cell(i)` gives
// placeholder i's palette value (six hex digits). Every text shade that
// carries reading text (from "STYLE_TEXTCOLOR-1" on) is held to the contrast
// ratio on every background and box shade of the theme, so that no palette
// gives grey on grey. The edit fields' shades ("STYLE_BACKGROUND+5" and "+4")
// are then held to those texts, moved towards black under light text and
// towards white under dark text where the text cannot reach them. The text
// on the main colour's surfaces ("STYLE_MAINTEXTCOLOR") goes the way the
// reading text goes (lighter on a dark theme, darker on a bright one) until
// it reads on the main shades that carry text ("STYLE_MAINCOLOR-2" to "+1"),
// and those shades are moved away from it where it cannot; the text on
// progress bars likewise on the chunks' main shades (up to "+3") and the
// window's shades, and "+2" and "+3" away from it. The dim shades of
// switched-off controls and every other cell stay as they are. Where no
// text colour reads on every background and box shade (a saturated free
// colour), those shades are moved away from the text; the main shades that
// mark selected items are moved until they stand out from the rows, and the
// menu bar's text also reads on the main shade its gradient ends in. The last
// theme's values are kept (GUI thread only).
template <typename Cell>
const QVector<QString>& heldColours(int key, const Cell& cell)
{
    static int s_iKey = -1;
    static QVector<QString> s_vValues;
    if (key == s_iKey)
        return s_vValues;
    QVector<QString> values(HDRTheme::iNUM_PLACEHOLDERS);
    QVector<QColor> colours(HDRTheme::iNUM_PLACEHOLDERS);
    for (int i = 0; i < HDRTheme::iNUM_PLACEHOLDERS; ++i)
    {
        values[i] = cell(i);
        if (i < kRadius.first || i >= kRadius.first + kRadius.count)
            colours[i] = QColor(QLatin1Char('#') + values[i]);
    }
    const double ratio = HDRTheme::dMIN_CONTRAST + 0.1;

    QVector<QColor> grounds;
    for (int i = kBackground.first + 4; i < kBackground.first + kBackground.count; ++i)
        grounds << colours[i];
    for (int i = kBox.first; i < kBox.first + kBox.count; ++i)
        grounds << colours[i];
    QVector<QColor> reading;
    for (int i = kFirstReadingText; i < kText.first + kText.count; ++i)
    {
        colours[i] = HDRTheme::ReadableColour(colours[i], grounds, ratio);
        reading << colours[i];
    }
    const bool lightText =
        luminanceOf(colours[kText.first + kText.count - 1]) > luminanceOf(colours[kBackground.first + 7]);
    const QColor away = lightText ? QColor(Qt::black) : QColor(Qt::white);
    const QColor extreme = lightText ? QColor(Qt::white) : QColor(Qt::black);

    // A colour whose shades span too wide a range for any one text (a
    // saturated free colour: white reads on the dark ones, black on the light
    // ones) gives texts that read on some shades only; those shades are moved
    // away from the text until it reads on every one.
    for (int i = kBackground.first + 4; i < kBackground.first + kBackground.count; ++i)
        colours[i] = movedUntilReadable(colours[i], away, reading, ratio);
    for (int i = kBox.first; i < kBox.first + kBox.count; ++i)
        colours[i] = movedUntilReadable(colours[i], away, reading, ratio);

    for (int i : {kBackground5, kBackground5 + 1})
        colours[i] = movedUntilReadable(colours[i], away, reading, ratio);

    QVector<QColor> mainShades;
    for (int i = kMainMinus2; i < kMainMinus2 + 3; ++i)
        mainShades << colours[i];
    mainShades << colours[kMainBare];
    colours[kTextOnMain] = movedUntilReadable(colours[kTextPlus2], extreme, mainShades, ratio);
    for (int i : {kMainMinus2, kMainMinus2 + 1, kMainMinus2 + 2, kMainBare})
        colours[i] = movedUntilReadable(colours[i], away, {colours[kTextOnMain]}, ratio);

    // A selected item stands out from the others: the main shades that mark
    // selected items ("-2", "-1" and the bare one: lists, item views and the
    // open lists of combo boxes) differ from the rows' backgrounds
    // ("STYLE_BOXCOLOR-1" and the bare one, "STYLE_BACKGROUND+2" in combo
    // boxes) by dMIN_SELECTION_CONTRAST, moved no further than the best text
    // (white or black) still reads on them; the text on them follows
    // them where it no longer reads.
    const QVector<QColor> itemGrounds = {colours[kBox.first + 1], colours[kBox.first + 2],
                                         colours[kBackground.first + 5]};
    for (int i : {kMainMinus2, kMainMinus2 + 1, kMainBare})
        colours[i] = movedUntilDistinct(colours[i], itemGrounds, HDRTheme::dMIN_SELECTION_CONTRAST, extreme, ratio);

    mainShades = {colours[kMainMinus2], colours[kMainMinus2 + 1], colours[kMainMinus2 + 2], colours[kMainBare]};
    colours[kTextOnMain] = movedUntilReadable(colours[kTextOnMain], extreme, mainShades, ratio);

    // The menu bar's gradient ends in "STYLE_MAINCOLOR-2" under its text
    // ("STYLE_TEXTCOLOR"), which reads there too.
    const int menuText = kText.first + kText.count - 1;
    grounds << colours[kMainMinus2];
    colours[menuText] = HDRTheme::ReadableColour(colours[menuText], grounds, ratio);

    // The text on progress bars: on their chunks (main shades up to "+3")
    // and their troughs (the window's shades).
    QVector<QColor> barGrounds = {colours[kMainMinus2],     colours[kMainMinus2 + 1], colours[kMainMinus2 + 3],
                                  colours[kMainMinus2 + 4], colours[kMainBare],       colours[kBackground.first + 6],
                                  colours[kBackground.first + 7]};
    const int probar = kProbarText.first;
    colours[probar] = movedUntilReadable(colours[probar], extreme, barGrounds, ratio);
    for (int i : {kMainMinus2 + 3, kMainMinus2 + 4})
        colours[i] = movedUntilReadable(colours[i], away, {colours[probar]}, ratio);

    // The moved shades keep their order: a shade meant lighter than the one
    // before it is at least as light (both read, so either may stand).
    const auto keepOrder = [&](std::initializer_list<int> ladder) {
        int before = -1;
        for (int i : ladder)
        {
            if (before >= 0 && luminanceOf(colours[i]) < luminanceOf(colours[before]))
                colours[i] = colours[before];
            before = i;
        }
    };
    keepOrder({kBackground5 + 1, kBackground5});
    keepOrder({kMainMinus2, kMainMinus2 + 1, kMainBare, kMainMinus2 + 2, kMainMinus2 + 3, kMainMinus2 + 4});

    for (int i = 0; i < HDRTheme::iNUM_PLACEHOLDERS; ++i)
        if (colours[i].isValid())
            values[i] = colours[i].name().mid(1);
    s_vValues = values;
    s_iKey = key;
    return s_vValues;
}

void replaceHeld(QString& text, const SGroup& g, const QVector<QString>& values)
{
    for (int i = g.first; i < g.first + g.count; ++i)
        text.replace(QLatin1String(kNames[i]), values[i], Qt::CaseSensitive);
}

void setEngineColours(const SEngineColours& c)
{
    RV_UI_SetBackgroundColor(c.background);
    RV_UI_SetHighlightColor(c.highlight);
    RV_UI_SetHighlightOpacity(c.highlightOpacity);
    RV_UI_SetLineColor(c.line);
    RV_UI_SetFillColor(c.fill);
    RV_UI_SetBorderColor(c.border);
}
}  // namespace

void HDRTheme::SetTheme(int code, int colour, bool round)
{
    s_iCode = code;
    s_iColour = colour;
    s_bRound = round;
}

int HDRTheme::Code()
{
    return s_iCode;
}

int HDRTheme::Colour()
{
    return s_iColour;
}

bool HDRTheme::Round()
{
    return s_bRound;
}

const char* HDRTheme::PlaceholderName(int index)
{
    return index >= 0 && index < iNUM_PLACEHOLDERS ? kNames[index] : "";
}

const char* HDRTheme::PaletteCell(int code, int index)
{
    if (index < 0 || index >= iNUM_PLACEHOLDERS || code < 0 || code >= iNUM_FIXED_THEMES)
        return "";
    return kPalettes[index][code];
}

QString HDRTheme::RGBToHexString(int red, int green, int blue, float factor)
{
    // Single precision on purpose: 180 * 0.35f is 63.0f, where doubles give 62.99...
    const auto scale = [factor](int channel) {
        const float product = static_cast<float>(channel) * factor;
        return RV_iclamp(static_cast<int>(product), 0, 255);
    };
    const int value = (scale(red) << 16) + (scale(green) << 8) + scale(blue);
    return QString::number(value, 16).rightJustified(6, QLatin1Char('0'));
}

QString HDRTheme::ReplaceStyleSheetCodefromColor(QString text, int red, int green, int blue, bool round, int flags)
{
    const int mean = (red + green + blue) / 3;
    const bool bright = mean > 127;
    const int rule = bright ? 1 : 0;
    const auto raw = [&](int i) {
        if (i == kProbarText.first)
            return QString(QLatin1String(bright ? "212121" : "f1e7df"));
        if (i == kSelect.first)
            return QString(QLatin1String(bright ? "7fff7f" : "57af57"));
        const float f = kFreeFactors[i][rule];
        return i >= kText.first && (i < kText.first + kText.count || i == kTextOnMain)
                   ? RGBToHexString(mean, mean, mean, f)
                   : RGBToHexString(red, green, blue, f);
    };
    const QVector<QString>& held = heldColours(0x1000000 | (red << 16) | (green << 8) | blue, raw);
    if (flags & iGROUP_BACKGROUND)
        replaceHeld(text, kBackground, held);
    if (flags & iGROUP_BORDERCOLOR)
        for (int i = kBorderColour.first; i < kBorderColour.first + kBorderColour.count; ++i)
            text.replace(QLatin1String(kNames[i]), raw(i), Qt::CaseSensitive);
    if (flags & iGROUP_ENGINE)
    {
        SEngineColours c;
        c.background = bright ? static_cast<unsigned int>((red << 16) + (green << 8) + blue)
                              : static_cast<unsigned int>(((red / 2) << 16) + ((green / 2) << 8) + blue / 2);
        c.highlight = 0xffffff;
        c.highlightOpacity = 0.09f;
        c.line = bright ? 0x5f5f5f : 0xafafaf;
        c.fill = bright ? 0x7f7f7f : 0x9f9f9f;
        c.border = bright ? 0x3f3f3f : 0x2f2f2f;
        setEngineColours(c);
    }
    if (flags & iGROUP_BOX)
        replaceHeld(text, kBox, held);
    if (flags & iGROUP_PROBARTEXT)
        replaceHeld(text, kProbarText, held);
    if (flags & kText.bit)
    {
        text.replace(QLatin1String(kNames[kTextOnMain]), held[kTextOnMain], Qt::CaseSensitive);
        replaceHeld(text, kText, held);
    }
    if (flags & iGROUP_SELECT)
        text.replace(QLatin1String(kNames[kSelect.first]), QLatin1String(bright ? "7fff7f" : "57af57"),
                     Qt::CaseSensitive);
    if (flags & iGROUP_MAIN)
        replaceHeld(text, kMain, held);
    if (flags & iGROUP_RADIUS)
        for (int i = 0; i < kRadius.count; ++i)
            text.replace(QLatin1String(kNames[kRadius.first + i]),
                         QLatin1String(round ? kFreeRadiusRound[i] : kFreeRadiusSquare[i]), Qt::CaseSensitive);
    return text;
}

QString HDRTheme::ReplaceStyleSheetCodes(QString text, int flags)
{
    const int code = s_iCode;
    if (code == iFREE_THEME)
    {
        const int colour = s_iColour;
        return ReplaceStyleSheetCodefromColor(std::move(text), (colour >> 16) & 0xff, (colour >> 8) & 0xff,
                                              colour & 0xff, s_bRound, iGROUP_ALL);
    }
    if (code < 0 || code >= iNUM_FIXED_THEMES)
        return text;
    const QVector<QString>& held =
        heldColours(code, [code](int i) { return QString(QLatin1String(kPalettes[i][code])); });
    if (flags & iGROUP_BACKGROUND)
        replaceHeld(text, kBackground, held);
    if (flags & iGROUP_BORDERCOLOR)
        replaceGroupFixed(text, kBorderColour, code);
    if (flags & iGROUP_ENGINE)
        setEngineColours(kEngine[code]);
    if (flags & iGROUP_BOX)
        replaceHeld(text, kBox, held);
    if (flags & iGROUP_RADIUS)
        replaceGroupFixed(text, kRadius, code);
    if (flags & iGROUP_PROBARTEXT)
        replaceHeld(text, kProbarText, held);
    if (flags & iGROUP_TEXT)
    {
        text.replace(QLatin1String(kNames[kTextOnMain]), held[kTextOnMain], Qt::CaseSensitive);
        replaceHeld(text, kText, held);
    }
    if (flags & iGROUP_SELECT)
        replaceGroupFixed(text, kSelect, code);
    if (flags & iGROUP_MAIN)
        replaceHeld(text, kMain, held);
    return text;
}

QColor HDRTheme::PlaceholderColour(const char* placeholder)
{
    const QString name = QLatin1String(placeholder);
    const QString value = ReplaceStyleSheetCodes(name, iGROUP_ALL & ~iGROUP_ENGINE);
    if (value == name)
        return QColor();
    return QColor(QLatin1Char('#') + value);
}

namespace
{
double relativeLuminance(const QColor& c)
{
    return luminanceOf(c);
}

// The start page's background: the engine colour of the theme in force.
QColor startPageBackground()
{
    const int code = HDRTheme::Code();
    if (code >= 0 && code < HDRTheme::iNUM_FIXED_THEMES)
        return QColor(QRgb(kEngine[code].background));
    const int colour = HDRTheme::Colour();
    const int red = (colour >> 16) & 0xff, green = (colour >> 8) & 0xff, blue = colour & 0xff;
    if ((red + green + blue) / 3 > 127)
        return QColor(red, green, blue);
    return QColor(red / 2, green / 2, blue / 2);
}
}  // namespace

double HDRTheme::ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor HDRTheme::ReadableColour(const QColor& preferred, const QVector<QColor>& backgrounds, double ratio)
{
    if (backgrounds.isEmpty())
        return preferred;
    const auto worst = [&backgrounds](const QColor& c) {
        double lowest = 21.0;
        for (const QColor& b : backgrounds)
            lowest = std::min(lowest, ContrastRatio(c, b));
        return lowest;
    };
    if (worst(preferred) >= ratio)
        return preferred.toRgb();
    double darkest = 1.0, brightest = 0.0;
    for (const QColor& b : backgrounds)
    {
        darkest = std::min(darkest, relativeLuminance(b));
        brightest = std::max(brightest, relativeLuminance(b));
    }
    // First towards white when white reads better on the brightest
    // background than black on the darkest, else towards black; then the
    // other way. The first mix that reads on every background wins.
    const bool lighten = (1.05 / (brightest + 0.05)) >= ((darkest + 0.05) / 0.05);
    for (const QColor& target : {lighten ? QColor(Qt::white) : QColor(Qt::black),
                                 lighten ? QColor(Qt::black) : QColor(Qt::white)})
        for (int step = 1; step <= 20; ++step)
        {
            const double t = step / 20.0;
            const QColor mixed =
                QColor::fromRgbF(float(preferred.redF() + (target.redF() - preferred.redF()) * t),
                                 float(preferred.greenF() + (target.greenF() - preferred.greenF()) * t),
                                 float(preferred.blueF() + (target.blueF() - preferred.blueF()) * t))
                    .toRgb();
            if (worst(mixed) >= ratio)
                return mixed;
        }
    // No colour reaches the ratio on all of them: the better of black and white.
    return worst(QColor(Qt::white)) >= worst(QColor(Qt::black)) ? QColor(Qt::white) : QColor(Qt::black);
}

QPalette HDRTheme::Palette(const QPalette& fallback)
{
    const QColor window = PlaceholderColour("STYLE_BACKGROUND");
    if (!window.isValid())
        return fallback;
    const QColor field = PlaceholderColour("STYLE_BOXCOLOR-1");
    const QColor text = PlaceholderColour("STYLE_TEXTCOLOR");
    const QColor button = PlaceholderColour("STYLE_BACKGROUND+2");
    const QColor selection = PlaceholderColour("STYLE_MAINCOLOR-1");
    const QColor disabledText = PlaceholderColour("STYLE_TEXTCOLOR-4");
    const QVector<QColor> linkGrounds = {window,
                                         field,
                                         PlaceholderColour("STYLE_BACKGROUND+1"),
                                         button,
                                         PlaceholderColour("STYLE_BOXCOLOR"),
                                         startPageBackground()};

    QPalette p = fallback;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    {
        const bool disabled = group == QPalette::Disabled;
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, disabled ? disabledText : text);
        p.setColor(group, QPalette::Base, field);
        p.setColor(group, QPalette::AlternateBase, PlaceholderColour("STYLE_BOXCOLOR"));
        p.setColor(group, QPalette::Text, disabled ? disabledText : text);
        p.setColor(group, QPalette::PlaceholderText, disabledText);
        p.setColor(group, QPalette::Button, button);
        // Styles shade buttons lighter and darker than the button colour (a
        // default button lighter still, towards the selection colour).
        p.setColor(group, QPalette::ButtonText,
                   disabled ? disabledText
                            : ReadableColour(PlaceholderColour("STYLE_TEXTCOLOR+1"),
                                             {button, button.lighter(170), button.darker(120)}, dMIN_CONTRAST + 0.1));
        p.setColor(group, QPalette::BrightText, PlaceholderColour("STYLE_TEXTCOLOR+2"));
        p.setColor(group, QPalette::Highlight, selection);
        p.setColor(group, QPalette::HighlightedText, PlaceholderColour("STYLE_MAINTEXTCOLOR"));
        p.setColor(group, QPalette::ToolTipBase, PlaceholderColour("STYLE_BACKGROUND+3"));
        p.setColor(group, QPalette::ToolTipText, PlaceholderColour("STYLE_TEXTCOLOR+1"));
        p.setColor(group, QPalette::Light, PlaceholderColour("STYLE_BACKGROUND+4"));
        p.setColor(group, QPalette::Midlight, PlaceholderColour("STYLE_BACKGROUND+3"));
        p.setColor(group, QPalette::Mid, PlaceholderColour("STYLE_BACKGROUND+1"));
        p.setColor(group, QPalette::Dark, PlaceholderColour("STYLE_BORDERCOLOR"));
        p.setColor(group, QPalette::Shadow, QColor(Qt::black));
        p.setColor(group, QPalette::Link, ReadableColour(QColor(0x4d, 0x9b, 0xf0), linkGrounds, dMIN_CONTRAST + 0.1));
        p.setColor(group, QPalette::LinkVisited,
                   ReadableColour(QColor(0xa0, 0x7c, 0xe8), linkGrounds, dMIN_CONTRAST + 0.1));
    }
    return p;
}

QString HDRTheme::ReplacePlaceholders(const QString& styleSheet)
{
    return ReplaceStyleSheetCodes(styleSheet, iGROUP_ALL);
}
