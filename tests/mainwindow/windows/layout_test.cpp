// Nothing cut off: every window and dock the main window shows
// (tests/support/windowwalk.h) fits a screen of 1280 x 800 pixels or scrolls,
// in German, English and French, loaded as the program loads them (its own
// translation and Qt's). A window keeps 32 pixels for a title bar; one that
// is larger is made as small as it lets itself be (as a window manager
// does), and must fit then. In every window, with its tab pages in turn:
// - no shown child reaches outside its parent by more than a frame line of
//   2 pixels (the start page's browser hides its lower frame so), but inside
//   a scroll area whose bars can reach it;
// - no text is wider (or, wrapped, higher) than the control that shows it:
//   labels, buttons, check boxes, group titles, tabs and the entries of
//   combo boxes.
// The main window opens as the program opens it and must fit the screen as
// it is; no tool bar hides a control behind its overflow button, and no
// picture a label shows is cut.
// The grabs go to <temp>/hdrtessaly-tests/layout/ for a person to look at.
#include "mainwindow/hdrmainwindow.h"
#include "mainwindow/hdrmainwindowactions.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/rawdevelopment_scope.h"
#include "tests/support/testwindow.h"
#include "tests/support/windowwalk.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// A namespace of its own: the folder's tests are compiled as one source.
namespace nothingcut
{
// The screen the windows must fit, less a title bar.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
constexpr int kTitleBar = 32;

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QString where(const QWidget* w)
{
    QString s = QLatin1String(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        s += QLatin1Char('#') + w->objectName();
    return s;
}

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The width and height a label's text needs.
QSize labelNeeds(QLabel* label)
{
    const int frame = label->frameWidth() * 2 + label->margin() * 2;
    const QMargins m = label->contentsMargins();
    const int extraW = frame + m.left() + m.right() + std::max(0, label->indent());
    const int extraH = frame + m.top() + m.bottom();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
    {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(label->text());
        if (label->wordWrap())
        {
            doc.setTextWidth(std::max(1, label->contentsRect().width()));
            return QSize(0, int(doc.size().height()) + extraH);
        }
        return QSize(int(doc.idealWidth()) + extraW, int(doc.size().height()) + extraH);
    }
    if (label->wordWrap())
    {
        const QRect r = label->fontMetrics().boundingRect(QRect(0, 0, std::max(1, label->contentsRect().width()), 100000),
                                                          Qt::TextWordWrap | Qt::TextShowMnemonic, label->text());
        return QSize(0, r.height() + extraH);
    }
    const QRect r = label->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), Qt::TextShowMnemonic,
                                                      label->text());
    return QSize(r.width() + extraW, r.height() + extraH);
}

