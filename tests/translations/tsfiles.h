// The translation files and the texts the program uses, read for the
// translation tests: lupdate over the program's sources, the generators'
// texts of the shipped catalogues and presets, and all .ts files of one
// language under resources/translations read together.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <tuple>

namespace l10ntest
{
// Context, source and disambiguation comment of one message.
struct SKey
{
    QString context, source, comment;
    bool operator<(const SKey& o) const
    {
        return std::tie(context, source, comment) < std::tie(o.context, o.source, o.comment);
    }
};
// "[context] "source"" for failure lists.
QString Describe(const SKey& k);

// Messages and whether each is finished (present, not marked unfinished or
// obsolete, not empty); a message of several files is finished only when it
// is finished in every one of them.
using TMessages = QMap<SKey, bool>;
struct STranslation
{
    QString text;
    bool finished = false;
};

// The messages of one .ts file with their translations.
QMap<SKey, STranslation> ReadTs(const QString& path, QString* error);
// The texts lupdate finds in the program's sources (written to `scratch`).
TMessages SourceTexts(const QString& scratch, QString* error);
// The texts the generators extract from the shipped catalogues and presets.
TMessages GeneratedTexts(QString* error);
// True when the source is a text key rather than a German text: the
// program shows the German file's text for it ("tooltip …" keys, widget
// and member names, upper-case names with underscores, "VERSION_…", the
// curve names "eSpl…", default names like "MyProject").
bool IsTextKey(const QString& source);
// The same shape test for a text shown in a window (a leaked key).
bool LooksLikeKey(const QString& text);

// All .ts files of a language, read together; `files` gets their paths.
QMap<SKey, STranslation> LanguageTexts(const QString& language, QStringList* files, QString* error);
}  // namespace l10ntest
