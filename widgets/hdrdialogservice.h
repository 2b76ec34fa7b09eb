// Message boxes, questions, text prompts, file dialogs and URL opening go
// through here, so that tests can answer them instead of a person. Each
// kind has an answerer that a test installs; null restores the real dialog.
#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

namespace HDRDialogService
{
// A message box with standard buttons.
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

using MessageAnswerer = std::function<QMessageBox::StandardButton(const SMessageRequest&)>;
void SetMessageAnswerer(MessageAnswerer answerer);

// A message or question in an HDRMessageBox: an optional yes button and a
// no (or OK) button, the default unless yesIsDefault.
struct SQuestionRequest
{
    QWidget* parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::Question;
    QString title;
    QString text;
    QString yesText;  // empty: a plain message with one button
    QString noText;
    bool yesIsDefault = false;
    QString styleSheet;  // set on the box before it is shown
};

// Runs the box modally; true when the yes button closed it (never for a box
// without one).
bool Ask(const SQuestionRequest& request);

using QuestionAnswerer = std::function<bool(const SQuestionRequest&)>;
void SetQuestionAnswerer(QuestionAnswerer answerer);

// A question with several answers: action buttons in the given order and a
// cancel button, which Escape and closing the box also mean.
struct SChoiceRequest
{
    QWidget* parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::Question;
    QString title;
    QString text;
    QString informativeText;
    QStringList choices;  // the action buttons
    QString cancelText;
    QString styleSheet;  // set on the box before it is shown
};

// Runs the box modally; the index of the chosen action button, -1 for cancel.
int Choose(const SChoiceRequest& request);

using ChoiceAnswerer = std::function<int(const SChoiceRequest&)>;
void SetChoiceAnswerer(ChoiceAnswerer answerer);

// A one-line text prompt in an HDRInputDialog.
struct SInputRequest
{
    QWidget* parent = nullptr;
    QString title;
    QString label;
    QString text;  // the initial text
    QString okText;
    QString cancelText;
    QString styleSheet;  // set on the prompt before it is shown
};

// Runs the prompt modally; true and the entered text in *text when it was
// accepted, false and *text untouched when cancelled.
bool GetText(const SInputRequest& request, QString* text);

// Returns true and fills the text to accept, false to cancel.
using InputAnswerer = std::function<bool(const SInputRequest&, QString*)>;
void SetInputAnswerer(InputAnswerer answerer);

// A file dialog.
enum class EFileKind
{
    OpenFile,   // one existing file
    OpenFiles,  // one or more existing files
    SaveFile,   // a file name to write
    Directory   // an existing folder
};

struct SFileRequest
{
    QWidget* parent = nullptr;
    EFileKind kind = EFileKind::OpenFile;
    QString caption;
    // The folder (or file) to start from; a save dialog's is the folder, "/"
    // and the proposed name (ProposedPath). What an answerer sees is already
    // resolved by StartPath.
    QString directory;
    QString filter;     // "Bilder (*.jpg *.tif);;Alle (*)"
    QString selectedFilter;  // the filter chosen at the start (empty: the first)
    // Receives the filter the dialog closed with. An answerer sees it pointing
    // at the start filter and may set the one its user "chose".
    QString* chosenFilter = nullptr;
    // Save dialogs: further endings the caller's writer knows besides the
    // filters' (".hdr", ".exr", ...); a typed name with one of them keeps it.
    QStringList knownEndings;
    // Save dialogs: the file the caller's writer makes of a chosen name (the
    // image writer writes "x.tif32" as "x.tif"); null: the name itself.
    std::function<QString(const QString&)> writtenAs;
};

// Runs the dialog modally; the chosen paths, empty when cancelled. A save
// dialog's name without a known ending gets the chosen filter's ending
// (WithFilterEnding), whoever answered it. Then, when the file that will be
// written (`writtenAs` of that name) exists, the service asks whether to
// replace it, naming that file ("Datei ersetzen", through Ask): "Nein" opens
// the dialog again on the chosen name, so another can be given or the
// dialog cancelled. The file dialog itself never asks: it would ask about
// the typed name, which is not always the file written. (An answerer that
// returns the name just declined again cancels the dialog.)
QStringList GetFileNames(const SFileRequest& request);

// The ending rule of every save dialog: a path whose ending one of the
// filters names ("*.tif") or one of `knownEndings` stays as it is, in any
// case ("x.JPG", "x.EXR"); any other gets the first ending of the chosen
// filter (empty: the first filter). A filter without an ending ("Alle (*)")
// adds none.
QString WithFilterEnding(const QString& path, const QString& filters, const QString& chosenFilter,
                         const QStringList& knownEndings = {});

// folder + "/" + name, or the name alone when the folder is empty (which
// StartPath then places in the user's folder).
QString ProposedPath(const QString& folder, const QString& name);

// Where a file dialog opens. A folder of the request's `directory` (a save
// dialog's: the part before the name) that is an existing folder, given as
// an absolute path and not the file system's root, is kept; otherwise the
// dialog opens in the user's pictures folder, or the home folder when there
// is none, a save dialog on the proposed name.
QString StartPath(EFileKind kind, const QString& directory);

// The user's folder file dialogs fall back to: the pictures folder when it
// exists, else the home folder.
QString UserFolder();

using FileAnswerer = std::function<QStringList(const SFileRequest&)>;
void SetFileAnswerer(FileAnswerer answerer);

// Answers the real file dialog in its place, when no FileAnswerer is set:
// the dialog is built as it would be shown (folder, name, filters, the
// filter chosen) and handed over instead of being run; what the answerer
// returns stands for the dialog's result (QDialog::Accepted after it has
// chosen, through the dialog's own accept(), whose checks then run).
using FileDialogAnswerer = std::function<int(QFileDialog&)>;
void SetFileDialogAnswerer(FileDialogAnswerer answerer);

// Opens the address in the desktop's browser (or mail program); false when
// that failed or the address is not an http, https, mailto or file address
// (those are refused before any answerer sees them).
bool OpenUrl(const QUrl& url);

using UrlAnswerer = std::function<bool(const QUrl&)>;
void SetUrlAnswerer(UrlAnswerer answerer);
}  // namespace HDRDialogService