// Everything cut off in a window: children outside their parents and texts
// wider than their controls.
void findCutOffs(const QString& name, QWidget* top, QWidget* root, QStringList& out)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    if (root != top)
        widgets.prepend(root);
    for (QWidget* w : widgets)
    {
        if (w->isWindow() || w->window() != top || !w->isVisibleTo(top) || w->width() <= 0 || w->height() <= 0)
            continue;
        // The main window's tab bar for docks on top of each other, parked
        // outside while it has no tabs.
        if (auto* tabs = qobject_cast<QTabBar*>(w); tabs && tabs->count() == 0)
            continue;
        const QString at = name + QLatin1Char(' ') + where(w);
        QWidget* parent = w->parentWidget();

        // Children inside their parents; a scroll area's content may be
        // larger than its view where its bars reach.
        auto* area = parent && parent->parentWidget() ? qobject_cast<QAbstractScrollArea*>(parent->parentWidget())
                                                      : nullptr;
        if (area && area->viewport() == parent)
        {
            auto* scroll = qobject_cast<QScrollArea*>(area);
            // A picture larger than its view is moved by dragging it.
            auto* picture = qobject_cast<QLabel*>(w);
            if (scroll && scroll->widget() == w && !(picture && !picture->pixmap().isNull()))
            {
                if (w->width() > parent->width() + 1 && area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                {
                    // What reaches furthest to the right.
                    QString widest;
                    int right = 0;
                    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                        if (c->isVisibleTo(top) && c->geometry().right() > right)
                        {
                            right = c->geometry().right();
                            widest = where(c);
                        }
                    out << QStringLiteral("%1 in %2: %3 pixels wide in a view of %4 that does not scroll sideways "
                                          "(%5 reaches %6)")
                               .arg(at, where(area) + QLatin1Char('/') + where(area->parentWidget()))
                               .arg(w->width())
                               .arg(parent->width())
                               .arg(widest)
                               .arg(right + 1);
                }
                if (w->height() > parent->height() + 1 && area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                    out << QStringLiteral("%1 in %2: %3 pixels high in a view of %4 that does not scroll")
                               .arg(at, where(area) + QLatin1Char('/') + where(area->parentWidget()))
                               .arg(w->height())
                               .arg(parent->height());
            }
        }
        else if (parent && !parent->rect().adjusted(-2, -2, 2, 2).contains(w->geometry()))
        {
            out << QStringLiteral("%1 (%2,%3 %4x%5) leaves %6 (%7x%8)")
                       .arg(at)
                       .arg(w->x())
                       .arg(w->y())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(where(parent))
                       .arg(parent->width())
                       .arg(parent->height());
        }

        // Texts wider than their controls.
        QString text;
        QSize needs, has = w->size();
        if (auto* label = qobject_cast<QLabel*>(w))
        {
            if (label->text().trimmed().isEmpty() || !label->pixmap().isNull())
                continue;
            text = label->text();
            needs = labelNeeds(label);
        }
        else if (auto* box = qobject_cast<QCheckBox*>(w); box || qobject_cast<QRadioButton*>(w))
        {
            auto* button = static_cast<QAbstractButton*>(w);
            if (button->text().isEmpty())
                continue;
            text = button->text();
            needs = QSize(button->sizeHint().width(), 0);
        }
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
        {
            auto* tool = qobject_cast<QToolButton*>(w);
            if (button->text().isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
                continue;
            text = button->text();
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            needs = QSize(button->fontMetrics().horizontalAdvance(plain(text)) + icon + 6, 0);
        }
        else if (auto* group = qobject_cast<QGroupBox*>(w))
        {
            if (group->title().isEmpty())
                continue;
            text = group->title();
            needs = QSize(group->fontMetrics().horizontalAdvance(plain(text)) + (group->isCheckable() ? 24 : 8), 0);
        }
        else if (auto* combo = qobject_cast<QComboBox*>(w))
        {
            if (combo->isEditable())
                continue;
            // Every entry shows in the box once it is chosen.
            int widest = 0;
            for (int i = 0; i < combo->count(); ++i)
                if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > widest)
                {
                    widest = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
                    text = combo->itemText(i);
                }
            if (text.isEmpty())
                continue;
            // The style sheet's padding (3 and 18 pixels for the arrow) and frame.
            needs = QSize(widest + 24, 0);
        }
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
        {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i) &&
                    tabs->tabRect(i).width() < tabs->fontMetrics().horizontalAdvance(plain(tabs->tabText(i))) + 8)
                    out << QStringLiteral("%1 tab \"%2\": %3 < %4")
                               .arg(at, tabs->tabText(i))
                               .arg(tabs->tabRect(i).width())
                               .arg(tabs->fontMetrics().horizontalAdvance(plain(tabs->tabText(i))) + 8);
            continue;
        }
        else
        {
            continue;
        }
        if (needs.width() > has.width() + 1 || needs.height() > has.height() + 1)
            out << QStringLiteral("%1 \"%2\": %3x%4 shown, %5x%6 needed")
                       .arg(at, text.left(60))
                       .arg(has.width())
                       .arg(has.height())
                       .arg(needs.width())
                       .arg(needs.height());
    }
}

