// Texts and links read under every theme: a file dialog and message boxes
// of the dialog service opened over the main window, the start page and the
// About window are grabbed offscreen, and each item text, header, label,
// button text and link is measured against its background by the contrast
// ratio of relative luminances (at least 4.5 : 1; controls that are switched
// off are exempt, as in the guidelines that ratio comes from). The background of an
// area is its most frequent colour, the text colour the pixel that differs
// most from it (glyph stems and link underlines reach their full colour).
// The grabs go to <temp>/hdrtessaly-tests/readability/ for a person to look at.
#include "appwindows/hdraboutwindow.h"
#include "mainwindow/hdrinfodock.h"
#include "mainwindow/hdrmainwindow.h"
#include "operators/hdrstyleselectwindow.h"
#include "services/hdrtheme.h"
#include "tests/support/harness.h"
#include "tests/support/testwindow.h"
#include "widgets/hdrdialogservice.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Collects the measured areas of one theme; every one must reach the ratio.
class Contrasts
{
public:
    explicit Contrasts(QString theme) : m_sTheme(std::move(theme)) {}

    // The area r of the picture (in its pixels).
    void Measure(const QString& what, const QImage& picture, QRect r)
    {
        r = r.intersected(picture.rect());
        if (r.width() < 3 || r.height() < 3)
            return;
        QHash<QRgb, int> counts;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ++counts[picture.pixel(x, y) | 0xff000000u];
        QRgb background = 0;
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most)
            {
                most = it.value();
                background = it.key();
            }
        double best = 1.0;
        QRgb text = background;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        {
            const double ratio = HDRTheme::ContrastRatio(QColor(it.key()), QColor(background));
            if (ratio > best)
            {
                best = ratio;
                text = it.key();
            }
        }
        ++m_iMeasured;
        if (best < HDRTheme::dMIN_CONTRAST)
            m_vFailures << QStringLiteral("%1 / %2: %3 on %4 = %5 : 1")
                               .arg(m_sTheme, what, QColor(text).name(), QColor(background).name())
                               .arg(best, 0, 'f', 2);
    }

    // A widget's area in the grab of its window.
    void MeasureWidget(const QString& what, const QImage& window, QWidget* top, QWidget* w, QRect r = QRect())
    {
        if (r.isNull())
            r = w->rect();
        Measure(what, window, r.translated(w->mapTo(top, QPoint(0, 0))));
    }

    // Every visible label, button, header section and item text of a window.
    void MeasureWindow(const QString& name, QWidget* top, const QImage& window)
    {
        for (QLabel* label : top->findChildren<QLabel*>())
            if (label->isVisibleTo(top) && label->isEnabled() && !label->text().trimmed().isEmpty())
                MeasureWidget(name + QStringLiteral(" label \"") + label->text().left(30) + QLatin1Char('"'), window,
                              top, label, label->contentsRect());
        for (QPushButton* button : top->findChildren<QPushButton*>())
            if (button->isVisibleTo(top) && button->isEnabled() && !button->text().isEmpty())
                MeasureWidget(name + QStringLiteral(" button \"") + button->text() + QLatin1Char('"'), window, top,
                              button, button->rect().adjusted(3, 3, -3, -3));
        for (QGroupBox* group : top->findChildren<QGroupBox*>())
            if (group->isVisibleTo(top) && !group->title().isEmpty())
                MeasureWidget(name + QStringLiteral(" group \"") + group->title() + QLatin1Char('"'), window, top, group,
                              QRect(2, 0, group->fontMetrics().horizontalAdvance(group->title()) + 6,
                                    group->fontMetrics().height() + 2));
        for (QHeaderView* header : top->findChildren<QHeaderView*>())
        {
            if (!header->isVisibleTo(top))
                continue;
            for (int i = 0; i < header->count(); ++i)
                if (!header->isSectionHidden(i) && header->sectionSize(i) > 0)
                    MeasureWidget(name + QStringLiteral(" header %1").arg(i), window, top, header->viewport(),
                                  QRect(header->sectionViewportPosition(i) + 2, 2, header->sectionSize(i) - 4,
                                        header->height() - 4));
        }
        for (QAbstractItemView* view : top->findChildren<QAbstractItemView*>())
        {
            if (!view->isVisibleTo(top) || qobject_cast<QHeaderView*>(view) || !view->model())
                continue;
            const int icon = view->iconSize().isValid() ? view->iconSize().width()
                                                        : view->style()->pixelMetric(QStyle::PM_SmallIconSize);
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()) && row < 12; ++row)
            {
                const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
                if (index.data().toString().isEmpty())
                    continue;
                // The text beside the item's icon.
                const QRect item = view->visualRect(index).intersected(view->viewport()->rect());
                MeasureWidget(name + QStringLiteral(" item \"") + index.data().toString() + QLatin1Char('"'), window,
                              top, view->viewport(), item.adjusted(icon + 6, 1, -1, -1));
            }
        }
    }

    // Each link of a text browser, and its other text.
    void MeasureBrowser(const QString& name, QWidget* top, const QImage& window, QTextBrowser* browser, int* links)
    {
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
            {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid() || fragment.text().trimmed().isEmpty())
                    continue;
                QTextCursor cursor(browser->document());
                cursor.setPosition(fragment.position());
                const QRect first = browser->cursorRect(cursor);
                cursor.setPosition(fragment.position() + fragment.length());
                const QRect last = browser->cursorRect(cursor);
                // On one line and in view as a whole.
                const QRect line = first.united(last).adjusted(0, 0, 0, 1);
                if (first.top() != last.top() || !browser->viewport()->rect().contains(line))
                    continue;
                const bool link = fragment.charFormat().isAnchor();
                *links += link ? 1 : 0;
                MeasureWidget(name + (link ? QStringLiteral(" link \"") : QStringLiteral(" text \"")) +
                                  fragment.text().left(30) + QLatin1Char('"'),
                              window, top, browser->viewport(), line);
            }
    }

    QStringList m_vFailures;
    int m_iMeasured = 0;

