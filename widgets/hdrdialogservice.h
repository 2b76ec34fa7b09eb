// Message boxes, file dialogs and URL opening go through here, so that tests
// can answer them instead of a person.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

namespace HDRDialogService
{
struct SMessageRequest
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
};

// Shows a modal message box without parent and returns the button pressed.
QMessageBox::StandardButton ShowMessage(const SMessageRequest& request);

// Tests install an answerer; null restores the real dialogs.
using MessageAnswerer = std::function<QMessageBox::StandardButton(const SMessageRequest&)>;
void SetMessageAnswerer(MessageAnswerer answerer);
}  // namespace HDRDialogService
