// The catalogue generator: turns the operator table (operators.table beside
// this file) into the post-processing catalogue XML that the program carries
// as ":/operators/PPOperators.xml" (resources/operators/PPOperators.xml).
//
// Table format, one entry per line; '#' starts a comment line, fields are
// separated by '|' and trimmed (a field of blanks only stays one blank, the
// "no unit" and "no gradient" text of the catalogue):
//   category <comment>                      a comment naming the category that follows
//   operator <type> | <name> | <kernel> [| flag]...
//       flags: version=N (default 0), hidden (visible "0"), pano,
//       precalcSmooth=N, readBWpoint, calcBW, calcGradation
//   slider <name> | <low> | <high> | <unit> | <min> | <max> | <default> [| flag]...
//       flags: radius, texture, hidden, grating=N, style=<gradient stops>, tooltip=<key>
//   position <name> | <type> | <x> | <y> [| flag]...
//   line <name> | <x1> | <y1> | <x2> | <y2> [| flag]...
//   spline <name> | <category> | <default> [| color=N] [| flag]...
//   color <name> | <r> | <g> | <b> [| flag]...
// Control lines belong to the operator line above them. Every operator gets
// one combo and one geometry element after its controls. Controls are written
// grouped by kind (sliders, positions, lines, splines, colours, combo,
// geometry), each kind in table order, so document order and slot order agree.
// Numbers are copied as written ("1.0" stays "1.0").
//
// Choices of this generator where the table says nothing: every control has
// version "0"; a slider's style is " " (no gradient) and its grating "0"; the
// tooltip key is "tooltip <control name>" (one text per control name); the
// combo's key is "tooltip Blendmode" and the geometry's "tooltip Geometry".
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace HDRCatalogueGen
{
// The most control elements an operator may have (the engine's parameter
// block has ten slots), combo and geometry included.
inline constexpr int iMAX_CONTROLS = 10;

// The catalogue document for the table text. On a fault of the table (an
// unknown line, a missing field, a number that does not read, an unknown
// category, a repeated kernel ignoring case, more than iMAX_CONTROLS control
// elements) returns an empty array and sets *error to "line N: what".
QByteArray Generate(const QString& table, QString* error);

// The texts of a catalogue document (this catalogue or the merge dock's)
// that the program shows through its translation, each once in document
// order: for every listed operator (visible, version at most iMaxVersion)
// its name, its list tool tip key "tooltip <kernel>", and name, low, high
// and tooltip of its visible controls. Blank texts are left out; so are
// units and slider styles, which are not translated. An unreadable document
// gives an empty list and sets *error.
QStringList CatalogueTexts(const QByteArray& xml, int iMaxVersion, QString* error);

// A translation source (.ts) for the translators of `language`: every
// (context, source text) pair once, as an unfinished message, contexts in
// order of first appearance. Merge it into an area's .ts file (Qt Linguist
// or lconvert) and translate there.
QByteArray TsDocument(const QList<QPair<QString, QString>>& texts, const QString& language);
}  // namespace HDRCatalogueGen