private:
    QString m_sTheme;
};

// Runs the inspection on the first modal window that shows while `open`
// runs, then closes that window.
void inspectModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect)
{
    bool done = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (done || !modal)
            return;
        done = true;
        poll.stop();
        inspect(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    poll.start(5);
    open();
    EXPECT_TRUE(done);
}

QImage grabWindow(QWidget* top, const QString& file)
{
    QCoreApplication::processEvents();
    const QImage picture = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    picture.save(QDir(hdrtest::artefactDir(QStringLiteral("readability"))).filePath(file));
    return picture;
}

struct STheme
{
    const char* name;
    int entry;         // the menu entry 0..6, or -1 for the free theme
    int freeColour;    // the colour picked in the style window
};
}  // namespace

TEST(Readability, DialogsStartPageAndAboutWindowReadUnderEveryTheme)
{
    hdrtest::TempHome home;
    QTemporaryDir dir;
    QTranslator translator;
    ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() + "/../translations/hdrtessaly_de_DE.qm"));
    QCoreApplication::installTranslator(&translator);
    const QPalette applicationPalette = QApplication::palette();
    const int theme[3] = {HDRTheme::Code(), HDRTheme::Colour(), HDRTheme::Round() ? 1 : 0};
    std::unique_ptr<HDRMainWindow> w = hdrtest::makeTestWindow(dir, true);
    HDRDialogService::SetMessageAnswerer(nullptr);
    HDRDialogService::SetQuestionAnswerer(nullptr);
    HDRDialogService::SetChoiceAnswerer(nullptr);
    HDRDialogService::SetFileAnswerer(nullptr);
    w->resize(1280, 800);
    w->show();
    QCoreApplication::processEvents();

    // A folder with pictures and a sub-folder for the file dialog.
    const QDir pictures(dir.filePath(QStringLiteral("pictures")));
    ASSERT_TRUE(QDir().mkpath(pictures.filePath(QStringLiteral("Reihe 1"))));
    for (const char* name : {"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.tif"})
    {
        QFile f(pictures.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QString link = QStringLiteral("<a href=\"https://tessaly.example.org/download\">"
                                        "https://tessaly.example.org/download</a>");

    const STheme themes[] = {{"1", 0, 0}, {"2", 1, 0}, {"3", 2, 0}, {"4", 3, 0}, {"5", 4, 0},
                             {"6", 5, 0}, {"7", 6, 0}, {"free", -1, 0x5f5f5f},
                             // A bright and a very dark chosen colour: grey
                             // text on grey shades unless the text follows them.
                             {"free_bright", -1, 0xd0d0d0}, {"free_dark", -1, 0x1c1c28}};
    HDRStyleSelectWindow* styleWindow = w->findChild<HDRStyleSelectWindow*>(QStringLiteral("styleseelect_window"));
    ASSERT_NE(styleWindow, nullptr);
    for (const STheme& t : themes)
    {
        const QString name = QStringLiteral("theme_") + QLatin1String(t.name);
        SCOPED_TRACE(t.name);
        if (t.entry >= 0)
        {
            w->Actions().styleSheetAct[t.entry]->trigger();
            ASSERT_EQ(HDRTheme::Code(), t.entry);
        }
        else
        {
            // The free theme of the style window with the chosen colour.
            QTimer::singleShot(0, styleWindow, [&] {
                styleWindow->m_iNewStyleColor = t.freeColour;
                styleWindow->m_pConfirmButton->click();
            });
            w->Actions().styleSheetFreeAct->trigger();
            ASSERT_EQ(HDRTheme::Code(), HDRTheme::iFREE_THEME);
        }
        Contrasts c(name);

        // A file dialog over the main window, in the pictures folder.
        inspectModal(
            [&] {
                HDRDialogService::SFileRequest request;
                request.parent = w.get();
                request.kind = HDRDialogService::EFileKind::OpenFiles;
                request.caption = QStringLiteral("Belichtungsreihe laden");
                request.directory = pictures.path();
                request.filter = QStringLiteral("Bilder (*.jpg *.tif);;Alle Dateien (*)");
                HDRDialogService::GetFileNames(request);
            },
            [&](QWidget* dialog) {
                dialog->resize(900, 560);
                // The folder is read by a thread of the file model.
                const bool listed = QTest::qWaitFor(
                    [&] {
                        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
                            if (view->isVisible() && !qobject_cast<QHeaderView*>(view) && view->model() &&
                                view->model()->rowCount(view->rootIndex()) >= 4)
                                return true;
                        return false;
                    },
                    60000);
                EXPECT_TRUE(listed);
                c.MeasureWindow(QStringLiteral("file dialog"), dialog, grabWindow(dialog, name + "_filedialog.png"));
            });

        // A question of the main window with a link, a message box without a
        // parent and a choice with a further text.
        inspectModal(
            [&] {
                HDRDialogService::SQuestionRequest q;
                q.parent = w.get();
                q.icon = QMessageBox::Information;
                q.title = QStringLiteral("Update-Information");
                q.text = link;
                q.yesText = QStringLiteral("Ja");
                q.noText = QStringLiteral("Nein");
                HDRDialogService::Ask(q);
            },
            [&](QWidget* box) {
                c.MeasureWindow(QStringLiteral("question"), box, grabWindow(box, name + "_question.png"));
            });
        inspectModal(
            [&] {
                HDRDialogService::SMessageRequest m;
                m.icon = QMessageBox::Warning;
                m.title = QStringLiteral("Warnung");
                m.text = QStringLiteral("Projekt nicht gespeichert. Speichern?");
                m.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
                HDRDialogService::ShowMessage(m);
            },
            [&](QWidget* box) {
                c.MeasureWindow(QStringLiteral("message"), box, grabWindow(box, name + "_message.png"));
            });
        inspectModal(
            [&] {
                HDRDialogService::SChoiceRequest r;
                r.parent = w.get();
                r.title = QStringLiteral("Ordner");
                r.text = QStringLiteral("Der Ordner enthält mehrere Reihen.");
                r.informativeText = QStringLiteral("Wie sollen sie geladen werden?");
                r.choices = QStringList{QStringLiteral("Alle"), QStringLiteral("Die erste")};
                r.cancelText = QStringLiteral("Abbrechen");
                HDRDialogService::Choose(r);
            },
            [&](QWidget* box) {
                c.MeasureWindow(QStringLiteral("choice"), box, grabWindow(box, name + "_choice.png"));
            });

        // The start page with its link.
        HDRInfoDockWidget* start = w->InfoDockStart();
        ASSERT_NE(start, nullptr);
        ASSERT_TRUE(start->isVisible());
        int links = 0;
        c.MeasureBrowser(QStringLiteral("start page"), w.get(), grabWindow(w.get(), name + "_start.png"),
                         start->m_pTextBrowser, &links);
        EXPECT_GE(links, 1);

        // The About window with its links.
        HDRAboutWindow* about = w->AboutWindow();
        ASSERT_NE(about, nullptr);
        about->show();
        const QImage aboutPicture = grabWindow(about, name + "_about.png");
        c.MeasureWindow(QStringLiteral("about"), about, aboutPicture);
        links = 0;
        for (QTextBrowser* browser : about->findChildren<QTextBrowser*>())
            if (browser->isVisible())
                c.MeasureBrowser(QStringLiteral("about"), about, aboutPicture, browser, &links);
        EXPECT_GE(links, 1);
        about->hide();

        EXPECT_GT(c.m_iMeasured, 20);
        EXPECT_TRUE(c.m_vFailures.isEmpty()) << c.m_vFailures.join(QLatin1Char('\n')).toStdString();
    }

    w.reset();
    QCoreApplication::removeTranslator(&translator);
    QApplication::setPalette(applicationPalette);
    HDRTheme::SetTheme(theme[0], theme[1], theme[2] != 0);
}
