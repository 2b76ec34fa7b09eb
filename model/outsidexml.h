// XML texts that come from outside the program (add-on catalogues,
// list-import files), checked before Qt's reader sees them.
//
// Qt's reader expands the entities that a document type declares while it
// builds a text, and its caller can check no limit before the text is whole:
// one entity of 4 000 characters referenced a million times in one text is
// 4 GB. So a text that declares an entity, or refers to any entity but XML's
// five (amp, lt, gt, quot, apos), is refused before any reader runs.
// Character references ("&#233;", "&#xE9;") stay. A document type that
// declares no entity (the shipped catalogue declares its elements and
// attributes) is read as before; Qt's reader never loads an external document
// type or entity, and an undeclared reference expands to nothing.
//
// The check reads exactly what the reader reads: the bytes are decoded here
// as Qt's reader decodes them (a byte order mark, UTF-16 or UTF-32 without
// one, else the XML declaration's encoding, else UTF-8), so that no encoding
// (UTF-16, UTF-7, ...) hides a declaration from the check, and the reader is
// handed the decoded text, whose encoding declaration it then ignores.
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

// The first entity declaration ("<!ENTITY") or reference to an entity other
// than XML's five in text, outside comments, CDATA sections and processing
// instructions (whose text the reader does not expand); the document type is
// read whole, quoted literals included. iOffset is -1 when there is none.
struct SEntity
{
    qsizetype iOffset = -1;  // of the "<!ENTITY" or the "&"
    bool bDeclaration = false;
    QString sName;  // the entity's name (at most 64 characters, then "…")
};
SEntity FirstEntity(QStringView text);

// One line for the console and the logs: what the text does with which
// entity, where (line and column from 1), and that it is not read, e.g.
// "declares the entity \"e\" at line 2 column 3: no entity but amp, lt, gt,
// quot and apos is read".
QString EntityError(QStringView text, const SEntity& entity);

// Hands a text that passed the check to an empty reader; every reader of
// outside XML gets its text here.
void Open(QXmlStreamReader* reader, const QString& text);
// The characters handed to readers since the start: a test sees that a
// refused text never reached one.
qint64 CharactersOpened();
}  // namespace HDROutsideXml
