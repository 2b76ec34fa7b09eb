// The catalogue generator: turns the operator table (operators.table beside
// this file) and the engine's kernel records into the post-processing
// catalogue XML that the program carries as ":/operators/PPOperators.xml"
// (resources/operators/PPOperators.xml).
//
// Every operator's controls come from the slot descriptors of its kernel
// record (engine/core/RV_kerneltable.h): name, captions, unit, range,
// default, visible, isradius, hastexture, the curve category and position
// type, line and colour defaults, in slot order. The table holds only what
// the catalogue alone knows: category, name, version and operator flags, and
// per control its tint, tool tip, grating and curve colour.
//
// Table format, one entry per line; '#' starts a comment line, fields are
// separated by '|' and trimmed:
//   category <comment>                      a comment naming the category that follows
//   operator <type> | <name> | <kernel> [| flag]...
//       flags: version=N (default 0), hidden (visible "0"), pano,
//       precalcSmooth=N, readBWpoint, calcBW, calcGradation
//   control <name> | attribute [| attribute]...
//       the catalogue-only attributes of the operator's control of that
//       name: style=<gradient stops>, tooltip=<key>, grating=N, color=N
// Control lines belong to the operator line above them. Every operator gets
// one combo and one geometry element after its controls.
//
// Choices of this generator: every control has version "0"; numbers are
// written as the shortest decimal that reads back as the descriptor's float;
// blank captions and units are one blank; a slider's style is " " (no
// gradient) and its grating "0" unless the table says otherwise; a curve's
// default is "1" and its colour "0"; the tooltip key is "tooltip <control
// name>"; the combo's key is "tooltip Blendmode" and the geometry's "tooltip
// Geometry".
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

struct RV_OpDescriptor;

namespace HDRCatalogueGen
{
// The most control elements an operator may have (the engine's parameter
// block has ten slots), combo and geometry included.
inline constexpr int iMAX_CONTROLS = 10;

// The slot descriptors of a kernel: *known says whether the kernel has an
// engine record; null for a record without descriptors (no controls).
using DescriptorLookup = std::function<const RV_OpDescriptor*(const QString& kernel, bool* known)>;

// The catalogue document for the table text and the engine's kernel
// records. On a fault (an unknown line, a missing field, a number that does
// not read, an unknown category, a repeated kernel ignoring case, a kernel
// without an engine record, a control line naming no control of its kernel,
// more than iMAX_CONTROLS control elements) returns an empty array and sets
// *error to "line N: what".
QByteArray Generate(const QString& table, QString* error);
// The same with the descriptors from `lookup`.
QByteArray Generate(const QString& table, const DescriptorLookup& lookup, QString* error);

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
