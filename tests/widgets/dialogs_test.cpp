// The message and input boxes, the dialog service's answerers and refusals,
// and the info dialog's help column in step with the show-information action.
#include "tests/widgets/infohost_support.h"
#include "tests/widgets/widgets_support.h"

#include "tests/support/harness.h"
#include "tests/support/modal.h"
#include "widgets/hdrdialogs.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrinfodialog.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
void pressReturn(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

class ContentDialog : public HDRInfoDialog
{
public:
    explicit ContentDialog(QWidget* parent) : HDRInfoDialog(parent)
    {
        auto* content = new QLabel(QStringLiteral("Einstellungen"), this);
        content->setFixedSize(200, 120);
        m_pMainLayout->addWidget(content);
        CreateInfoArea();
    }
};

// Resets every answerer of the dialog service at the end of a test.
struct AnswererScope
{
    ~AnswererScope()
    {
        HDRDialogService::SetQuestionAnswerer(nullptr);
        HDRDialogService::SetInputAnswerer(nullptr);
        HDRDialogService::SetFileAnswerer(nullptr);
        HDRDialogService::SetUrlAnswerer(nullptr);
    }
};
}  // namespace

TEST(MessageBox, OneButtonBoxNeverAnswersYes)
{
    HDRMessageBox box(nullptr, QMessageBox::Information, QStringLiteral("Hinweis"), QStringLiteral("Fertig."),
                      QString(), QStringLiteral("OK"));
    ASSERT_EQ(box.buttons().size(), 1);
    EXPECT_EQ(box.YesButton(), nullptr);
    EXPECT_EQ(box.defaultButton(), box.NoButton());
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Hinweis"));
    // Closed without any button (Escape from the window system) as well as
    // through its one button: never "yes".
    EXPECT_FALSE(box.YesClicked());
    EXPECT_TRUE(hdrtest::answerModal([&] { box.exec(); }, &box, [&](QWidget*) { box.NoButton()->click(); }));
    EXPECT_FALSE(box.YesClicked());
}

TEST(MessageBox, EnterAnswersNoUntilYesIsTheStandardButton)
{
    for (bool yesDefault : {false, true})
    {
        HDRMessageBox box(nullptr, QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Löschen?"),
                          QStringLiteral("Ja"), QStringLiteral("Nein"));
        ASSERT_EQ(box.buttons().size(), 2);
        EXPECT_EQ(box.buttonRole(box.YesButton()), QMessageBox::YesRole);
        EXPECT_EQ(box.buttonRole(box.NoButton()), QMessageBox::NoRole);
        if (yesDefault)
            box.SetYesIsStandardButton();
        EXPECT_TRUE(hdrtest::answerModal([&] { box.exec(); }, &box, [&](QWidget*) { pressReturn(&box); }));
        EXPECT_EQ(box.YesClicked(), yesDefault);
    }
}

TEST(DialogService, QuestionsAndPromptsRunTheRealBoxesOrTheAnswerers)
{
    AnswererScope scope;
    // The real box: Enter on a yes-default question.
    HDRDialogService::SQuestionRequest question;
    question.title = QStringLiteral("Frage");
    question.text = QStringLiteral("Weiter?");
    question.yesText = QStringLiteral("Ja");
    question.noText = QStringLiteral("Nein");
    question.yesIsDefault = true;
    {
        hdrtest::ModalAnswerer answerer(pressReturn);
        EXPECT_TRUE(HDRDialogService::Ask(question));
        EXPECT_EQ(answerer.Answered(), 1);
    }

    // The real prompt: the label widened by 50 blanks, the typed text back.
    HDRDialogService::SInputRequest input;
    input.title = QStringLiteral("Vorgabe");
    input.label = QStringLiteral("Name:");
    input.text = QStringLiteral("Alt");
    input.okText = QStringLiteral("OK");
    input.cancelText = QStringLiteral("Abbrechen");
    QString label;
    QString text = QStringLiteral("unberührt");
    {
        hdrtest::ModalAnswerer answerer([&](QWidget* window) {
            auto* dialog = qobject_cast<QInputDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            label = dialog->labelText();
            dialog->setTextValue(QStringLiteral("Neu"));
            dialog->accept();
        });
        EXPECT_TRUE(HDRDialogService::GetText(input, &text));
        EXPECT_EQ(answerer.Answered(), 1);
    }
    EXPECT_EQ(text, QStringLiteral("Neu"));
    EXPECT_EQ(label, QStringLiteral("Name:") + QString(50, QLatin1Char(' ')));

    text = QStringLiteral("unberührt");
    {
        hdrtest::ModalAnswerer answerer([](QWidget* window) { window->close(); });
        EXPECT_FALSE(HDRDialogService::GetText(input, &text));
        EXPECT_EQ(answerer.Answered(), 1);
    }
    EXPECT_EQ(text, QStringLiteral("unberührt"));

    // Answerers see the request.
    HDRDialogService::SetQuestionAnswerer(
        [](const HDRDialogService::SQuestionRequest& r) { return r.text == QStringLiteral("Weiter?"); });
    EXPECT_TRUE(HDRDialogService::Ask(question));
    HDRDialogService::SetInputAnswerer([](const HDRDialogService::SInputRequest&, QString*) { return false; });
    EXPECT_FALSE(HDRDialogService::GetText(input, &text));
    EXPECT_EQ(text, QStringLiteral("unberührt"));
    HDRDialogService::SetFileAnswerer([](const HDRDialogService::SFileRequest& r) {
        return r.kind == HDRDialogService::EFileKind::Directory ? QStringList{QStringLiteral("/tmp")} : QStringList{};
    });
    HDRDialogService::SFileRequest folder;
    folder.kind = HDRDialogService::EFileKind::Directory;
    EXPECT_EQ(HDRDialogService::GetFileNames(folder), QStringList{QStringLiteral("/tmp")});
}

