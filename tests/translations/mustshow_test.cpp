// The main window, the settings window, the merge and post-processing docks
// and a preset tile under the English and the French translation: no German
// text and no raw translation key left in anything a user sees (texts,
// titles, items, menus, tool tips), and every text the windows looked up
// has a translation. Screenshots are kept in
// <temp>/hdrtessaly-tests/translations/ for a person to look at.
#include "mainwindow/hdrmainwindow.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/harness.h"
#include "tests/support/testwindow.h"
#include "tests/translations/tsfiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace l10ntest;

namespace
{
// Installed after the program's translation, so it is asked first: notes
// every lookup and leaves the answer to the translation below it.
class CRecordingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        (void)disambiguation;
        (void)n;
        if (context && source && *source)
        {
            QMutexLocker lock(&m_Mutex);
            m_Seen.insert({QString::fromUtf8(context), QString::fromUtf8(source)});
        }
        return QString();
    }
    bool isEmpty() const override { return false; }
    QSet<QPair<QString, QString>> Seen() const
    {
        QMutexLocker lock(&m_Mutex);
        return m_Seen;
    }

private:
    mutable QMutex m_Mutex;
    mutable QSet<QPair<QString, QString>> m_Seen;
};

// One text a user sees, and where.
struct SShown
{
    QString text, where;
};

QString Where(const QWidget* w)
{
    QString s = QLatin1String(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        s += QLatin1Char('#') + w->objectName();
    return s;
}

void Add(QList<SShown>* out, const QString& text, const QString& where)
{
    if (text.trimmed().isEmpty())
        return;
    // Rich text (tool tips, labels) as the plain lines a user reads.
    const QString plain = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    for (const QString& line : plain.split(QRegularExpression(QStringLiteral("[\r\n\u2029]+")), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            out->append({line.trimmed(), where});
}

void AddMenu(QList<SShown>* out, const QMenu* menu, const QString& where)
{
    Add(out, menu->title(), where);
    for (const QAction* a : menu->actions())
    {
        if (a->menu())
            AddMenu(out, a->menu(), where + QLatin1Char('/') + menu->title());
        else if (a->isVisible())
            Add(out, a->text(), where + QLatin1Char('/') + menu->title());
    }
}

// The texts of every visible widget below `root`.
void Collect(QWidget* root, QList<SShown>* out)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets)
    {
        if (!w->isVisible())
            continue;
        const QString where = Where(w);
        if (w->isWindow() || qobject_cast<QDockWidget*>(w))
            Add(out, w->windowTitle(), where);
        Add(out, w->toolTip(), where + QStringLiteral(" tool tip"));
        if (auto* l = qobject_cast<QLabel*>(w))
            Add(out, l->text(), where);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            Add(out, b->text(), where);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            Add(out, e->placeholderText(), where);
        if (auto* g = qobject_cast<QGroupBox*>(w))
            Add(out, g->title(), where);
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                Add(out, c->itemText(i), where + QStringLiteral(" item"));
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
            {
                Add(out, list->item(i)->text(), where + QStringLiteral(" item"));
                Add(out, list->item(i)->toolTip(), where + QStringLiteral(" item tool tip"));
            }
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                Add(out, tabs->tabText(i), where + QStringLiteral(" tab"));
        if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (const QAction* a : bar->actions())
                if (a->menu())
                    AddMenu(out, a->menu(), where);
    }
}

void Shoot(QWidget* w, const QString& name)
{
    QApplication::processEvents();
    const QString path = hdrtest::artefactDir(QStringLiteral("translations")) + QLatin1Char('/') + name + ".png";
    EXPECT_TRUE(w->grab().save(path)) << path.toStdString();
}

// What a text left untranslated looks like in a language: a source text
// that the language's files translate to something else (and that is not
// itself one of the language's translations), German letters, or the shape
// of a translation key.
class CUntranslated
{
public:
    explicit CUntranslated(const QMap<SKey, STranslation>& language)
    {
        for (auto it = language.cbegin(); it != language.cend(); ++it)
            if (it->finished)
                m_Translations.insert(it->text.trimmed());
        for (auto it = language.cbegin(); it != language.cend(); ++it)
        {
            const QString source = it.key().source.trimmed();
            if (it->finished && it->text.trimmed() != source && !m_Translations.contains(source))
                m_Sources.insert(source);
        }
    }

    // Why the text is not what a translated window shows, or empty.
    QString Why(const QString& text) const
    {
        static const QRegularExpression german(QStringLiteral("[äöüÄÖÜß]"));
        QString bare = text;
        while (bare.endsWith(QLatin1Char(':')) || bare.endsWith(QLatin1Char('.')))
            bare.chop(1);
        if ((m_Sources.contains(text) || m_Sources.contains(bare)) && !m_Translations.contains(text))
            return QStringLiteral("source text");
        if (text.contains(german))
            return QStringLiteral("German letters");
        if (LooksLikeKey(text))
            return QStringLiteral("translation key");
        return QString();
    }

private:
    QSet<QString> m_Sources, m_Translations;
};
}  // namespace

