// The operator catalogue's document reader: the text of a catalogue
// (":/operators/PPOperators.xml" or an add-on's catalogue, read at every
// start) into a DOM document, node by node, within fixed limits. The format
// is three levels deep (operators, operator, control); the shipped catalogue
// has 215 operators of at most ten controls and 14 attributes each. Parsing
// stops at the first element beyond a limit, with an error, and keeps what
// came before it, so a hostile catalogue costs no more than these limits
// allow (no deep recursion when the document is destroyed, no quadratic
// parsing, no page per element of a huge file). The limits leave the
// shipped catalogue (215 operators, about 1 500 elements) room to grow: a
// hostile add-on of a thousand operators once cost seconds of parsing alone.
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace HDRCatalogueDocument
{
inline constexpr int kMaxDepth = 8;
inline constexpr int kMaxOperators = 400;
inline constexpr int kMaxElements = 8000;
inline constexpr int kMaxAttributes = 64;

// A catalogue document from its text. On a parse error or a limit *error
// (when given) gets "line L, column C: message" and the document keeps every
// node read before it, open elements included; without one *error is empty.
QDomDocument Parse(const QByteArray& data, QString* error = nullptr);
}  // namespace HDRCatalogueDocument
