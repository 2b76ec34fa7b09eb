// The theme placeholders: the seven fixed palettes cell by cell (with the
// shades held to their texts), the group flags, the free-colour rule, the
// colour formatter and the engine's drawing colours.
#include "services/hdrtheme.h"

#include "engine/core/RV_settings.h"

#include <gtest/gtest.h>

namespace
{
// Sets a theme for a scope and restores the theme and the engine colours.
class ThemeScope
{
public:
    ThemeScope(int code, int colour = 0x5f5f5f, bool round = true)
        : m_code(HDRTheme::Code()), m_colour(HDRTheme::Colour()), m_round(HDRTheme::Round()),
          m_background(RV_UI_GetBackgroundColor())
    {
        HDRTheme::SetTheme(code, colour, round);
    }
    ~ThemeScope()
    {
        HDRTheme::SetTheme(m_code, m_colour, m_round);
        RV_UI_SetBackgroundColor(m_background);
    }

private:
    int m_code;
    int m_colour;
    bool m_round;
    unsigned int m_background;
};

QString expand(const char* text, int flags = HDRTheme::iGROUP_ALL)
{
    return HDRTheme::ReplaceStyleSheetCodes(QString::fromLatin1(text), flags);
}

struct SRow
{
    const char* name;
    const char* cells[7];
};

// The palette table as published for the seven fixed themes.
const SRow kPalette[] = {
    {"STYLE_BACKGROUND+9", {"bebebe", "9e9e99", "9e9e9e", "fefefe", "9e9eae", "aea7a7", "aea79e"}},
    {"STYLE_BACKGROUND+6", {"8e8e8e", "6e6e69", "6e6e6e", "eeeeee", "6e6e7e", "7e7777", "7e776e"}},
    // The edit fields' shades are held to the reading text: theme 0's and
    // the tinted themes' are darkened until their light text reads.
    {"STYLE_BACKGROUND+5", {"5e5e5e", "4e4e49", "4e4e4e", "dedede", "4b4b58", "585252", "58524b"}},
    {"STYLE_BACKGROUND+4", {"5e5e5e", "4e4e49", "4e4e4e", "cecece", "4a4a59", "554e4e", "554e46"}},
    {"STYLE_BACKGROUND+3", {"5e5e5e", "3e3e39", "3e3e3e", "bebebe", "3e3e4e", "4e4747", "4e473e"}},
    {"STYLE_BACKGROUND+2", {"4e4e4e", "2e2e29", "2e2e2e", "aeaeae", "2e2e3e", "3e3737", "3e372e"}},
    {"STYLE_BACKGROUND+1", {"3e3e3e", "1e1e19", "1e1e1e", "9e9e9e", "1e1e2e", "2e2727", "2e271e"}},
    {"STYLE_BACKGROUND", {"2e2e2e", "0e0e09", "0e0e0e", "8e8e8e", "0e0e1e", "1e1717", "1e170e"}},
    {"STYLE_BORDERCOLOR+3", {"3f3f3f", "2f2f29", "2f2f2f", "7f7f7f", "2f2f3f", "3f3737", "3f372e"}},
    {"STYLE_BORDERCOLOR+2", {"2f2f2f", "272721", "272727", "6f6f6f", "272737", "372f2f", "372f27"}},
    {"STYLE_BORDERCOLOR+1", {"1f1f1f", "1f1f19", "1f1f1f", "5f5f5f", "1f1f2f", "2f2727", "2f271e"}},
    {"STYLE_BORDERCOLOR", {"0f0f0f", "171711", "171717", "4f4f4f", "171727", "271f1f", "271f17"}},
    {"STYLE_BOXCOLOR+1", {"5e5e5e", "2e2e29", "2e2e2e", "eeeeee", "2e2e3e", "3e3737", "3e372f"}},
    {"STYLE_BOXCOLOR-1", {"3e3e3e", "1e1e19", "1e1e1e", "dedede", "1e1e2e", "2e2727", "2e271f"}},
    {"STYLE_BOXCOLOR", {"4e4e4e", "272721", "272727", "cecece", "272737", "372f2f", "372f27"}},
    {"STYLE_BORDERRADIUS-3", {"2px", "1px", "2px", "0px", "2px", "0px", "2px"}},
    {"STYLE_BORDERRADIUS-2", {"3px", "2px", "3px", "1px", "3px", "1px", "3px"}},
    {"STYLE_BORDERRADIUS-1", {"4px", "2px", "4px", "1px", "4px", "1px", "4px"}},
    {"STYLE_BORDERRADIUS+1", {"6px", "6px", "6px", "6px", "6px", "6px", "6px"}},
    {"STYLE_BORDERRADIUS", {"5px", "3px", "5px", "2px", "5px", "2px", "5px"}},
    // The reading text shades (-1 and up) read at 4.6 : 1 or better on every
    // background and box shade of their theme: theme 0's light greys on its
    // #5e5e5e boxes and theme 3's dark greys on its #8e8e8e window are
    // moved towards white and black until they do.
    {"STYLE_TEXTCOLOR-9", {"414141", "41413b", "414141", "070707", "414151", "514747", "51473f"}},
    {"STYLE_TEXTCOLOR-8", {"515151", "51514b", "515151", "0f0f0f", "515161", "615757", "61574f"}},
    {"STYLE_TEXTCOLOR-4", {"919191", "91918b", "919191", "171717", "9191a1", "a19797", "a1978f"}},
    {"STYLE_TEXTCOLOR-1", {"dadada", "c1c1bb", "c1c1c1", "1f1f1f", "c1c1d1", "d1c7c7", "d1c7bf"}},
    {"STYLE_TEXTCOLOR+1", {"e1e1e1", "e1e1db", "e1e1e1", "262626", "e1e1f1", "f1e7e7", "f1e7df"}},
    {"STYLE_TEXTCOLOR+2", {"f1f1f1", "f1f1eb", "f1f1f1", "242424", "f1f1ff", "fff7f7", "fff7ef"}},
    // The bare text, the menu bar's, also reads on the end of the menu
    // bar's gradient ("STYLE_MAINCOLOR-2"): theme 0's and theme 3's are
    // moved further towards white and black.
    {"STYLE_TEXTCOLOR", {"f8f8f8", "d1d1cb", "d1d1d1", "1c1c1c", "d1d1e1", "e1d7d7", "e1d7cf"}},
    // The main shades under text ("-2" to "+1") are held to the text on the
    // main colour, and "+2" and "+3" to the progress bars' text: on the dark
    // themes the lighter shades are darkened until white reads on them (in
    // their order: none ends darker than the one before it). Theme 3's
    // selection shades ("-2", "-1", bare) were hardly lighter or darker than
    // its rows (#c7c7c7 on #dedede, 1.3 : 1): they are darkened until they
    // differ by 1.5 : 1, and its texts on them darkened with them.
    {"STYLE_MAINCOLOR-2", {"6f6f7f", "4f4f3f", "4f4f4f", "868686", "4f4f5f", "5f5757", "5f574f"}},
    {"STYLE_MAINCOLOR-1", {"727281", "5f5f4f", "5f5f5f", "8b8b8b", "5f5f6f", "6f6767", "6f675f"}},
    {"STYLE_MAINCOLOR+1", {"727281", "727264", "727272", "d7d7d7", "727281", "7a7373", "7a736c"}},
    {"STYLE_MAINCOLOR+2", {"727281", "727266", "727272", "dfdfdf", "727281", "7a7373", "7a736c"}},
    {"STYLE_MAINCOLOR+3", {"727281", "727266", "727272", "efefef", "727281", "7a7373", "7a736c"}},
    {"STYLE_MAINCOLOR+5", {"dfdfff", "bfbfaf", "bfbfbf", "ffffff", "bfbfcf", "cfc7c7", "cfc7bf"}},
    {"STYLE_MAINCOLOR", {"727281", "6f6f5f", "6f6f6f", "8b8b8b", "6f6f7f", "797171", "797169"}},
    // The progress bars' text reads on their chunks and troughs.
    {"STYLE_PROBARTEXTCOL", {"ffffff", "ffffff", "ffffff", "1c1c1c", "ffffff", "ffffff", "ffffff"}},
    {"STYLE_SELECTCOLOR", {"5fbf5f", "57af57", "57af57", "7fff7f", "57af57", "57af57", "57af57"}},
    // The text on the main colour's surfaces: "STYLE_TEXTCOLOR+2" moved the
    // reading text's way until it reads on the main shades that carry text.
    {"STYLE_MAINTEXTCOLOR", {"ffffff", "ffffff", "ffffff", "1d1d1d", "ffffff", "ffffff", "ffffff"}},
};
}  // namespace