TEST(Translations, WindowsShowNoGermanTextAndNoKeysInEnglishAndFrench)
{
    const QString folder = QDir(QCoreApplication::applicationDirPath() + "/../translations").absolutePath();
    for (const char* language : {"en_GB", "fr_FR"})
    {
        SCOPED_TRACE(language);
        QString error;
        QStringList files;
        const CUntranslated untranslated(LanguageTexts(QLatin1String(language), &files, &error));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();

        hdrtest::TempHome home;
        QTemporaryDir dir;
        QTranslator translation;
        ASSERT_TRUE(translation.load(folder + "/hdrtessaly_" + language + ".qm"));
        CRecordingTranslator recorder;
        QCoreApplication::installTranslator(&translation);
        QCoreApplication::installTranslator(&recorder);
        const QString oldLocale = COptions::getInstance()->m_sLocale;
        COptions::getInstance()->m_sLocale = QLatin1String(language);

        QList<SShown> shown;
        {
            auto window = hdrtest::makeTestWindow(dir, true);
            window->resize(1600, 1000);
            window->show();
            for (QDockWidget* dock : window->findChildren<QDockWidget*>())
                dock->show();
            // The post-processing dock in its expert mode, with the catalogue
            // lists and one chosen operator's page.
            HDRPostProcessingDockWidget* postProcessing = window->PostProcessingDock();
            postProcessing->m_pExpertModeButton->click();
            QListWidgetItem* fattal =
                postProcessing->FindOperatorListItem((unsigned int)qHash(QStringLiteral("RV_calcPixelTMfattal")));
            ASSERT_NE(fattal, nullptr);
            postProcessing->addOperator(fattal);
            QApplication::processEvents();
            Collect(window.get(), &shown);
            const QString tag = QLatin1String(language);
            Shoot(window.get(), "mainwindow_" + tag);
            // The two operator docks floating at full height, so that their
            // lists and pages show whole.
            for (QDockWidget* dock : {static_cast<QDockWidget*>(window->HDROperatorDock()),
                                      static_cast<QDockWidget*>(postProcessing)})
            {
                dock->setFloating(true);
                dock->resize(380, 1700);
                QApplication::processEvents();
                Collect(dock, &shown);
            }
            Shoot(window->HDROperatorDock(), "mergedock_" + tag);
            Shoot(postProcessing, "postprocessingdock_" + tag);

            ASSERT_FALSE(window->PresetsDock()->Tiles().isEmpty()) << "no shipped preset tile";
            HDRPresetGroupBox* tile = window->PresetsDock()->Tiles().first();
            tile->show();
            Collect(tile, &shown);
            Shoot(tile, "presettile_" + tag);

            HDROptionsWindow* settings = window->OptionsWindow();
            settings->show();
            QApplication::processEvents();
            Collect(settings, &shown);
            const auto tabs = settings->findChildren<QTabWidget*>();
            for (QTabWidget* t : tabs)
                for (int i = 0; i < t->count(); ++i)
                {
                    t->setCurrentIndex(i);
                    QApplication::processEvents();
                    Collect(t->currentWidget(), &shown);
                    Shoot(settings, QStringLiteral("settings_%1_%2").arg(tag).arg(i));
                }
            settings->hide();
        }

        QStringList faults;
        QSet<QString> reported;
        for (const SShown& s : shown)
        {
            const QString why = untranslated.Why(s.text);
            const QString line = QStringLiteral("%1: \"%2\" (%3)").arg(why, s.text, s.where);
            if (!why.isEmpty() && !reported.contains(line))
            {
                reported.insert(line);
                faults << line;
            }
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " untranslated texts shown:\n  "
                                      << faults.join(QStringLiteral("\n  ")).toStdString();

        // Every text the windows looked up has a translation; slider styles
        // and blank texts are not words, and Qt's own classes bring their
        // own translations.
        QStringList unknown;
        for (const auto& lookup : recorder.Seen())
        {
            const QString& source = lookup.second;
            if (lookup.first.contains(QRegularExpression(QStringLiteral("^Q[A-Z]"))) ||
                source.trimmed().isEmpty() || source.startsWith(QLatin1String("stop:")) ||
                !source.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                continue;
            if (translation.translate(lookup.first.toUtf8().constData(), source.toUtf8().constData()).isEmpty())
                unknown << QStringLiteral("[%1] \"%2\"").arg(lookup.first, source);
        }
        unknown.sort();
        EXPECT_TRUE(unknown.isEmpty()) << unknown.size() << " texts looked up without a translation:\n  "
                                       << unknown.join(QStringLiteral("\n  ")).toStdString();

        QCoreApplication::removeTranslator(&recorder);
        QCoreApplication::removeTranslator(&translation);
        COptions::getInstance()->m_sLocale = oldLocale;
    }
}
