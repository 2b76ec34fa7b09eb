// Qt's own texts (the buttons of a message box, the labels of the file
// dialog) follow the program's locale: COptions loads Qt's translation for
// it next to the program's own.
#include "services/options.h"
#include "widgets/hdrdialogservice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <functional>

#include <gtest/gtest.h>

namespace
{
// Runs `show`, which opens a modal dialog; once the dialog is up, hands it
// to `read` and rejects it. The check is driven by events, not by time: it
// looks again on every turn of the dialog's event loop.
void ReadModal(const std::function<void()>& show, const std::function<void(QDialog*)>& read)
{
    bool done = false;
    std::function<void()> look;
    look = [&]() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
        {
            QTimer::singleShot(0, look);
            return;
        }
        read(dialog);
        done = true;
        dialog->reject();
    };
    QTimer::singleShot(0, look);
    show();
    EXPECT_TRUE(done);
}

QStringList ButtonTexts(QWidget* w)
{
    QStringList texts;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (!b->text().isEmpty())
            texts << b->text().remove(QLatin1Char('&'));
    return texts;
}

QStringList LabelTexts(QWidget* w)
{
    QStringList texts;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            texts << l->text().remove(QLatin1Char('&'));
    return texts;
}
}  // namespace

TEST(QtTexts, MessageBoxAndFileDialogSpeakTheProgramsLanguage)
{
    const struct
    {
        const char* locale;
        QStringList buttons;      // Yes, No, Cancel
        QString fileNameLabel;    // the file dialog's name label starts so
    } cases[] = {
        {"fr_FR", {"Oui", "Non", "Annuler"}, "Nom de fichier"},
        {"de_DE", {"Ja", "Nein", "Abbrechen"}, "Dateiname"},
        {"en_GB", {"Yes", "No", "Cancel"}, "File name"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.locale);
        QTranslator qt;
        // English is Qt's own language (Qt's English file, where there is
        // one, changes nothing).
        const bool loaded = COptions::LoadQtTranslation(qt, QLatin1String(c.locale));
        if (QLatin1String(c.locale) != QLatin1String("en_GB"))
        {
            EXPECT_TRUE(loaded);
        }
        QCoreApplication::installTranslator(&qt);

        ReadModal(
            [] {
                HDRDialogService::SMessageRequest request;
                request.text = QStringLiteral("?");
                request.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
                HDRDialogService::ShowMessage(request);
            },
            [&](QDialog* box) {
                const QStringList texts = ButtonTexts(box);
                for (const QString& expected : c.buttons)
                    EXPECT_TRUE(texts.contains(expected)) << texts.join(", ").toStdString();
            });

        QTemporaryDir folder;
        ReadModal(
            [&] {
                HDRDialogService::SFileRequest request;
                request.kind = HDRDialogService::EFileKind::SaveFile;
                request.directory = folder.path();
                request.filter = QStringLiteral("TIFF (*.tif)");
                HDRDialogService::GetFileNames(request);
            },
            [&](QDialog* dialog) {
                const QStringList labels = LabelTexts(dialog);
                bool found = false;
                for (const QString& l : labels)
                    found = found || l.startsWith(c.fileNameLabel);
                EXPECT_TRUE(found) << labels.join(" | ").toStdString();
                EXPECT_TRUE(ButtonTexts(dialog).contains(c.buttons.last()))
                    << ButtonTexts(dialog).join(", ").toStdString();
            });
        QCoreApplication::removeTranslator(&qt);
    }
}