// "<what> WxH, at least WxH, on a screen of WxH".
QString sizesText(const QString& what, const QSize& shown, const QSize& smallest, const QSize& screen)
{
    return QStringLiteral("%1 %2x%3, at least %4x%5, on a screen of %6x%7")
        .arg(what)
        .arg(shown.width())
        .arg(shown.height())
        .arg(smallest.width())
        .arg(smallest.height())
        .arg(screen.width())
        .arg(screen.height());
}

// Whether a window the program opens at a size of its own fits the screen's
// available area, less a title bar, and could be made to fit.
QString screenFit(const QString& name, QWidget* top, const QSize& screen)
{
    const QSize shown = top->frameGeometry().size();
    const QSize smallest = top->minimumSize().expandedTo(top->minimumSizeHint());
    if (shown.width() <= screen.width() && shown.height() <= screen.height() && smallest.width() <= screen.width() &&
        smallest.height() <= screen.height())
        return QString();
    return sizesText(name + QStringLiteral(": opens at"), shown, smallest, screen);
}

// Tool bars that hide some of their controls behind the overflow button.
QStringList overflowingToolBars(const QString& name, QWidget* top)
{
    QStringList out;
    for (QToolBar* bar : top->findChildren<QToolBar*>())
    {
        if (bar->window() != top || !bar->isVisibleTo(top))
            continue;
        auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        if (!more || !more->isVisibleTo(top))
            continue;
        QStringList hidden;
        for (QAction* a : bar->actions())
        {
            QWidget* shown = bar->widgetForAction(a);
            if (a->isVisible() && !a->isSeparator() && shown && !shown->isVisibleTo(top))
                hidden << (a->text().isEmpty() ? where(shown) : plain(a->text()));
        }
        out << QStringLiteral("%1 %2 (%3 pixels wide): behind its overflow button: %4")
                   .arg(name, where(bar))
                   .arg(bar->width())
                   .arg(hidden.join(QStringLiteral(", ")));
    }
    return out;
}

// Pictures shown cut: a label that shows a picture, narrower or lower than
// the picture or cut by what holds it (outside a scroll area).
QStringList cutPictures(const QString& name, QWidget* top, QWidget* root)
{
    QStringList out;
    for (QLabel* label : root->findChildren<QLabel*>())
    {
        if (label->window() != top || !label->isVisibleTo(top) || label->pixmap().isNull())
            continue;
        bool scrolled = false;
        for (QWidget* p = label->parentWidget(); p && p != top; p = p->parentWidget())
            scrolled = scrolled || qobject_cast<QAbstractScrollArea*>(p);
        const QSize picture = label->pixmap().deviceIndependentSize().toSize();
        const QRect inside = label->contentsRect();
        const bool fits = label->hasScaledContents() ||
                          (picture.width() <= inside.width() && picture.height() <= inside.height());
        const QRect seen = label->visibleRegion().boundingRect();
        if (!fits || (!scrolled && seen.size() != label->size()))
            out << QStringLiteral("%1 %2: picture %3x%4 in %5x%6, %7x%8 of it seen")
                       .arg(name, where(label) + QLatin1Char('/') + where(label->parentWidget()))
                       .arg(picture.width())
                       .arg(picture.height())
                       .arg(inside.width())
                       .arg(inside.height())
                       .arg(seen.width())
                       .arg(seen.height());
    }
    return out;
}

// The program's translation and Qt's for one language, as the program
// installs them, with its locale setting.
class Language
{
public:
    explicit Language(const QString& locale) : m_sSaved(COptions::getInstance()->m_sLocale)
    {
        COptions::getInstance()->m_sLocale = locale;
        m_bLoaded = m_program.load(QStringLiteral("hdrtessaly_") + locale, COptions::TranslationFolder());
        COptions::LoadQtTranslation(m_qt, locale);
        QCoreApplication::installTranslator(&m_qt);
        QCoreApplication::installTranslator(&m_program);
    }
    ~Language()
    {
        QCoreApplication::removeTranslator(&m_program);
        QCoreApplication::removeTranslator(&m_qt);
        COptions::getInstance()->m_sLocale = m_sSaved;
    }
    bool Loaded() const { return m_bLoaded; }

private:
    QString m_sSaved;
    QTranslator m_program, m_qt;
    bool m_bLoaded = false;
};
}  // namespace nothingcut