TEST(Theme, FixedPalettesGiveEveryCellOfTheTable)
{
    ASSERT_EQ(sizeof(kPalette) / sizeof(kPalette[0]), size_t(HDRTheme::iNUM_PLACEHOLDERS));
    for (int code = 0; code < HDRTheme::iNUM_FIXED_THEMES; ++code)
    {
        ThemeScope theme(code);
        for (const SRow& row : kPalette)
        {
            SCOPED_TRACE(testing::Message() << "theme " << code << " " << row.name);
            // Alone and inside a declaration, so suffixed forms never leave a bare prefix's text behind.
            EXPECT_EQ(expand(row.name), QLatin1String(row.cells[code]));
            EXPECT_EQ(HDRTheme::ReplaceStyleSheetCodes(QStringLiteral("x: #%1;").arg(QLatin1String(row.name)),
                                                       HDRTheme::iGROUP_ALL),
                      QStringLiteral("x: #%1;").arg(QLatin1String(row.cells[code])));
        }
    }
}

TEST(Theme, GroupsFlagsAndCaseOfTheme2)
{
    ThemeScope theme(2);
    struct Case
    {
        const char* text;
        int flags;
        const char* expected;
    } cases[] = {
        {"STYLE_BACKGROUND", HDRTheme::iGROUP_ALL, "0e0e0e"},
        {"#STYLE_BACKGROUND+1", HDRTheme::iGROUP_ALL, "#1e1e1e"},
        {"STYLE_MAINCOLOR+4", HDRTheme::iGROUP_ALL, "6f6f6f+4"},  // only the bare prefix is a placeholder
        {"style_background", HDRTheme::iGROUP_ALL, "style_background"},
        {"#STYLE_SELECTCOLOR #STYLE_BACKGROUND", 11, "#STYLE_SELECTCOLOR #0e0e0e"},
        {"r: STYLE_BORDERRADIUS-1; #STYLE_TEXTCOLOR", 11, "r: 4px; #STYLE_TEXTCOLOR"},
        {"#STYLE_SELECTCOLOR #STYLE_BORDERCOLOR+2", 139, "#57af57 #272727"},
        {"#STYLE_BACKGROUND", 0, "#STYLE_BACKGROUND"},
        {"#STYLE_PROBARTEXTCOL #STYLE_BOXCOLOR-1", 64 | 4, "#ffffff #1e1e1e"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(expand(c.text, c.flags), QLatin1String(c.expected));
    }
}

TEST(Theme, EngineColoursFollowTheFlagAndTheTheme)
{
    struct Case
    {
        int code;
        int colour;
        unsigned int background, line, fill, border;
        float opacity;
    } cases[] = {
        {0, 0, 0x3e3e3e, 0xbfbfbf, 0xafafbf, 0x4f4f4f, 0.09f},
        {1, 0, 0x1e1e1e, 0x9f9f8f, 0x9f9f9f, 0x2f2f2f, 0.09f},
        {3, 0, 0x9e9e9e, 0x5f5f5f, 0x7f7f7f, 0x3f3f3f, 0.22f},
        {6, 0, 0x2e2727, 0xaf9f9f, 0x9f9f9f, 0x2f2f2f, 0.09f},
        {99, 0x5f5f5f, 0x2f2f2f, 0xafafaf, 0x9f9f9f, 0x2f2f2f, 0.09f},
        {99, 0xc08040, 0xc08040, 0x5f5f5f, 0x7f7f7f, 0x3f3f3f, 0.09f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "theme " << c.code << " colour " << std::hex << c.colour);
        ThemeScope theme(c.code, c.colour);
        RV_UI_SetBackgroundColor(0x123456);
        expand("STYLE_BACKGROUND", HDRTheme::iGROUP_BACKGROUND);
        EXPECT_EQ(RV_UI_GetBackgroundColor(), c.code == 99 ? c.background : 0x123456u)
            << "fixed themes set the engine colours only with their flag; the free theme always";
        expand("", HDRTheme::iGROUP_ENGINE);
        EXPECT_EQ(RV_UI_GetBackgroundColor(), c.background);
        EXPECT_EQ(RV_UI_GetHighlightColor(), 0xffffffu);
        EXPECT_FLOAT_EQ(RV_UI_GetHighlightOpacity(), c.opacity);
        EXPECT_EQ(RV_UI_GetLineColor(1), c.line);
        EXPECT_EQ(RV_UI_GetFillColor(1), c.fill);
        EXPECT_EQ(RV_UI_GetBorderColor(1), c.border);
    }
}

TEST(Theme, UnknownCodesLeaveTextAndEngineAlone)
{
    for (int code : {7, -1, 98})
    {
        ThemeScope theme(code);
        RV_UI_SetBackgroundColor(0x123456);
        EXPECT_EQ(expand("#STYLE_BACKGROUND r: STYLE_BORDERRADIUS;"),
                  QStringLiteral("#STYLE_BACKGROUND r: STYLE_BORDERRADIUS;"));
        EXPECT_EQ(RV_UI_GetBackgroundColor(), 0x123456u);
    }
}

TEST(Theme, FreeColourDarkAndBrightRules)
{
    struct Case
    {
        int colour;
        bool round;
        const char* text;
        const char* expected;
    } cases[] = {
        {0x5f5f5f, true, "STYLE_BACKGROUND", "131313"},
        {0x5f5f5f, true, "STYLE_BACKGROUND+9", "bebebe"},
        {0x5f5f5f, true, "STYLE_MAINCOLOR", "727272"},
        {0x5f5f5f, true, "STYLE_TEXTCOLOR-9", "8e8e8e"},
        {0x5f5f5f, true, "STYLE_TEXTCOLOR", "ffffff"},  // 95 * 3.3 clamped
        // The bar text (f1e7df, 212121) is held to the bars' chunks and troughs.
        {0x5f5f5f, true, "STYLE_PROBARTEXTCOL STYLE_SELECTCOLOR", "ffffff 57af57"},
        // Black on the plain #996633 read at 4.3 : 1 only: lightened until it reads.
        {0xc08040, true, "STYLE_BACKGROUND", "9e6e3d"},
        {0xc08040, true, "STYLE_MAINCOLOR+5", "ffe673"},
        // 51 grey on its own shades reads at 2.6 : 1; black reads best there.
        {0xc08040, true, "STYLE_TEXTCOLOR", "000000"},
        {0xc08040, true, "STYLE_PROBARTEXTCOL STYLE_SELECTCOLOR", "050505 7fff7f"},
        {0x7f7f80, true, "STYLE_BACKGROUND", "191919"},  // mean 127: dark rule
        // Mean 128: the bright rule; black read on the plain #666666 at 3.7 : 1 only.
        {0x808080, true, "STYLE_BACKGROUND", "7d7d7d"},
        {0x5f5f5f, false, "STYLE_BORDERRADIUS-3 STYLE_BORDERRADIUS", "0px 1px"},
        {0x5f5f5f, true, "STYLE_BORDERRADIUS-3 STYLE_BORDERRADIUS", "4px 6px"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour << " " << c.text);
        ThemeScope theme(HDRTheme::iFREE_THEME, c.colour, c.round);
        // The free theme expands every group whatever the flags say.
        EXPECT_EQ(expand(c.text, 11), QLatin1String(c.expected));
    }
    ThemeScope fixed(2, 0x5f5f5f, false);
    EXPECT_EQ(expand("STYLE_BORDERRADIUS"), QStringLiteral("5px")) << "fixed palettes ignore the round flag";
}

TEST(Theme, RGBToHexStringScalesInSinglePrecisionAndClamps)
{
    EXPECT_EQ(HDRTheme::RGBToHexString(180, 180, 180, 0.35f), QStringLiteral("3f3f3f"));
    EXPECT_EQ(HDRTheme::RGBToHexString(300, -5, 16, 1.0f), QStringLiteral("ff0010"));
    EXPECT_EQ(HDRTheme::RGBToHexString(0, 0, 10, 1.0f), QStringLiteral("00000a"));
    EXPECT_EQ(HDRTheme::RGBToHexString(255, 255, 255, 2.0f), QStringLiteral("ffffff"));
}

// Whatever the colour: every reading text shade reads on every shade texts
// are drawn on, and the shades that mark selected items stand out from the
// rows. A saturated colour of middle brightness (#d0a000) spans shades on
// which neither white nor black reads everywhere until they are moved.
TEST(Theme, TextsReadOnEveryShadeAndSelectionsStandOut)
{
    const auto colour = [](const char* placeholder) { return HDRTheme::PlaceholderColour(placeholder); };
    struct Case
    {
        int code;
        int colour;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {99, 0x5f5f5f}, {99, 0xd0d0d0},
                 {99, 0x1c1c28}, {99, 0xd0a000}, {99, 0xc08040}, {99, 0x2060ff}, {99, 0x00ff00}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "theme " << c.code << " colour " << std::hex << c.colour);
        ThemeScope theme(c.code, c.colour);
        for (const char* text : {"STYLE_TEXTCOLOR-1", "STYLE_TEXTCOLOR", "STYLE_TEXTCOLOR+1", "STYLE_TEXTCOLOR+2"})
            for (const char* ground : {"STYLE_BACKGROUND", "STYLE_BACKGROUND+1", "STYLE_BACKGROUND+2",
                                       "STYLE_BACKGROUND+3", "STYLE_BACKGROUND+4", "STYLE_BACKGROUND+5",
                                       "STYLE_BOXCOLOR-1", "STYLE_BOXCOLOR", "STYLE_BOXCOLOR+1"})
                EXPECT_GE(HDRTheme::ContrastRatio(colour(text), colour(ground)), HDRTheme::dMIN_CONTRAST)
                    << text << " on " << ground;
        EXPECT_GE(HDRTheme::ContrastRatio(colour("STYLE_TEXTCOLOR"), colour("STYLE_MAINCOLOR-2")),
                  HDRTheme::dMIN_CONTRAST)
            << "the menu bar's text on its gradient's end";
        for (const char* selected : {"STYLE_MAINCOLOR-2", "STYLE_MAINCOLOR-1", "STYLE_MAINCOLOR"})
        {
            EXPECT_GE(HDRTheme::ContrastRatio(colour("STYLE_MAINTEXTCOLOR"), colour(selected)),
                      HDRTheme::dMIN_CONTRAST)
                << "text on " << selected;
            for (const char* row : {"STYLE_BOXCOLOR-1", "STYLE_BOXCOLOR", "STYLE_BACKGROUND+2"})
                EXPECT_GE(HDRTheme::ContrastRatio(colour(selected), colour(row)), HDRTheme::dMIN_SELECTION_CONTRAST)
                    << selected << " beside " << row;
        }
    }
}
