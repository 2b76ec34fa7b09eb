// The catalogue generator: turns the operator tables beside this file and
// the engine's kernel records into the catalogue XML documents the program
// carries. The build runs it (tools/CMakeLists.txt) and compiles its output
// into the program; neither document is kept in the repository:
//   operators.table       -> ":/operators/PPOperators.xml" (post-processing)
//   mergeoperators.table  -> ":/operators/HDROperators_hdr_2vireo.xml" (merge)
//
// Every operator's controls come from the slot descriptors of its kernel
// record (engine/core/RV_kerneltable.h): name, captions, unit, range,
// default, visible, isradius, hastexture, the curve category and position
// type, line and colour defaults, in slot order. The tables hold only what
// the catalogue alone knows: category, name, version (which, with the
// hidden flag, decides whether the program offers the operator) and
// operator flags, and per control its tint, tool tip key, grating and curve
// colour.
//
// Table format, one entry per line; '#' starts a comment line, fields are
// separated by '|' and trimmed.
//
// operators.table:
//   category <comment>                      a comment naming the category that follows
//   operator <type> | <name> | <kernel> [| flag]...
//       type: the category (tonemapping, enhance, geometry, exposure, color,
//       smooth, artwork); flags: version=N (default 0; the post-processing
//       dock offers versions up to 2), hidden (visible "0", never offered),
//       pano, precalcSmooth=N, readBWpoint, calcBW, calcGradation
//   control <name> | attribute [| attribute]...
//       the catalogue-only attributes of the operator's control of that
//       name: style=<gradient stops>, tooltip=<key>, grating=N, color=N
// Control lines belong to the operator line above them. Every operator gets
// one combo and one geometry element after its controls.
//
// mergeoperators.table:
//   control <name> | order=N [| attribute]...
//       for every merge operator's control of that name: its place on the
//       page, style=<gradient stops>, tooltip=<key>, grating=<text> (default
//       "0.0"), decimals=N (the default value written with N decimals)
//   operator <name> | <kernel> [| version=N] [| hidden]
// Control lines come before the operators; every slot of a merge operator
// is a slider and needs a control line.
//
// Choices of this generator: every post-processing control has version "0";
// numbers are written as the shortest decimal that reads back as the
// descriptor's float; blank captions and units are one blank; a slider's
// style is " " (no gradient) and its grating "0" unless the table says
// otherwise; a curve's default is "1" and its colour "0"; the tooltip key is
// "tooltip <control name>"; the combo's key is "tooltip Blendmode" and the
// geometry's "tooltip Geometry". The operator list's tool tip key of an
// offered operator is "tooltip <kernel>".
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

// The merge dock's catalogue for the merge table text and the kernel
// records; faults as Generate (also a slot that is not a slider or has no
// control line, a kernel without descriptors).
QByteArray GenerateMerge(const QString& table, QString* error);
QByteArray GenerateMerge(const QString& table, const DescriptorLookup& lookup, QString* error);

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
