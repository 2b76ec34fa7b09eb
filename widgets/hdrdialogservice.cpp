#include "widgets/hdrdialogservice.h"

#include "widgets/hdrdialogs.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QVector>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{
template <class T>
T& slot()
{
    static T s_answerer;
    return s_answerer;
}
}  // namespace

QMessageBox::StandardButton HDRDialogService::ShowMessage(const SMessageRequest& request)
{
    if (slot<MessageAnswerer>())
        return slot<MessageAnswerer>()(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons);
    box.setDefaultButton(request.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void HDRDialogService::SetMessageAnswerer(MessageAnswerer a)
{
    slot<MessageAnswerer>() = std::move(a);
}

bool HDRDialogService::Ask(const SQuestionRequest& request)
{
    if (slot<QuestionAnswerer>())
        return slot<QuestionAnswerer>()(request);
    HDRMessageBox box(request.parent, request.icon, request.title, request.text, request.yesText,
                      request.noText);
    if (request.yesIsDefault)
        box.SetYesIsStandardButton();
    if (!request.styleSheet.isEmpty())
        box.setStyleSheet(request.styleSheet);
    // A link in the text opens through OpenUrl (which refuses unsafe schemes).
    for (QLabel* label : box.findChildren<QLabel*>(QStringLiteral("qt_msgbox_label")))
    {
        label->setOpenExternalLinks(false);
        QObject::connect(label, &QLabel::linkActivated, &box, [](const QString& link) { OpenUrl(QUrl(link)); });
    }
    box.exec();
    return box.YesClicked();
}

void HDRDialogService::SetQuestionAnswerer(QuestionAnswerer a)
{
    slot<QuestionAnswerer>() = std::move(a);
}

int HDRDialogService::Choose(const SChoiceRequest& request)
{
    if (slot<ChoiceAnswerer>())
        return slot<ChoiceAnswerer>()(request);
    QMessageBox box(request.parent);
    box.setIcon(request.icon);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setInformativeText(request.informativeText);
    QVector<QAbstractButton*> buttons;
    for (const QString& choice : request.choices)
        buttons << box.addButton(choice, QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(request.cancelText, QMessageBox::RejectRole);
    box.setEscapeButton(cancel);
    if (!request.styleSheet.isEmpty())
        box.setStyleSheet(request.styleSheet);
    box.exec();
    return (int)buttons.indexOf(box.clickedButton());
}

void HDRDialogService::SetChoiceAnswerer(ChoiceAnswerer a)
{
    slot<ChoiceAnswerer>() = std::move(a);
}

bool HDRDialogService::GetText(const SInputRequest& request, QString* text)
{
    if (slot<InputAnswerer>())
    {
        QString answer;
        if (!slot<InputAnswerer>()(request, &answer))
            return false;
        if (text)
            *text = answer;
        return true;
    }
    HDRInputDialog dialog(request.parent, request.title, request.label, request.text, request.okText,
                          request.cancelText);
    if (!request.styleSheet.isEmpty())
        dialog.setStyleSheet(request.styleSheet);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (text)
        *text = dialog.textValue();
    return true;
}

void HDRDialogService::SetInputAnswerer(InputAnswerer a)
{
    slot<InputAnswerer>() = std::move(a);
}

namespace
{
// The endings a filter names: "TIFF 32-Bit (*.tif32 *.tif)" -> .tif32, .tif.
QStringList filterEndings(const QString& filter)
{
    QStringList endings;
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[^\\s();*?\\[\\]]+)"));
    auto it = pattern.globalMatch(filter);
    while (it.hasNext())
        endings << it.next().captured(1);
    return endings;
}
}  // namespace

QString HDRDialogService::WithFilterEnding(const QString& path, const QString& filters, const QString& chosenFilter,
                                          const QStringList& knownEndings)
{
    if (path.isEmpty())
        return path;
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        return path;
    for (const QString& ending : knownEndings)
        if (name.endsWith(ending, Qt::CaseSensitive) && name.size() > ending.size())
            return path;
    const QStringList all = filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    for (const QString& filter : all)
        for (const QString& ending : filterEndings(filter))
            if (name.endsWith(ending, Qt::CaseSensitive) && name.size() > ending.size())
                return path;
    const QString chosen = chosenFilter.isEmpty() ? all.value(0) : chosenFilter;
    const QString ending = filterEndings(chosen).value(0);
    return ending.isEmpty() ? path : path + ending;
}

QStringList HDRDialogService::GetFileNames(const SFileRequest& request)
{
    if (request.kind == EFileKind::SaveFile)
    {
        // Whatever answers, the name gets the ending of the filter it was
        // saved under: the writers choose the format by the ending alone.
        QString chosen = request.selectedFilter.isEmpty()
                             ? request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts).value(0)
                             : request.selectedFilter;
        QStringList files;
        if (slot<FileAnswerer>())
        {
            SFileRequest asked = request;
            asked.chosenFilter = &chosen;
            files = slot<FileAnswerer>()(asked);
        }
        else
        {
            HDRFileDialog dialog(request.parent, request.caption, request.directory, request.filter,
                                 QFileDialog::AnyFile, {});
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            if (!request.selectedFilter.isEmpty())
                dialog.selectNameFilter(request.selectedFilter);
            if (dialog.exec() != QDialog::Accepted)
                return {};
            files = dialog.selectedFiles();
            chosen = dialog.selectedNameFilter();
        }
        if (!files.isEmpty())
            files.first() = WithFilterEnding(files.first(), request.filter, chosen, request.knownEndings);
        if (request.chosenFilter)
            *request.chosenFilter = chosen;
        return files;
    }
    if (slot<FileAnswerer>())
        return slot<FileAnswerer>()(request);
    QFileDialog::FileMode mode = QFileDialog::ExistingFile;
    QFileDialog::Options options;
    switch (request.kind)
    {
    case EFileKind::OpenFile: mode = QFileDialog::ExistingFile; break;
    case EFileKind::OpenFiles: mode = QFileDialog::ExistingFiles; break;
    case EFileKind::SaveFile: break;  // above
    case EFileKind::Directory:
        mode = QFileDialog::Directory;
        options |= QFileDialog::ShowDirsOnly;
        break;
    }
    HDRFileDialog dialog(request.parent, request.caption, request.directory, request.filter, mode, options);
    if (!request.selectedFilter.isEmpty())
        dialog.selectNameFilter(request.selectedFilter);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

void HDRDialogService::SetFileAnswerer(FileAnswerer a)
{
    slot<FileAnswerer>() = std::move(a);
}

bool HDRDialogService::OpenUrl(const QUrl& url)
{
    // Help texts and downloaded pages may hold any link: only web, mail and
    // local file addresses are handed to the desktop.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                           scheme != QLatin1String("mailto") && scheme != QLatin1String("file")))
        return false;
    if (slot<UrlAnswerer>())
        return slot<UrlAnswerer>()(url);
    return QDesktopServices::openUrl(url);
}

void HDRDialogService::SetUrlAnswerer(UrlAnswerer a)
{
    slot<UrlAnswerer>() = std::move(a);
}
