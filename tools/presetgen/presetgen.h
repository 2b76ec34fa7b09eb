// The preset generator: turns the preset table (presets.table beside this
// file) into the shipped post-processing presets ("pp_v2_*.ini" in
// resources/settings), written by the program's own preset writer
// (CPostProcessing::ToSettings).
//
// Table format, one entry per line; '#' starts a comment line, fields are
// separated by '|' and trimmed:
//   preset <name> | <category> | <display name> | <search tag> | <time stamp>
//       writes "pp_v2_<name>.ini"; category one of natural, surreal,
//       landscape, architecture, monochrome, artistic
//   op <kernel> [| <slider values>]
//       one operator of the preset above, in chain order. Its parameters
//       are the catalogue's defaults for a newly added operator (what the
//       post-processing dock gives it); the optional values replace the
//       operator's sliders in slot order, as fractions 0..1 of their range,
//       separated by blanks; "-" keeps a slider's default.
// The kernel must be one the shipped catalogue offers and the engine has
// built.
//
// Building the defaults needs the catalogue's parameter pages, so the
// generator needs a QApplication.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace HDRPresetGen
{
// Writes every preset of the table into `folder` (which must exist) and
// returns the written paths in table order. On a fault of the table (an
// unknown line, kernel or category, a missing field, a value that does not
// read or lies outside 0..1) or a write failure nothing more is written,
// *error names the line and the result is empty.
QStringList Generate(const QString& table, const QString& folder, QString* error);

// The texts of preset files that the program shows through its translation,
// as (translation context, source text), each pair once in file order: the
// display name (context "PPPreset"), the category and the search tag
// (context "PPPresetCategory"). Presets of the category "user" show their
// names as stored and give nothing.
QList<QPair<QString, QString>> PresetTexts(const QStringList& paths);
}  // namespace HDRPresetGen
