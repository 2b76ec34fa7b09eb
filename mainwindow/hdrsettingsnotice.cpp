// The user's notice of settings files that could not be saved (see
// hdrsettingsnotice.h).
#include "mainwindow/hdrsettingsnotice.h"

#include "services/hdrsettingsfile.h"
#include "widgets/hdrdialogservice.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace HDRSettingsNotice
{
void Install(QObject* window)
{
    HDRSafeFile::SetSettingsFailureNotice([window](const QString& text) {
        // Queued: the save may run on another thread, or inside a handler
        // that must not open a box of its own.
        QMetaObject::invokeMethod(
            window,
            [text] {
                HDRDialogService::SMessageRequest warning;
                warning.icon = QMessageBox::Warning;
                warning.title = QCoreApplication::translate("HDRMainWindow", "Warnung");
                warning.text = text;
                HDRDialogService::ShowMessage(warning);
            },
            Qt::QueuedConnection);
    });
}

void Remove()
{
    HDRSafeFile::SetSettingsFailureNotice(nullptr);
}
}  // namespace HDRSettingsNotice