TEST(DialogService, OnlyWebMailAndFileAddressesReachTheDesktop)
{
    AnswererScope scope;
    QList<QUrl> opened;
    HDRDialogService::SetUrlAnswerer([&](const QUrl& url) {
        opened << url;
        return true;
    });
    struct Case
    {
        const char* url;
        bool opens;
    };
    for (const Case& c : {Case{"https://example.org/hilfe.html", true}, Case{"mailto:info@example.org", true},
                          Case{"file:///tmp/hilfe.pdf", true}, Case{"javascript:alert(1)", false},
                          Case{"smb://server/freigabe", false}, Case{"", false}})
    {
        opened.clear();
        EXPECT_EQ(HDRDialogService::OpenUrl(QUrl(QLatin1String(c.url))), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.url;
    }
}

TEST(DialogService, SaveDialogsGiveABareNameTheChosenFiltersEnding)
{
    const QString images = QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 32-Bit (*.tif32 *.tif)");
    struct Case
    {
        const char* path;
        const char* filters;
        const char* chosen;
        const char* expected;
    } cases[] = {
        {"/a/DSC_0092_093_102", "", "Jpeg 8-Bit (*.jpg)", "/a/DSC_0092_093_102.jpg"},
        {"/a/b", "", "TIFF 32-Bit (*.tif32 *.tif)", "/a/b.tif32"},
        {"/a/b", "", "", "/a/b.tif"},                            // nothing chosen: the first filter
        {"/a/b.jpg", "", "TIF 8-Bit (*.tif)", "/a/b.jpg"},      // a known ending stays, whatever the filter
        {"/a/b.JPG", "", "TIF 8-Bit (*.tif)", "/a/b.JPG"},      // in any case, as the writers know them
        {"/a/b.Tif32", "", "Jpeg 8-Bit (*.jpg)", "/a/b.Tif32"},
        {"/a/IMG_1.2", "", "TIF 8-Bit (*.tif)", "/a/IMG_1.2.tif"},  // a dot is no ending
        {"/a.jpg/b", "", "TIF 8-Bit (*.tif)", "/a.jpg/b.tif"},  // the folder's name does not count
        {"/a/.jpg", "", "TIF 8-Bit (*.tif)", "/a/.jpg.tif"},
        {"/a/b", "ini (*.ini)", "", "/a/b.ini"},
        {"/a/b", "Alle (*)", "Alle (*)", "/a/b"},               // a filter without an ending adds none
        {"", "", "TIF 8-Bit (*.tif)", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const QString filters = *c.filters ? QString::fromUtf8(c.filters) : images;
        EXPECT_EQ(HDRDialogService::WithFilterEnding(QString::fromUtf8(c.path), filters, QString::fromUtf8(c.chosen)),
                  QString::fromUtf8(c.expected));
    }

    // The service applies it to whatever answers a save dialog, and tells the
    // caller the filter.
    HDRDialogService::SetFileAnswerer([](const HDRDialogService::SFileRequest& r) {
        *r.chosenFilter = QStringLiteral("Jpeg 8-Bit (*.jpg)");
        return QStringList{QStringLiteral("/a/b")};
    });
    HDRDialogService::SFileRequest request;
    request.kind = HDRDialogService::EFileKind::SaveFile;
    request.filter = images;
    QString chosen;
    request.chosenFilter = &chosen;
    EXPECT_EQ(HDRDialogService::GetFileNames(request), QStringList{QStringLiteral("/a/b.jpg")});
    EXPECT_EQ(chosen, QStringLiteral("Jpeg 8-Bit (*.jpg)"));
    request.kind = HDRDialogService::EFileKind::OpenFile;  // open dialogs keep the name
    EXPECT_EQ(HDRDialogService::GetFileNames(request), QStringList{QStringLiteral("/a/b")});
    HDRDialogService::SetFileAnswerer(nullptr);
}

// Every file dialog opens in a folder of the user's: a start folder that is
// not set, gone, relative or the root gives way to the pictures folder (the
// home folder without one); a save dialog keeps its proposed name.
TEST(DialogService, FileDialogsStartInAFolderOfTheUsers)
{
    hdrtest::TempHome home;
    QTemporaryDir dir;
    const QString existing = dir.path();
    const QString file = dir.filePath(QStringLiteral("programm"));
    hdrtest::writeFile(file, "x");
    using K = HDRDialogService::EFileKind;
    struct Case
    {
        K kind;
        QString directory;
        QString user;  // expected in the user's folder plus this; null: the directory stays
    } cases[] = {
        {K::SaveFile, existing + QStringLiteral("/Bild"), QString()},
        {K::SaveFile, QStringLiteral("/Bild"), QStringLiteral("/Bild")},  // "" + "/" + name
        {K::SaveFile, HDRDialogService::ProposedPath(QString(), QStringLiteral("Bild")), QStringLiteral("/Bild")},
        {K::SaveFile, existing + QStringLiteral("/weg/Bild"), QStringLiteral("/Bild")},
        {K::OpenFiles, existing, QString()},
        {K::OpenFile, file, QString()},  // a file opens in its folder
        {K::Directory, QString(), QStringLiteral("")},
        {K::Directory, QStringLiteral("/"), QStringLiteral("")},
        {K::OpenFile, QStringLiteral("com.example.editor"), QStringLiteral("")},
    };
    for (bool pictures : {false, true})
    {
        // A pictures folder, once there, is the user's folder.
        if (pictures && QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) ==
                            QDir::homePath() + QStringLiteral("/Pictures"))
        {
            ASSERT_TRUE(QDir().mkpath(QDir::homePath() + QStringLiteral("/Pictures")));
        }
        const QString user = HDRDialogService::UserFolder();
        EXPECT_TRUE(user == QDir::homePath() || (pictures && user == QDir::homePath() + QStringLiteral("/Pictures")))
            << user.toStdString();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.directory.toStdString());
            EXPECT_EQ(HDRDialogService::StartPath(c.kind, c.directory), c.user.isNull() ? c.directory : user + c.user);
        }
    }
}

