// The colour themes of the interface: the placeholders of style sheets and
// their replacement for the theme in force.
//
// Style sheets carry plain placeholders "STYLE_<GROUP>" with an optional
// "+n"/"-n" suffix ("background-color: #STYLE_BACKGROUND+1;",
// "border-radius: STYLE_BORDERRADIUS-1;"). A colour placeholder becomes six
// lower-case hex digits (the "#" stays the style sheet's), a radius one a
// length ("5px"). Themes 0..6 are fixed palettes, 99 is the free theme whose
// shades are computed from one colour; any other code leaves texts as they
// are. The state is set by the main window (from "stylecode.ini") and read
// afresh by every expansion; GUI thread only.
//
// Every text reads on what it is drawn on: the reading text shades on the
// theme's backgrounds, boxes and edit fields, "STYLE_MAINTEXTCOLOR" (the text
// of checked buttons and of selected items, tabs and menu entries) on the
// main colour's shades, the progress bars' text on their chunks, each at
// dMIN_CONTRAST or better. Where a palette's shade cannot carry its text the
// shade is moved away from the text until it does (hdrtheme.cpp,
// heldColours), so the expansion differs from the plain palette there: a
// saturated free colour of middle brightness, whose shades no one text reads
// on, gets its light shades darkened (or its dark ones lightened). The shades
// that mark selected items differ from the rows' backgrounds by
// dMIN_SELECTION_CONTRAST.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QVector>

namespace HDRTheme
{
// Bits of the flags argument: one per placeholder group, and one that also
// hands the theme's drawing colours to the engine.
enum EGroups : int
{
    iGROUP_BACKGROUND = 1,
    iGROUP_BORDERCOLOR = 2,
    iGROUP_BOX = 4,
    iGROUP_RADIUS = 8,
    iGROUP_TEXT = 16,
    iGROUP_MAIN = 32,
    iGROUP_PROBARTEXT = 64,
    iGROUP_SELECT = 128,
    iGROUP_ENGINE = 0x8000000,
    iGROUP_ALL = 0x7fffffff
};

constexpr int iFREE_THEME = 99;
constexpr int iNUM_FIXED_THEMES = 7;
// 36 placeholders of eight groups, and the text on the main colour (text group).
constexpr int iNUM_PLACEHOLDERS = 37;

// The theme in force; the defaults are those of a first start (theme 2,
// colour 0x5f5f5f, round design on).
void SetTheme(int code, int colour, bool round);
int Code();
int Colour();
bool Round();

// The text with the groups that the flags select expanded for the theme in
// force (the free theme always expands every group and sets the engine
// colours). Bit iGROUP_ENGINE also sets the engine's drawing colours.
QString ReplaceStyleSheetCodes(QString text, int flags);
// The free-theme expansion of one colour, whatever theme is in force.
QString ReplaceStyleSheetCodefromColor(QString text, int red, int green, int blue, bool round, int flags);
// Each channel times the factor in single precision, truncated and clamped to
// 0..255, as six lower-case hex digits without "#".
QString RGBToHexString(int red, int green, int blue, float factor);

// The placeholders in the order of replacement (suffixed forms before the
// bare one within each group) and the fixed palettes' cell of a placeholder
// (index into that order) for theme 0..6.
const char* PlaceholderName(int index);
const char* PaletteCell(int code, int index);

// The interface palette of the theme in force, for every widget that the
// style sheet does not colour itself (file dialogs, message boxes, item
// views, rich text): window, text, item, button and selection colours as the
// style sheet draws them, and link colours that read at dMIN_CONTRAST or
// better on every background the theme gives links (window, text field,
// start page). Without a theme in force (a code outside 0..6 and 99) the
// given fallback.
constexpr double dMIN_CONTRAST = 4.5;
// What a selected item's background differs by from the backgrounds of the
// items that are not selected.
constexpr double dMIN_SELECTION_CONTRAST = 1.5;
QPalette Palette(const QPalette& fallback);
// The expansion of one colour placeholder ("STYLE_TEXTCOLOR+1") for the theme
// in force; invalid without one.
QColor PlaceholderColour(const char* placeholder);
// The contrast ratio of two colours by their relative luminance (1 .. 21).
double ContrastRatio(const QColor& a, const QColor& b);
// The preferred colour, moved towards white on dark backgrounds or towards
// black on bright ones until it reaches the ratio on every background.
QColor ReadableColour(const QColor& preferred, const QVector<QColor>& backgrounds, double ratio);

// Compatibility: every group of the theme in force.
QString ReplacePlaceholders(const QString& styleSheet);
}  // namespace HDRTheme
