#include "widgets/hdrdialogservice.h"

#include "widgets/hdrdialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVector>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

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
        if (name.endsWith(ending, Qt::CaseInsensitive) && name.size() > ending.size())
            return path;
    const QStringList all = filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    for (const QString& filter : all)
        for (const QString& ending : filterEndings(filter))
            if (name.endsWith(ending, Qt::CaseInsensitive) && name.size() > ending.size())
                return path;
    const QString chosen = chosenFilter.isEmpty() ? all.value(0) : chosenFilter;
    const QString ending = filterEndings(chosen).value(0);
    return ending.isEmpty() ? path : path + ending;
}

QString HDRDialogService::ProposedPath(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

QString HDRDialogService::UserFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

namespace
{
// A folder a dialog may open in: absolute, existing, not the root (where
// an empty remembered folder followed by "/" and a name would lead).
bool isStartFolder(const QString& folder)
{
    return !folder.isEmpty() && QDir::isAbsolutePath(folder) && QDir::cleanPath(folder) != QLatin1String("/") &&
           QFileInfo(folder).isDir();
}
}  // namespace

QString HDRDialogService::StartPath(EFileKind kind, const QString& directory)
{
    if (kind != EFileKind::SaveFile)
    {
        if (isStartFolder(directory))
            return directory;
        // A file to start on (the settings' program) opens in its folder.
        const QFileInfo file(directory);
        if (QDir::isAbsolutePath(directory) && file.isFile() && isStartFolder(file.absolutePath()))
            return directory;
        return UserFolder();
    }
    const int slash = directory.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : directory.left(slash);
    const QString name = directory.mid(slash + 1);
    if (isStartFolder(folder))
        return directory;
    return ProposedPath(UserFolder(), name);
}

namespace
{
// The real file dialog, run modally or answered in its place.
int runFileDialog(QFileDialog& dialog)
{
    if (slot<HDRDialogService::FileDialogAnswerer>())
        return slot<HDRDialogService::FileDialogAnswerer>()(dialog);
    return dialog.exec();
}

QString serviceText(const char* text)
{
    return QCoreApplication::translate("HDRDialogService", text);
}

// True when the file a save would write may be written: there is none, or
// the user agrees to replace it. A folder of that name is left to the
// writer, which refuses it with its reason.
bool mayReplace(QWidget* parent, const QString& written)
{
    const QFileInfo target(written);
    if ((!target.exists() && !target.isSymLink()) || target.isDir())
        return true;
    HDRDialogService::SQuestionRequest question;
    question.parent = parent;
    question.icon = QMessageBox::Warning;
    question.title = serviceText(QT_TRANSLATE_NOOP("HDRDialogService", "Datei ersetzen"));
    question.text =
        serviceText(QT_TRANSLATE_NOOP("HDRDialogService", "%1 existiert bereits. Möchten Sie die Datei ersetzen?"))
            .arg(QDir::toNativeSeparators(written));
    question.yesText = serviceText(QT_TRANSLATE_NOOP("HDRDialogService", "Ja"));
    question.noText = serviceText(QT_TRANSLATE_NOOP("HDRDialogService", "Nein"));
    return HDRDialogService::Ask(question);
}
}  // namespace

QStringList HDRDialogService::GetFileNames(const SFileRequest& request)
{
    SFileRequest asked = request;
    asked.directory = StartPath(request.kind, request.directory);
    if (request.kind == EFileKind::SaveFile)
    {
        // Whatever answers, the name gets the ending of the filter it was
        // saved under: the writers choose the format by the ending alone.
        QString chosen = request.selectedFilter.isEmpty()
                             ? request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts).value(0)
                             : request.selectedFilter;
        QString declined;
        for (;;)
        {
            QStringList files;
            if (slot<FileAnswerer>())
            {
                asked.chosenFilter = &chosen;
                files = slot<FileAnswerer>()(asked);
            }
            else
            {
                // The service asks about the file that will be written, not
                // the dialog about the typed name.
                HDRFileDialog dialog(asked.parent, asked.caption, asked.directory, asked.filter, QFileDialog::AnyFile,
                                     QFileDialog::DontConfirmOverwrite);
                dialog.setAcceptMode(QFileDialog::AcceptSave);
                if (!asked.selectedFilter.isEmpty())
                {
                    // Choosing a filter gives the name in the dialog that
                    // filter's ending ("x.tif32" under "TIFF 16-Bit" would
                    // come back as "x.tiff"): the name stays as given.
                    dialog.selectNameFilter(asked.selectedFilter);
                    dialog.selectFile(asked.directory);
                }
                if (runFileDialog(dialog) != QDialog::Accepted)
                    return {};
                files = dialog.selectedFiles();
                chosen = dialog.selectedNameFilter();
            }
            if (files.isEmpty() || files.first().isEmpty())
                return {};
            files.first() = WithFilterEnding(files.first(), request.filter, chosen, request.knownEndings);
            // An answerer that gives the declined name again would be asked
            // for ever: that is its cancel.
            if (slot<FileAnswerer>() && files.first() == declined)
                return {};
            const QString written = request.writtenAs ? request.writtenAs(files.first()) : files.first();
            if (mayReplace(request.parent, written))
            {
                if (request.chosenFilter)
                    *request.chosenFilter = chosen;
                return files;
            }
            // Back to the dialog, on the name just declined, under its filter.
            declined = files.first();
            asked.directory = files.first();
            asked.selectedFilter = chosen;
        }
    }
    if (slot<FileAnswerer>())
        return slot<FileAnswerer>()(asked);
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
    HDRFileDialog dialog(request.parent, request.caption, asked.directory, request.filter, mode, options);
    if (!request.selectedFilter.isEmpty())
        dialog.selectNameFilter(request.selectedFilter);
    if (runFileDialog(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

void HDRDialogService::SetFileAnswerer(FileAnswerer a)
{
    slot<FileAnswerer>() = std::move(a);
}

void HDRDialogService::SetFileDialogAnswerer(FileDialogAnswerer a)
{
    slot<FileDialogAnswerer>() = std::move(a);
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