// The real save dialog never asks by itself (it would ask about the typed
// name); the service asks about the file written and, on "Nein", opens the
// dialog again on that name.
TEST(DialogService, TheRealSaveDialogLeavesTheQuestionToTheService)
{
    AnswererScope scope;
    QTemporaryDir dir;
    hdrtest::writeFile(dir.filePath(QStringLiteral("b.ini")), "earlier");
    QStringList questions;
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& q) {
        questions << q.text;
        return questions.size() > 1;  // "Nein" first, then "Ja"
    });
    QStringList shown;
    bool asksItself = false;
    // A question of the dialog's own (a message box over it) would wait for
    // a person: it is recorded and closed.
    hdrtest::ModalAnswerer answerer([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        if (!dialog)
        {
            asksItself = true;
            hdrtest::closeModal(window);
            return;
        }
        asksItself = asksItself || !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        shown << dialog->directory().absolutePath() + QLatin1Char('|') + dialog->selectedFiles().value(0);
        dialog->selectFile(QStringLiteral("b"));
        static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept: its checks run
        if (dialog->isVisible())
            dialog->reject();
    });
    HDRDialogService::SFileRequest request;
    request.kind = HDRDialogService::EFileKind::SaveFile;
    request.directory = dir.filePath(QStringLiteral("Vorschlag"));
    request.filter = QStringLiteral("ini (*.ini)");
    const QStringList chosen = HDRDialogService::GetFileNames(request);
    EXPECT_FALSE(asksItself);
    EXPECT_EQ(answerer.Answered(), 2);
    EXPECT_EQ(chosen, QStringList{dir.filePath(QStringLiteral("b.ini"))});
    const QString question = dir.filePath(QStringLiteral("b.ini")) +
                             QStringLiteral(" existiert bereits. Möchten Sie die Datei ersetzen?");
    EXPECT_EQ(questions, (QStringList{question, question}));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], dir.path() + QLatin1Char('|') + dir.filePath(QStringLiteral("Vorschlag")));
    EXPECT_EQ(shown[1], dir.path() + QLatin1Char('|') + dir.filePath(QStringLiteral("b.ini")));
    EXPECT_EQ(hdrtest::readFile(dir.filePath(QStringLiteral("b.ini"))), QByteArray("earlier"));
}