TEST(Layout, EveryWindowAndDockFitsOrScrollsInEveryLanguage)
{
    const QDir out(hdrtest::artefactDir(QStringLiteral("layout")));
    for (const char* locale : {"de_DE", "en_GB", "fr_FR"})
    {
        SCOPED_TRACE(locale);
        nothingcut::Language language{QString::fromLatin1(locale)};
        ASSERT_TRUE(language.Loaded());
        hdrtest::TempHome home;
        QTemporaryDir dir;
        std::unique_ptr<HDRMainWindow> w = hdrtest::makeTestWindow(dir, true);
        const QSize screen(nothingcut::kScreenWidth, nothingcut::kScreenHeight - nothingcut::kTitleBar);
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(),
                  QSize(nothingcut::kScreenWidth, nothingcut::kScreenHeight));
        // At the size the program opens it at.
        w->show();
        nothingcut::settle();
        QStringList cut;
        int index = 0;
        const int visited = hdrtest::walkWindows(*w, dir.path(), [&](const hdrtest::SWalkedWindow& v) {
            // Menus are as large as their entries.
            if (qobject_cast<QMenu*>(v.window))
                return;
            QWidget* top = v.window;
            const QString name = QLatin1String(locale) + QLatin1Char(' ') + v.name;
            const QSize shown = top->size();
            if (top == w.get())
            {
                const QString fit = nothingcut::screenFit(name, top, screen);
                if (!fit.isEmpty())
                    cut << fit;
            }
            else if (shown.width() > screen.width() || shown.height() > screen.height())
            {
                const QSize smallest = top->minimumSize().expandedTo(
                    top->layout() && top->layout()->sizeConstraint() != QLayout::SetNoConstraint
                        ? top->minimumSizeHint()
                        : QSize(0, 0));
                if (smallest.width() > screen.width() || smallest.height() > screen.height() ||
                    top->maximumHeight() < std::min(shown.height(), screen.height()))
                    cut << nothingcut::sizesText(name + QLatin1Char(':'), shown, smallest, screen);
                top->resize(shown.boundedTo(screen).expandedTo(smallest));
                nothingcut::settle();
            }
            QString file = QStringLiteral("%1_%2_%3").arg(QLatin1String(locale)).arg(index++, 2, 10, QLatin1Char('0')).arg(v.name);
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
            top->grab().save(out.filePath(file + QStringLiteral(".png")));
            nothingcut::findCutOffs(name, top, v.dock ? v.dock : top, cut);
            cut << nothingcut::overflowingToolBars(name, top);
            cut << nothingcut::cutPictures(name, top, v.dock ? v.dock : top);
            if (top->size() != shown)
                top->resize(shown);
        });
        EXPECT_GE(visited, 25);
        cut.removeDuplicates();
        EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut off:\n" << cut.join(QLatin1Char('\n')).toStdString();
        w.reset();
    }
}

