// The earlier folders' move question; see hdrlegacyfolders.h.
#include "app/hdrlegacyfolders.h"

#include "services/hdrfolders.h"
#include "widgets/hdrdialogservice.h"

#include <QCoreApplication>
#include <QDir>

namespace
{
QString text(const char* source)
{
    // The context must match the one in the QT_TRANSLATE_NOOP marks below; otherwise the lookup
    // finds nothing and the German source text is shown.
    return QCoreApplication::translate("HDRLegacyFolders", source);
}
}  // namespace

bool HDRLegacyFolders::ShouldOffer()
{
    return !HDRFolders::LegacyFoldersInUse().isEmpty() && !HDRFolders::LegacyMoveDeclined();
}

bool HDRLegacyFolders::OfferMove()
{
    if (!ShouldOffer())
        return false;
    // Joined with line feeds, so %1 lists one folder per line.
    const QString folders = QDir::toNativeSeparators(HDRFolders::LegacyFoldersInUse().join(QLatin1Char('\n')));
    HDRDialogService::SMessageRequest ask;
    ask.icon = QMessageBox::Question;
    ask.title = text(QT_TRANSLATE_NOOP("HDRLegacyFolders", "Programmordner verschieben"));
    // Both placeholders are filled by one arg call, so a folder name that itself contains "%2" is
    // not replaced in a second pass.
    ask.text = text(QT_TRANSLATE_NOOP("HDRLegacyFolders",
                                      "Eine frühere Version hat ihre Ordner direkt im persönlichen Ordner "
                                      "angelegt:\n%1\n\nSollen sie in den Datenordner %2 verschoben werden? "
                                      "Bei \"Nein\" bleiben sie, wo sie sind, und werden weiter benutzt."))
                   .arg(folders, QDir::toNativeSeparators(HDRFolders::DataHomeFolder()));
    ask.buttons = QMessageBox::Yes | QMessageBox::No;
    ask.defaultButton = QMessageBox::Yes;
    // Any answer other than Yes counts as a refusal and is recorded, so that ShouldOffer does not
    // raise the question again.
    if (HDRDialogService::ShowMessage(ask) != QMessageBox::Yes)
    {
        HDRFolders::DeclineLegacyMove();
        return false;
    }
    // A failed move records no refusal, so the question can come back at a later start.
    if (HDRFolders::MoveLegacyFolders())
        return true;
    HDRDialogService::SMessageRequest failed;
    failed.icon = QMessageBox::Warning;
    failed.title = text(QT_TRANSLATE_NOOP("HDRLegacyFolders", "Programmordner verschieben"));
    // The folder list is read again after the failed attempt, so the message names what is in use
    // now.
    failed.text = text(QT_TRANSLATE_NOOP("HDRLegacyFolders",
                                         "Die Ordner konnten nicht verschoben werden; sie bleiben, wo sie sind:\n%1"))
                      .arg(QDir::toNativeSeparators(HDRFolders::LegacyFoldersInUse().join(QLatin1Char('\n'))));
    HDRDialogService::ShowMessage(failed);
    return false;
}