TEST(InfoDialog, HelpColumnFollowsTheShowInformationAction)
{
    AnswererScope scope;
    widgetstest::RecordingInfoHost host;
    host.text = QStringLiteral("<p>Hilfe zur <a href=\"https://example.org/x\">Belichtung</a></p>");
    QWidget mainWindow;
    mainWindow.setGeometry(100, 80, 900, 700);
    mainWindow.show();

    ContentDialog dialog(&mainWindow);
    ASSERT_NE(dialog.HelpButton(), nullptr);
    EXPECT_TRUE(dialog.HelpButton()->isCheckable());
    EXPECT_EQ(dialog.HelpButton()->size(), QSize(34, 34));
    EXPECT_EQ(dialog.HelpButton()->toolTip(), QStringLiteral("<H3><p>Informationen</p></H3><p></p>"));
    EXPECT_EQ(dialog.HelpBrowser()->width(), 300);

    // Shown while the action is unchecked: no help column; the dock hides.
    host.checked = false;
    dialog.show();
    QApplication::processEvents();
    EXPECT_FALSE(dialog.HelpButton()->isChecked());
    EXPECT_FALSE(dialog.HelpBrowser()->isVisible());
    EXPECT_FALSE(host.dockVisible);
    EXPECT_TRUE(dialog.HelpBrowser()->toPlainText().contains(QStringLiteral("Hilfe zur Belichtung")));
    const int narrow = dialog.width();
    const QPoint centre = dialog.frameGeometry().center();
    EXPECT_LE((centre - QPoint((100 + 999) / 2, (80 + 779) / 2)).manhattanLength(), 1);

    // The help button opens the column at once and tells the main window.
    dialog.HelpButton()->click();
    EXPECT_TRUE(dialog.HelpBrowser()->isVisible());
    EXPECT_GE(dialog.width(), narrow + 300 - 34);  // the column widens from the button to the browser
    EXPECT_EQ(host.externalClicks, QList<bool>{true});
    dialog.HelpButton()->click();
    EXPECT_FALSE(dialog.HelpBrowser()->isVisible());
    EXPECT_EQ(dialog.width(), narrow);
    EXPECT_EQ(host.externalClicks, (QList<bool>{true, false}));

    // Links go through the dialog service.
    QList<QUrl> opened;
    HDRDialogService::SetUrlAnswerer([&](const QUrl& url) {
        opened << url;
        return true;
    });
    Q_EMIT dialog.HelpBrowser()->anchorClicked(QUrl(QStringLiteral("https://example.org/x")));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/x"))});

    // Closing hands the button's state back to the action.
    dialog.HelpButton()->click();
    dialog.done(QDialog::Accepted);
    EXPECT_EQ(host.silentSets, QList<bool>{true});
    EXPECT_TRUE(host.dockVisible);

    // The next showing takes the action's (now checked) state.
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.HelpButton()->isChecked());
    EXPECT_TRUE(dialog.HelpBrowser()->isVisible());
    dialog.done(QDialog::Rejected);
}

TEST(InfoDialog, HelpBrowserOpensNoContextMenu)
{
    QWidget mainWindow;
    ContentDialog dialog(&mainWindow);
    dialog.HelpBrowser()->setPlainText(QStringLiteral("Text"));
    dialog.HelpBrowser()->show();
    bool menuOpened = false, looked = false;
    // A menu would run its own loop; close it from inside and remember.
    QTimer::singleShot(200, [&] {
        if (QWidget* popup = QApplication::activePopupWidget())
        {
            menuOpened = true;
            popup->close();
        }
        looked = true;
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(dialog.HelpBrowser()->viewport(), &e);
    EXPECT_TRUE(QTest::qWaitFor([&] { return looked; }, 60000));
    EXPECT_FALSE(menuOpened);
}

TEST(InfoDialog, DialogWithoutHelpColumnLeavesTheActionAlone)
{
    widgetstest::RecordingInfoHost host;
    host.checked = true;
    HDRInfoDialog dialog(nullptr);
    dialog.show();
    dialog.done(QDialog::Accepted);
    EXPECT_TRUE(host.dockVisible);
    EXPECT_TRUE(host.silentSets.isEmpty());
}
