// XML texts that come from outside the program (add-on catalogues,
// list-import files), checked before Qt's reader sees them.
//
// Qt's reader reads a document type whole before its caller can check any
// limit, and gives an element every attribute the document type declares a
// default for, comparing each with every other one: a catalogue of 4 MiB
// whose document type declares only attributes took minutes at every start.
// It expands the entities that a document type declares while it builds a
// text, again before any limit: one entity of 4 000 characters referenced a
// million times in one text is 4 GB. Nothing the program ships or writes for these
// readers needs a document type (the shipped catalogues are no outside
// text), so a text with a document type declaration, an entity declaration
// or a reference to any entity but XML's five (amp, lt, gt, quot, apos) is
// refused before any reader runs. Character references ("&#233;", "&#xE9;")
// stay.
//
// The check reads exactly what the reader reads: a catalogue's bytes are
// decoded here as Qt's reader decodes them (a byte order mark, UTF-16 or
// UTF-32 without one, else the XML declaration's encoding, else UTF-8), so
// that no encoding (UTF-16, UTF-7, ...) hides a declaration from the check; a
// list-import file is read as UTF-8 text whatever it declares. Either way the
// reader is handed the checked text, whose encoding declaration it then
// ignores.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

class QXmlStreamReader;

namespace HDROutsideXml
{
// The bytes decoded as Qt's reader would decode them. An encoding the
// declaration names but Qt does not know gives an empty text and
// *error "Encoding X is unsupported"; content the encoding cannot decode ends
// the text before it (the reader then sees a document that ends early, as it
// stopped there before) and *cut is set. *error is empty otherwise.
QString Decode(const QByteArray& data, QString* error, bool* cut);

// What refuses a text: the first document type declaration ("<!DOCTYPE"),
// entity declaration ("<!ENTITY") or reference to an entity other than XML's
// five, outside comments, CDATA sections and processing instructions (whose
// text the reader does not read as markup). eNone when there is none.
struct SRefusal
{
    enum EKind
    {
        eNone,
        eDocumentType,
        eEntityDeclaration,
        eEntityReference
    };
    EKind eKind = eNone;
    qsizetype iOffset = -1;  // of the "<!" or the "&"
    QString sName;  // the document type's or the entity's name (at most 64 characters, then "…")
};
SRefusal FirstRefusal(QStringView text);

// One line for the console and the logs: what the text declares or refers
// to, where (line and column from 1), and that it is not read, e.g.
// "declares the document type \"operators\" at line 1 column 1: no document
// type is read" or "refers to the entity \"e\" at line 2 column 3: no entity
// but amp, lt, gt, quot and apos is read".
QString RefusalText(QStringView text, const SRefusal& refusal);

// Qt's reader compares every attribute of a start tag with every other one
// (its check for a repeated attribute), so one tag of a million attributes
// would take hours. The offset of the first start tag with more than
// maxAttributes attributes ('=' outside quoted values), or -1; exact for a
// well-formed text that passed the check (comments, CDATA sections,
// processing instructions and end tags are skipped). A reader is handed the
// text before it.
qsizetype FirstCrowdedTag(QStringView text, int maxAttributes);

// Hands a text that passed the check to an empty reader; every reader of
// outside XML gets its text here.
void Open(QXmlStreamReader* reader, const QString& text);
// The characters handed to readers since the start: a test sees that a
// refused text never reached one.
qint64 CharactersOpened();
}  // namespace HDROutsideXml