// The window widens to show its tool bars whole only while it has the width
// the program gave it: once the user has narrowed it, a change of the tool
// bars (a language installed, the tool bar rebuilt for a series) leaves the
// user's width; "Fenster zurücksetzen" gives the program's width back.
TEST(Layout, TheWindowWidensForItsToolBarsButNeverAgainstTheUsersWidth)
{
    hdrtest::TempHome home;
    QTemporaryDir dir;
    std::unique_ptr<HDRMainWindow> w = hdrtest::makeTestWindow(dir, true);
    w->show();
    nothingcut::settle();
    const int given = w->width();
    QStringList files;
    for (float gain : {0.5f, 1.5f})
    {
        hdrtest::Image img = hdrtest::makeTexture(520, 520, 11);
        for (uint16_t& v : img.pixels)
            v = (uint16_t)std::min(65535.0f, v * gain);
        files << dir.filePath(QStringLiteral("p%1.png").arg(files.size()));
        ASSERT_TRUE(hdrtest::writeImageFile(img, files.last(), 8));
    }
    {
        hdrtest::RAWDevelopmentScope raw(false);
        raw.state().m_bShowAgainCheckBox = false;  // no RAW development dialog before the load
        w->loadExposureLatitude(files, true);
    }
    nothingcut::settle();
    ASSERT_NE(w->ExposureSeries(), nullptr);
    EXPECT_GT(w->width(), given) << "widened for the picture tool bar";
    EXPECT_EQ(nothingcut::overflowingToolBars(QStringLiteral("loaded"), w.get()), QStringList());

    const int narrowed = given - 100;
    w->resize(narrowed, w->height());
    nothingcut::settle();
    ASSERT_EQ(w->width(), narrowed);
    {
        nothingcut::Language english{QStringLiteral("en_GB")};
        nothingcut::settle();
        w->setupToolBar(true);
        nothingcut::settle();
        EXPECT_EQ(w->width(), narrowed) << "after a language change and a new tool bar";
    }
    nothingcut::settle();
    EXPECT_EQ(w->width(), narrowed);

    w->Actions().restoreDefaultWindowStateAct->trigger();
    nothingcut::settle();
    EXPECT_GT(w->width(), given) << "the program's width, widened again";
    w->newProject();
    w.reset();
}

// The checks themselves find what they look for: a main window larger than
// the screen, a tool bar that hides controls behind its overflow button and
// a picture wider than its label; a window that fits passes all three.
TEST(Layout, ChecksFindWindowsLargerThanTheScreenHiddenToolsAndCutPictures)
{
    const QSize screen(nothingcut::kScreenWidth, nothingcut::kScreenHeight - nothingcut::kTitleBar);
    QPixmap picture(104, 60);
    picture.fill(Qt::darkGray);
    struct SCase
    {
        const char* name;
        std::function<void(QMainWindow&)> make;
        bool large, hidden, cut;
    } cases[] = {
        {"fits",
         [&picture](QMainWindow& m) {
             m.addToolBar(QStringLiteral("tools"))->addWidget(new QSlider(Qt::Horizontal));
             auto* label = new QLabel;
             label->setPixmap(picture);
             m.setCentralWidget(label);
             m.resize(1024, 640);
         },
         false, false, false},
        {"larger than the screen",
         [](QMainWindow& m) {
             auto* central = new QWidget;
             central->setMinimumSize(1400, 900);
             m.setCentralWidget(central);
         },
         true, false, false},
        {"tool bar narrower than its controls",
         [](QMainWindow& m) {
             QToolBar* bar = m.addToolBar(QStringLiteral("tools"));
             for (int i = 0; i < 6; ++i)
             {
                 auto* slider = new QSlider(Qt::Horizontal);
                 slider->setFixedWidth(220);
                 bar->addWidget(slider)->setText(QStringLiteral("Zoomfaktor %1").arg(i));
             }
             m.setCentralWidget(new QWidget);
             m.resize(1024, 640);
         },
         false, true, false},
        {"picture wider than its label",
         [&picture](QMainWindow& m) {
             auto* holder = new QWidget;
             auto* label = new QLabel(holder);
             label->setPixmap(picture);
             label->setFixedSize(24, 60);
             m.setCentralWidget(holder);
             m.resize(1024, 640);
         },
         false, false, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        QMainWindow m;
        c.make(m);
        m.show();
        nothingcut::settle();
        EXPECT_EQ(!nothingcut::screenFit(QStringLiteral("w"), &m, screen).isEmpty(), c.large);
        EXPECT_EQ(!nothingcut::overflowingToolBars(QStringLiteral("w"), &m).isEmpty(), c.hidden);
        EXPECT_EQ(!nothingcut::cutPictures(QStringLiteral("w"), &m, &m).isEmpty(), c.cut);
    }
}
