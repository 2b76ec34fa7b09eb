// The operator catalogue's document reader: the text of a catalogue
// (":/operators/PPOperators.xml" or an add-on's catalogue, read at every
// start) into a DOM document, node by node, within fixed limits. The format
// is three levels deep (operators, operator, control); the shipped catalogue
// has 215 operators of at most ten controls and 14 attributes each. Parsing
// stops at the first node beyond a limit, with an error, and keeps what
// came before it, so a hostile catalogue costs no more than these limits
// allow (no deep recursion when the document is destroyed, no quadratic
// parsing, no page per element of a huge file, no megabyte names). Every
// node counts against the node limit: elements, texts, comments, processing
// instructions, the document type. The limits leave the shipped catalogue
// room to grow (226 KB; about 1 500 elements of 14 000 attributes and 7
// comments; its longest attribute value has 86 characters, its document type
// 1 796): a hostile
// add-on of a thousand operators once cost seconds of parsing alone, one of
// 32 MB of comments seconds and gigabytes at every start. A catalogue from
// outside (an add-on's) that has a document type, declares an entity or
// refers to one other than XML's five is not parsed at all
// (model/outsidexml.h): Qt's reader reads a document type whole before any
// limit here is checked and gives the elements the attributes it declares,
// comparing each with every other one (a 4 MiB one of attribute
// declarations took minutes), and would build a text of a million
// references to a 4 000-character entity (4 GB). The shipped catalogues
// declare their elements and attributes; they are no outside text. The
// reader is handed the text decoded as it would decode it.
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace HDRCatalogueDocument
{
inline constexpr qsizetype kMaxBytes = 4 << 20;  // a longer text is not parsed at all
inline constexpr int kMaxDepth = 8;
inline constexpr int kMaxOperators = 400;
inline constexpr int kMaxNodes = 8000;
inline constexpr int kMaxAttributes = 64;  // per element
inline constexpr int kMaxAttributesInAll = 64000;
// Characters of an element's or attribute's name or an attribute's value.
inline constexpr int kMaxValueLength = 4096;
// Characters of a text, comment, processing instruction or document type.
inline constexpr int kMaxTextLength = 16384;
// Characters of all names, values and texts together.
inline constexpr qsizetype kMaxCharacters = kMaxBytes;

// Where a catalogue's text comes from: an add-on's (or any other file's) is
// refused with a document type; the shipped catalogue's is read with its own.
enum class EOrigin
{
    eOutside,
    eShipped
};

// A catalogue document from its text. On a parse error or a limit *error
// (when given) gets "message at line L column C" and the document keeps every
// node read before it, open elements included; a text longer than kMaxBytes
// gives an empty document and "N bytes, at most M are read". Without an
// error *error is empty. An outside text with a document type gives an
// empty document and *error "declares the document type "operators" at line
// L column C: no document type is read"; one that declares or refers to an
// entity an empty document and "declares the entity "e" at line L column C:
// ..." (or "refers to"); an encoding Qt does not know an empty document and
// "Encoding X is unsupported".
QDomDocument Parse(const QByteArray& data, QString* error = nullptr, EOrigin origin = EOrigin::eOutside);
}  // namespace HDRCatalogueDocument
