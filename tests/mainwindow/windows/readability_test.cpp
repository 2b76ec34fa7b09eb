// Texts and links read under every theme. Two walks:
// - a file dialog and message boxes of the dialog service opened over the
//   main window, the start page and the About window, under the seven themes
//   and three colours of the free theme;
// - every window and dock the main window shows (tests/support/windowwalk.h),
//   under the seven themes and a dark and a bright free theme, with every
//   text role in them: labels, buttons, check boxes, group titles, tabs,
//   closed combo boxes and their open lists (an item selected and one under
//   the pointer), edit fields, item views (their items, the selected one and
//   one under the pointer), headers, dock titles, progress bars, rich text
//   fragment by fragment (the progress window's messages of every type, the
//   benchmark's running line), the status line, menus and their selected
//   entry, the menu bar.
// Each text is measured against its background by the contrast ratio of
// relative luminances (at least 4.5 : 1; controls that are switched off are
// exempt, as in the guidelines that ratio comes from). A text is measured by
// its own pixels: its widget's area is drawn with the text and without it,
// and the pixels that differ are its glyphs; frames, focus lines, carets and
// icons, drawn both times, never stand in for the text. Texts are drawn
// without font smoothing, so every glyph pixel has the colour the text is
// drawn in, and that colour must read on the background under every glyph
// (the worst end of a gradient). The grabs go to
// <temp>/hdrtessaly-tests/readability/ for a person to look at.
#include "appwindows/hdraboutwindow.h"
#include "mainwindow/hdrinfodock.h"
#include "mainwindow/hdrmainwindow.h"
#include "operators/hdrstyleselectwindow.h"
#include "services/hdrtheme.h"
#include "tests/support/harness.h"
#include "tests/support/modal.h"
#include "tests/support/testwindow.h"
#include "tests/support/windowwalk.h"
#include "widgets/hdrdialogservice.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFont>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
// Collects the measured areas of one theme; every one must reach the ratio.
class Contrasts
{
public:
    explicit Contrasts(QString theme) : m_sTheme(std::move(theme)) {}

    // Where a widget's text lies in the window `top`: the rendering of the
    // widget's visible area with its texts and without them. The pixels that
    // differ are the glyphs (and nothing else: frames, focus lines, carets
    // and icons are drawn in both), the rendering without them the
    // background each glyph sits on.
    struct SPair
    {
        QImage with, without;
        QPoint origin;  // of the area, in top's coordinates
    };

    // The widget whose look gives a widget's texts: a viewport's scroll area,
    // a spin box's edit field's spin box, and a combo box's open list's combo
    // box (the list draws its entries in the box's look).
    static QWidget* TextOwner(QWidget* w)
    {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
            w = area;
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            return spin;
        if (qobject_cast<QAbstractItemView*>(w) && w->window() != w && w->window()->parentWidget())
            if (auto* combo = qobject_cast<QComboBox*>(w->window()->parentWidget()))
                return combo;
        return w;
    }

    static QImage RenderArea(QWidget* top, const QRect& area)
    {
        QImage image(area.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        top->render(&image, QPoint(), QRegion(area), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        return image;
    }

    // Draws `owner` without its texts for the scope: labels, group boxes and
    // docks without their text or title, documents with every fragment transparent, other
    // widgets with a transparent text colour (their own style sheet, which
    // wins over every inherited rule, or their palette where no style sheet
    // reaches them). Everything else keeps its place and look.
    class CHiddenText
    {
    public:
        explicit CHiddenText(QWidget* owner) : m_pOwner(owner)
        {
            if (auto* label = qobject_cast<QLabel*>(owner))
            {
                m_sText = label->text();
                label->setText(QString());
            }
            else if (auto* group = qobject_cast<QGroupBox*>(owner))
            {
                m_sText = group->title();
                group->setTitle(QString());
            }
            else if (auto* dock = qobject_cast<QDockWidget*>(owner))
            {
                // Its title bar keeps its height without a title; a style
                // sheet would restyle everything the dock holds.
                m_sText = dock->windowTitle();
                dock->setWindowTitle(QString());
            }
            else if (auto* edit = qobject_cast<QTextEdit*>(owner))
            {
                QTextDocument* doc = edit->document();
                m_bUndo = doc->isUndoRedoEnabled();
                doc->setUndoRedoEnabled(false);
                for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
                    for (auto it = block.begin(); !it.atEnd(); ++it)
                    {
                        const QTextFragment fragment = it.fragment();
                        if (!fragment.isValid())
                            continue;
                        m_vFormats.append({fragment.position(), fragment.length(), fragment.charFormat()});
                    }
                for (const SFormat& f : m_vFormats)
                {
                    QTextCursor cursor(doc);
                    cursor.setPosition(f.position);
                    cursor.setPosition(f.position + f.length, QTextCursor::KeepAnchor);
                    QTextCharFormat hidden = f.format;
                    hidden.setForeground(QColor(Qt::transparent));
                    hidden.setUnderlineColor(QColor(Qt::transparent));
                    cursor.setCharFormat(hidden);
                }
            }
            else if (QLatin1String(owner->style()->metaObject()->className()) == QLatin1String("QStyleSheetStyle"))
            {
                m_bSheet = true;
                m_sSheet = owner->styleSheet();
                // A sheet of bare declarations is the widget's own rule.
                const QString own = m_sSheet.contains(QLatin1Char('{')) || m_sSheet.trimmed().isEmpty()
                                        ? m_sSheet
                                        : QStringLiteral("* { ") + m_sSheet + QStringLiteral(" }");
                owner->setStyleSheet(own + QLatin1Char('\n') + HidingRule(owner));
            }
            else
            {
                m_bOwnPalette = owner->testAttribute(Qt::WA_SetPalette);
                m_Palette = owner->palette();
                QPalette p = m_Palette;
                for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                    for (const QPalette::ColorRole r :
                         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText,
                          QPalette::BrightText, QPalette::PlaceholderText, QPalette::Link, QPalette::LinkVisited})
                        p.setColor(g, r, Qt::transparent);
                owner->setPalette(p);
            }
        }
        ~CHiddenText()
        {
            if (auto* label = qobject_cast<QLabel*>(m_pOwner))
                label->setText(m_sText);
            else if (auto* group = qobject_cast<QGroupBox*>(m_pOwner))
                group->setTitle(m_sText);
            else if (auto* dock = qobject_cast<QDockWidget*>(m_pOwner))
                dock->setWindowTitle(m_sText);
            else if (auto* edit = qobject_cast<QTextEdit*>(m_pOwner))
            {
                QTextDocument* doc = edit->document();
                for (const SFormat& f : m_vFormats)
                {
                    QTextCursor cursor(doc);
                    cursor.setPosition(f.position);
                    cursor.setPosition(f.position + f.length, QTextCursor::KeepAnchor);
                    cursor.setCharFormat(f.format);
                }
                doc->setUndoRedoEnabled(m_bUndo);
            }
            else if (m_bSheet)
                m_pOwner->setStyleSheet(m_sSheet);
            else
                m_pOwner->setPalette(m_bOwnPalette ? m_Palette : QPalette());
        }

    private:
        // A transparent text colour for the widget in every state, and for
        // the parts of it that draw their own texts.
        static QString HidingRule(QWidget* owner)
        {
            QStringList parts = {QStringLiteral("*")};
            if (qobject_cast<QMenu*>(owner))
                parts << QStringLiteral("QMenu::item");
            else if (qobject_cast<QMenuBar*>(owner))
                parts << QStringLiteral("QMenuBar::item");
            else if (qobject_cast<QTabBar*>(owner))
                parts << QStringLiteral("QTabBar::tab");
            else if (qobject_cast<QHeaderView*>(owner))
                parts << QStringLiteral("QHeaderView::section");
            else if (qobject_cast<QAbstractItemView*>(owner))
                parts << QStringLiteral("QAbstractItemView::item");
            else if (qobject_cast<QComboBox*>(owner))
                parts << QStringLiteral("QComboBox::item") << QStringLiteral("QAbstractItemView::item");
            static const char* const kStates[] = {"",          ":hover",           ":pressed",       ":checked",
                                                  ":on",       ":hover:checked",   ":!editable",     ":!editable:on",
                                                  ":focus",    ":selected",        ":active",        ":!active",
                                                  ":!selected", ":selected:active", ":selected:!active"};
            QStringList selectors;
            for (const QString& part : parts)
                for (const char* state : kStates)
                    selectors << part + QLatin1String(state);
            return selectors.join(QStringLiteral(", ")) +
                   QStringLiteral(" { color: transparent; selection-color: transparent; }");
        }

        struct SFormat
        {
            int position, length;
            QTextCharFormat format;
        };
        QWidget* m_pOwner;
        QString m_sText, m_sSheet;
        bool m_bSheet = false, m_bOwnPalette = false, m_bUndo = true;
        QPalette m_Palette;
        QVector<SFormat> m_vFormats;
    };

    // The pair of the visible area of `shown` with `owner`'s texts hidden
    // (kept until Fresh()).
    const SPair& PairOf(QWidget* top, QWidget* shown, QWidget* owner)
    {
        const QPair<QWidget*, QWidget*> key(shown, owner);
        auto it = m_Pairs.find(key);
        if (it != m_Pairs.end())
            return *it;
        const QPoint origin = shown->mapTo(top, QPoint(0, 0));
        QRect area = (shown == top ? shown->rect() : shown->visibleRegion().boundingRect()).translated(origin);
        area = area.intersected(top->rect());
        SPair pair;
        pair.origin = area.topLeft();
        if (!area.isEmpty())
        {
            pair.with = RenderArea(top, area);
            {
                CHiddenText hidden(owner);
                pair.without = RenderArea(top, area);
            }
        }
        return *m_Pairs.insert(key, pair);
    }

public:
    // Forgets the renderings: the windows changed since.
    void Fresh() { m_Pairs.clear(); }

    // The glyphs of a text in its box r (in top's coordinates), measured in
    // the pair: the text's colour is that of its glyph pixel that stands out
    // most from what lies under it (where the text covers the pixel whole),
    // and it must read on the background under every glyph, the worst one
    // counting (the dark end of a gradient). A box without any glyph holds
    // text that does not show at all.
    void Measure(const QString& what, const SPair& pair, QRect r)
    {
        r = r.translated(-pair.origin).intersected(pair.with.rect());
        if (r.width() < 3 || r.height() < 3)
            return;
        struct SGlyph
        {
            QRgb text, ground;
            int difference;
        };
        QVector<SGlyph> glyphs;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
            {
                const QRgb a = pair.with.pixel(x, y), b = pair.without.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                if (d <= 2)
                    continue;
                glyphs.append({a | 0xff000000u, b | 0xff000000u, d});
            }
        ++m_iMeasured;
        if (glyphs.isEmpty())
        {
            m_vFailures << QStringLiteral("%1 / %2: no text drawn").arg(m_sTheme, what);
            return;
        }
        // The glyph pixel that differs most from what lies under it is the
        // one the text covers whole: its colour is the text's.
        QRgb text = glyphs.first().text;
        double best = 0.0;
        for (const SGlyph& g : glyphs)
        {
            const double ratio = HDRTheme::ContrastRatio(QColor(g.text), QColor(g.ground));
            if (ratio > best)
            {
                best = ratio;
                text = g.text;
            }
        }
        double worst = 21.0;
        QRgb ground = 0;
        for (const SGlyph& g : glyphs)
        {
            const double ratio = HDRTheme::ContrastRatio(QColor(text), QColor(g.ground));
            if (ratio < worst)
            {
                worst = ratio;
                ground = g.ground;
            }
        }
        if (worst < HDRTheme::dMIN_CONTRAST)
            m_vFailures << QStringLiteral("%1 / %2: %3 on %4 = %5 : 1")
                               .arg(m_sTheme, what, QColor(text).name(), QColor(ground).name())
                               .arg(worst, 0, 'f', 2);
    }

    // Every text of a window (see MeasureAll).
    void MeasureWindow(const QString& name, QWidget* top, const QImage& window)
    {
        MeasureAll(name, top, window, top);
    }

    // Each link of a text browser or edit field, and its other text: every
    // piece of a fragment on one line of its block.
    void MeasureBrowser(const QString& name, QWidget* top, const QImage& window, QTextEdit* browser, int* links)
    {
        Fresh();
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        {
            const QTextLayout* layout = block.layout();
            if (!layout)
                continue;
            for (auto it = block.begin(); !it.atEnd(); ++it)
            {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid() || fragment.text().trimmed().isEmpty())
                    continue;
                const bool link = fragment.charFormat().isAnchor();
                bool counted = false;
                for (int l = 0; l < layout->lineCount(); ++l)
                {
                    const QTextLine line = layout->lineAt(l);
                    const int from = std::max(fragment.position(), block.position() + line.textStart());
                    const int to = std::min(fragment.position() + fragment.length(),
                                            block.position() + line.textStart() + line.textLength());
                    if (to <= from)
                        continue;
                    const QString piece =
                        block.text().mid(from - block.position(), to - from).remove(QChar::LineSeparator);
                    if (piece.trimmed().isEmpty())
                        continue;
                    QTextCursor cursor(browser->document());
                    cursor.setPosition(from);
                    const QRect first = browser->cursorRect(cursor);
                    cursor.setPosition(to);
                    const QRect last = browser->cursorRect(cursor);
                    const QRect box = first.top() == last.top() ? first.united(last).adjusted(0, 0, 0, 1)
                                                                : QRect(first.topLeft(), QSize(browser->viewport()->width() - first.left(), first.height() + 1));
                    // In view as a whole.
                    if (!browser->viewport()->rect().contains(box))
                        continue;
                    if (link && !counted)
                    {
                        ++*links;
                        counted = true;
                    }
                    MeasureText(name + (link ? QStringLiteral(" link \"") : QStringLiteral(" text \"")) +
                                    piece.left(30) + QLatin1Char('"'),
                                window, top, browser->viewport(), box);
                }
            }
        }
    }

    // Everything below `root` that shows text, in the grab of its window
    // `top`: see the file's opening comment for the roles.
    void MeasureAll(const QString& name, QWidget* top, const QImage& window, QWidget* root)
    {
        Fresh();
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        widgets.prepend(root);
        for (QWidget* w : widgets)
        {
            if (w->window() != top || !w->isVisibleTo(top) || w->visibleRegion().isEmpty())
                continue;
            const QString where = name + QLatin1Char(' ') + Where(w);
            if (auto* label = qobject_cast<QLabel*>(w))
            {
                if (label->isEnabled() && !label->text().trimmed().isEmpty() && label->pixmap().isNull())
                    MeasureText(where + QStringLiteral(" \"") + label->text().left(30) + QLatin1Char('"'), window,
                                top, label, LabelTextRect(label));
            }
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
            {
                if (button->isEnabled() && !button->text().trimmed().isEmpty())
                    MeasureText(where + QStringLiteral(" \"") + button->text() + QLatin1Char('"'), window, top, button,
                                ButtonTextRect(button));
            }
            else if (auto* group = qobject_cast<QGroupBox*>(w))
            {
                if (!group->title().isEmpty())
                    MeasureText(where + QStringLiteral(" title \"") + group->title() + QLatin1Char('"'), window, top,
                                group,
                                QRect(group->isCheckable() ? 22 : 2, 0,
                                      group->fontMetrics().horizontalAdvance(group->title()) + 6,
                                      group->fontMetrics().height() + 2));
            }
            else if (auto* tabs = qobject_cast<QTabBar*>(w))
            {
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->isTabEnabled(i) && tabs->isTabVisible(i))
                        MeasureText(where + QStringLiteral(" tab \"") + tabs->tabText(i) + QLatin1Char('"'), window,
                                    top, tabs, tabs->tabRect(i).adjusted(4, 3, -4, -2));
            }
            else if (auto* combo = qobject_cast<QComboBox*>(w))
            {
                if (combo->isEnabled() && !combo->currentText().isEmpty() && !combo->isEditable())
                    MeasureText(where + QStringLiteral(" \"") + combo->currentText() + QLatin1Char('"'), window, top,
                                combo, combo->rect().adjusted(3, 2, -20, -2));
            }
            else if (auto* edit = qobject_cast<QLineEdit*>(w))
            {
                if (edit->isEnabled() && !edit->text().isEmpty() && edit->echoMode() == QLineEdit::Normal)
                    MeasureText(where + QStringLiteral(" \"") + edit->text().left(30) + QLatin1Char('"'), window,
                                top, edit, edit->rect().adjusted(3, 3, -3, -3));
            }
            else if (auto* bar = qobject_cast<QProgressBar*>(w))
            {
                const QString text = bar->text();
                if (bar->isEnabled() && bar->isTextVisible() && !text.isEmpty())
                {
                    const int width = bar->fontMetrics().horizontalAdvance(text) + 4;
                    MeasureText(where + QStringLiteral(" \"") + text + QLatin1Char('"'), window, top, bar,
                                QRect((bar->width() - width) / 2, 2, width, bar->height() - 4));
                }
            }
            else if (auto* browser = qobject_cast<QTextEdit*>(w))
            {
                int links = 0;
                MeasureBrowser(where, top, window, browser, &links);
            }
            else if (auto* header = qobject_cast<QHeaderView*>(w))
            {
                for (int i = 0; i < header->count(); ++i)
                    if (!header->isSectionHidden(i) && header->sectionSize(i) > 0 && header->model() &&
                        !header->model()->headerData(i, header->orientation()).toString().isEmpty())
                        MeasureText(where + QStringLiteral(" section %1").arg(i), window, top, header->viewport(),
                                    header->orientation() == Qt::Horizontal
                                        // Without the sort arrow at the section's end.
                                        ? QRect(header->sectionViewportPosition(i) + 2, 2,
                                                header->sectionSize(i) - 4 -
                                                    (header->isSortIndicatorShown() &&
                                                             header->sortIndicatorSection() == i
                                                         ? 16
                                                         : 0),
                                                header->height() - 4)
                                        : QRect(2, header->sectionViewportPosition(i) + 1, header->width() - 4,
                                                header->sectionSize(i) - 2));
            }
            else if (auto* view = qobject_cast<QAbstractItemView*>(w))
            {
                if (view->isEnabled())
                    MeasureItems(where, top, window, view, 12);
            }
            else if (auto* dock = qobject_cast<QDockWidget*>(w))
            {
                if (!dock->titleBarWidget() && !dock->windowTitle().isEmpty() && dock->widget())
                {
                    const int width = dock->fontMetrics().horizontalAdvance(dock->windowTitle()) + 6;
                    MeasureText(where + QStringLiteral(" title \"") + dock->windowTitle() + QLatin1Char('"'), window,
                                top, dock,
                                QRect((dock->width() - width) / 2, 2, width, dock->widget()->geometry().top() - 3));
                }
            }
            else if (auto* menuBar = qobject_cast<QMenuBar*>(w))
            {
                for (QAction* a : menuBar->actions())
                    if (a->isVisible() && a->isEnabled() && !a->text().isEmpty())
                        MeasureText(where + QStringLiteral(" \"") + a->text() + QLatin1Char('"'), window, top,
                                    menuBar, CentredText(menuBar->actionGeometry(a), menuBar->fontMetrics(), a->text()));
            }
            else if (auto* menu = qobject_cast<QMenu*>(w))
            {
                for (QAction* a : menu->actions())
                    if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->text().isEmpty())
                        MeasureText(where + QStringLiteral(" \"") + a->text() + QLatin1Char('"') +
                                        (menu->activeAction() == a ? QStringLiteral(" (selected)") : QString()),
                                    window, top, menu, MenuTextRect(menu, a));
            }
        }
    }

    // The first `rows` item texts of a view (beside their icons).
    void MeasureItems(const QString& where, QWidget* top, const QImage& window, QAbstractItemView* view, int rows,
                      int only = -1, const QString& state = QString())
    {
        Fresh();
        if (!view->model())
            return;
        const int icon = view->iconSize().isValid() ? view->iconSize().width()
                                                    : view->style()->pixelMetric(QStyle::PM_SmallIconSize);
        QVector<QPair<QString, double>> selectedRows, otherRows;
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()) && row < rows; ++row)
        {
            if (only >= 0 && row != only)
                continue;
            const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
            const QString text = index.data().toString();
            if (text.isEmpty() || !(index.flags() & Qt::ItemIsEnabled))
                continue;
            const bool hasIcon = !index.data(Qt::DecorationRole).isNull();
            QRect item = view->visualRect(index).intersected(view->viewport()->rect());
            item.adjust(hasIcon ? icon + 6 : 1, 1, -1, -1);
            const QFontMetrics fm(view->font());
            item.setWidth(std::min(item.width(), fm.horizontalAdvance(text) + 8));
            const bool selected = view->selectionModel() && view->selectionModel()->isSelected(index);
            MeasureText(where + QStringLiteral(" item \"") + text.left(30) + QLatin1Char('"') +
                            (selected ? QStringLiteral(" (selected)") : QString()) + state,
                        window, top, view->viewport(), item);
            // The row's background without its text, for the selection below.
            if (only < 0 && !view->isHidden())
            {
                const SPair& pair = PairOf(top, view, TextOwner(view));
                const QRect r = view->visualRect(index)
                                    .intersected(view->viewport()->rect())
                                    .translated(view->viewport()->mapTo(top, QPoint(0, 0)) - pair.origin)
                                    .intersected(pair.without.rect());
                if (r.width() > 2 && r.height() > 2)
                    (selected ? selectedRows : otherRows).append({text, MedianLuminance(pair.without, r)});
            }
        }
        // A selected row stands out from the others.
        for (const auto& s : selectedRows)
            for (const auto& o : otherRows)
            {
                const double ratio = (std::max(s.second, o.second) + 0.05) / (std::min(s.second, o.second) + 0.05);
                if (ratio < HDRTheme::dMIN_SELECTION_CONTRAST)
                {
                    m_vFailures << QStringLiteral("%1 / %2: selected row \"%3\" differs from row \"%4\" by %5 : 1")
                                       .arg(m_sTheme, where, s.first.left(30), o.first.left(30))
                                       .arg(ratio, 0, 'f', 2);
                    return;
                }
            }
    }

    // The median relative luminance of an area (a row's frame line does not
    // stand for its background).
    static double MedianLuminance(const QImage& image, const QRect& r)
    {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        std::vector<double> values;
        values.reserve(size_t(r.width()) * size_t(r.height()));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
            {
                const QRgb p = image.pixel(x, y);
                values.push_back(0.2126 * channel(qRed(p) / 255.0) + 0.7152 * channel(qGreen(p) / 255.0) +
                                 0.0722 * channel(qBlue(p) / 255.0));
            }
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    }

    static QString Where(const QWidget* w)
    {
        QString s = QLatin1String(w->metaObject()->className());
        if (!w->objectName().isEmpty())
            s += QLatin1Char('#') + w->objectName();
        return s;
    }

    static QRect CentredText(const QRect& r, const QFontMetrics& fm, const QString& text)
    {
        const int width = fm.horizontalAdvance(QString(text).remove(QLatin1Char('&'))) + 4;
        return QRect(r.center().x() - width / 2, r.top() + 2, width, r.height() - 4);
    }

    static QRect MenuTextRect(QMenu* menu, QAction* a)
    {
        const QRect r = menu->actionGeometry(a);
        const QString text = a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        const int width = menu->fontMetrics().horizontalAdvance(text) + 4;
        // The entries' text starts after their padding of 40 pixels.
        return QRect(r.left() + 38, r.top() + 3, std::min(width, r.width() - 40), r.height() - 6);
    }

    // Where a label draws its text: its plain text aligned in its contents
    // (rich text: all of them).
    static QRect LabelTextRect(QLabel* label)
    {
        QRect cr = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                  -label->margin());
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return cr;
        int flags = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment())) | Qt::TextShowMnemonic;
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        return label->fontMetrics().boundingRect(cr, flags, label->text()).adjusted(-1, -1, 1, 1).intersected(cr);
    }

    // A button's text beside its icon or indicator.
    static QRect ButtonTextRect(QAbstractButton* button)
    {
        const QFontMetrics fm = button->fontMetrics();
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        const int width = fm.horizontalAdvance(text) + 4;
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
        {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect r = button->style()->subElementRect(
                qobject_cast<QCheckBox*>(button) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                &option, button);
            return QRect(r.left(), r.top(), std::min(width + 2, r.width()), r.height());
        }
        if (auto* tool = qobject_cast<QToolButton*>(button))
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
                return QRect();
        QRect r = button->rect().adjusted(3, 3, -3, -3);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int left = r.center().x() - (width + icon) / 2 + icon;
        return QRect(std::max(r.left(), left), r.top(), std::min(width, r.width()), r.height());
    }

    // A text's box, in a widget, in the grab of its window (only the part of
    // it that shows).
    void MeasureText(const QString& what, const QImage& window, QWidget* top, QWidget* w, QRect r)
    {
        (void)window;
        r = r.intersected(w->visibleRegion().boundingRect());
        if (r.isEmpty())
            return;
        QWidget* shown = w;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
            shown = area;
        Measure(what, PairOf(top, shown, TextOwner(w)), r.translated(w->mapTo(top, QPoint(0, 0))));
    }

    QStringList m_vFailures;
    int m_iMeasured = 0;
    const QString& Theme() const { return m_sTheme; }

private:
    QString m_sTheme;
    QHash<QPair<QWidget*, QWidget*>, SPair> m_Pairs;
};

// The application's font drawn without smoothing: every glyph pixel is then
// the text's own colour, so a small text is measured by the colour it is
// drawn in, not by the paler pixels smoothing leaves at its thin stems.
QFont aliasedFont()
{
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Runs the inspection on the first modal dialog that shows while `open`
// runs, then closes that dialog (and any other that shows).
void inspectModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect)
{
    bool done = false;
    hdrtest::ModalAnswerer answerer([&](QWidget* modal) {
        if (!done)
        {
            done = true;
            inspect(modal);
        }
        hdrtest::closeModal(modal);
    });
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

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QString fileName(const QString& text)
{
    return QString(text).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
}

// The pointer over an item of a view that is not selected: the view takes
// the hover state (and a list that follows the pointer, a combo box's,
// selects it). Returns the row, or -1.
int pointAtItem(QAbstractItemView* view, int rows)
{
    if (!view->model())
        return -1;
    for (int row = 0; row < std::min(rows, view->model()->rowCount(view->rootIndex())); ++row)
    {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        if (index.data().toString().isEmpty() || !(index.flags() & Qt::ItemIsEnabled) ||
            (view->selectionModel() && view->selectionModel()->isSelected(index)))
            continue;
        const QRect r = view->visualRect(index).intersected(view->viewport()->rect());
        if (r.height() < 4)
            continue;
        const QPointF at = r.center();
        const QPointF global = view->viewport()->mapToGlobal(r.center());
        QHoverEvent enter(QEvent::HoverEnter, at, global, QPointF(-1, -1));
        QApplication::sendEvent(view->viewport(), &enter);
        QHoverEvent hover(QEvent::HoverMove, at, global, at);
        QApplication::sendEvent(view->viewport(), &hover);
        QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        return row;
    }
    return -1;
}

void leaveItems(QAbstractItemView* view)
{
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(-1, -1));
    QApplication::sendEvent(view->viewport(), &leave);
}

// The open list of each combo box a window shows, once per look (the look
// follows the style sheets that reach the box): its items with the current
// one selected, then another under the pointer.
void measureComboLists(Contrasts& c, const QString& name, QWidget* top, QSet<QString>& looks)
{
    for (QComboBox* combo : top->findChildren<QComboBox*>())
    {
        if (combo->window() != top || !combo->isVisibleTo(top) || !combo->isEnabled() || combo->count() < 2)
            continue;
        QString look = QLatin1String(combo->metaObject()->className());
        for (QWidget* p = combo; p; p = p->parentWidget())
            look += p->styleSheet();
        if (looks.contains(look))
            continue;
        looks.insert(look);
        const QString where = name + QStringLiteral(" list of ") + Contrasts::Where(combo);
        combo->showPopup();
        settle();
        QAbstractItemView* view = combo->view();
        QWidget* popup = view->window();
        if (!popup->isVisible())
        {
            ADD_FAILURE() << where.toStdString() << " did not open";
            continue;
        }
        const QString file = fileName(c.Theme() + QLatin1Char('_') + where);
        c.MeasureItems(where, popup, grabWindow(popup, file + QStringLiteral(".png")), view, 10);
        const int row = pointAtItem(view, 10);
        settle();
        if (row >= 0)
            c.MeasureItems(where, popup, grabWindow(popup, file + QStringLiteral("_pointer.png")), view, 10, row,
                           QStringLiteral(" (under the pointer)"));
        combo->hidePopup();
        settle();
    }
}

struct STheme
{
    const char* name;
    int entry;         // the menu entry 0..6, or -1 for the free theme
    int freeColour;    // the colour picked in the style window
};

// Chooses the theme through the main window's own actions; the free theme
// through the style window with the chosen colour.
void applyTheme(HDRMainWindow& w, HDRStyleSelectWindow& styleWindow, const STheme& t)
{
    if (t.entry >= 0)
    {
        w.Actions().styleSheetAct[t.entry]->trigger();
        ASSERT_EQ(HDRTheme::Code(), t.entry);
        return;
    }
    QTimer::singleShot(0, &styleWindow, [&] {
        styleWindow.m_iNewStyleColor = t.freeColour;
        styleWindow.m_pConfirmButton->click();
    });
    w.Actions().styleSheetFreeAct->trigger();
    ASSERT_EQ(HDRTheme::Code(), HDRTheme::iFREE_THEME);
    ASSERT_EQ(HDRTheme::Colour(), t.freeColour);
}

// A main window in German in a home of its own; the application's palette
// and theme are given back afterwards, whatever the test found.
class Readability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QApplication::setFont(aliasedFont());
        ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() + "/../translations/hdrtessaly_de_DE.qm"));
        QCoreApplication::installTranslator(&translator);
        w = hdrtest::makeTestWindow(dir, true);
    }
    void TearDown() override
    {
        QApplication::setFont(applicationFont);
        QApplication::setPalette(applicationPalette);
        HDRTheme::SetTheme(theme[0], theme[1], theme[2] != 0);
    }

    hdrtest::TempHome home;
    QTemporaryDir dir;
    QTranslator translator;
    const QPalette applicationPalette = QApplication::palette();
    const QFont applicationFont = QApplication::font();
    const int theme[3] = {HDRTheme::Code(), HDRTheme::Colour(), HDRTheme::Round() ? 1 : 0};
    std::unique_ptr<HDRMainWindow> w;
};
}  // namespace

TEST_F(Readability, DialogsStartPageAndAboutWindowReadUnderEveryTheme)
{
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
                             {"free_bright", -1, 0xd0d0d0}, {"free_dark", -1, 0x1c1c28},
                             // A saturated colour of middle brightness: white
                             // reads on its dark shades, black on its light ones.
                             {"free_saturated", -1, 0xd0a000}};
    HDRStyleSelectWindow* styleWindow = w->findChild<HDRStyleSelectWindow*>(QStringLiteral("styleseelect_window"));
    ASSERT_NE(styleWindow, nullptr);
    for (const STheme& t : themes)
    {
        const QString name = QStringLiteral("theme_") + QLatin1String(t.name);
        SCOPED_TRACE(t.name);
        applyTheme(*w, *styleWindow, t);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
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
                const bool listed = hdrtest::waitUntil(
                    [&] {
                        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
                            if (view->isVisible() && !qobject_cast<QHeaderView*>(view) && view->model() &&
                                view->model()->rowCount(view->rootIndex()) >= 4)
                                return true;
                        return false;
                    },
                    QStringLiteral("the file dialog's folder"));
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
}

// Every window and dock of the walk under each theme: the main window is made
// once and switched through the themes by its own menu entries.
TEST_F(Readability, EveryWindowAndDockReadsUnderEveryTheme)
{
    w->resize(1280, 800);
    w->show();
    settle();
    HDRStyleSelectWindow* styleWindow = w->findChild<HDRStyleSelectWindow*>(QStringLiteral("styleseelect_window"));
    ASSERT_NE(styleWindow, nullptr);
    const QDir out(hdrtest::artefactDir(QStringLiteral("readability")));

    const STheme themes[] = {{"1", 0, 0}, {"2", 1, 0}, {"3", 2, 0}, {"4", 3, 0}, {"5", 4, 0}, {"6", 5, 0}, {"7", 6, 0},
                             {"free", -1, 0x5f5f5f}, {"free_bright", -1, 0xd0d0d0}, {"free_saturated", -1, 0xd0a000}};
    for (const STheme& t : themes)
    {
        const QString name = QStringLiteral("windows_theme_") + QLatin1String(t.name);
        SCOPED_TRACE(t.name);
        applyTheme(*w, *styleWindow, t);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Contrasts c(name);
        QSet<QString> looks;
        int index = 0;
        const int visited = hdrtest::walkWindows(*w, dir.path(), [&](const hdrtest::SWalkedWindow& v) {
            QWidget* top = v.window;
            const QString file = QStringLiteral("%1_%2_%3").arg(name).arg(index++, 2, 10, QLatin1Char('0')).arg(fileName(v.name));
            c.MeasureAll(v.name, top, grabWindow(top, file + QStringLiteral(".png")), v.dock ? v.dock : top);

            // A menu's selected entry.
            if (auto* menu = qobject_cast<QMenu*>(top))
            {
                for (QAction* a : menu->actions())
                    if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->text().isEmpty())
                    {
                        menu->setActiveAction(a);
                        break;
                    }
                if (menu->activeAction())
                {
                    const QImage picture = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
                    c.Fresh();
                    c.MeasureText(v.name + QStringLiteral(" \"") + menu->activeAction()->text() +
                                      QStringLiteral("\" (selected)"),
                                  picture, top, menu, Contrasts::MenuTextRect(menu, menu->activeAction()));
                }
                return;
            }

            // An item under the pointer in every item view.
            QVector<QPair<QAbstractItemView*, int>> hovered;
            for (QAbstractItemView* view : (v.dock ? v.dock : top)->findChildren<QAbstractItemView*>())
                if (view->window() == top && view->isVisibleTo(top) && view->isEnabled() &&
                    !qobject_cast<QHeaderView*>(view))
                {
                    const int row = pointAtItem(view, 12);
                    if (row >= 0)
                        hovered.append({view, row});
                }
            if (!hovered.isEmpty())
            {
                settle();
                const QImage picture = grabWindow(top, file + QStringLiteral("_pointer.png"));
                for (const auto& h : hovered)
                {
                    c.MeasureItems(v.name + QLatin1Char(' ') + Contrasts::Where(h.first), top, picture, h.first, 12,
                                   h.second, QStringLiteral(" (under the pointer)"));
                    leaveItems(h.first);
                }
                settle();
            }
            measureComboLists(c, v.name, top, looks);
        });
        EXPECT_GE(visited, 25);
        EXPECT_GT(c.m_iMeasured, 400);
        c.m_vFailures.removeDuplicates();
        EXPECT_TRUE(c.m_vFailures.isEmpty()) << c.m_vFailures.size() << " texts:\n"
                                             << c.m_vFailures.join(QLatin1Char('\n')).toStdString();
    }

    w.reset();
    QCoreApplication::removeTranslator(&translator);
}

// The measurement itself: texts that do not read are found though a frame, an
// icon or a gradient's light end would read, and a text drawn in another
// colour than its palette's is measured by what is drawn; texts that read
// pass, on a gradient too.
TEST(ReadabilityMeasure, FindsUnreadableTextBesideFramesIconsAndGradients)
{
    QPixmap contrastIcon(16, 16);
    contrastIcon.fill(Qt::black);
    {
        QPainter p(&contrastIcon);
        p.fillRect(4, 4, 8, 8, Qt::white);
    }
    struct SCase
    {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        bool reads;
    } cases[] = {
        {"grey on grey in a black frame",
         [](QWidget* parent) {
             auto* l = new QLabel(QStringLiteral("Belichtungsreihe"), parent);
             l->setStyleSheet(QStringLiteral("QLabel { background: #808080; color: #8e8e8e; border: 2px solid black; }"));
             return l;
         },
         false},
        {"grey on grey beside a black and white icon",
         [&contrastIcon](QWidget* parent) {
             auto* b = new QPushButton(QIcon(contrastIcon), QStringLiteral("Speichern"), parent);
             b->setStyleSheet(QStringLiteral("QPushButton { background: #808080; color: #8e8e8e; border: 1px solid black; }"));
             return b;
         },
         false},
        {"black on a gradient that ends too dark",
         [](QWidget* parent) {
             auto* l = new QLabel(QStringLiteral("Fortschritt"), parent);
             l->setStyleSheet(QStringLiteral("QLabel { color: black; background: qlineargradient(x1:0, y1:0, x2:0, "
                                             "y2:1, stop:0 #ffffff, stop:1 #303030); }"));
             // As high as its text: the glyphs reach the dark end.
             l->setFixedHeight(l->fontMetrics().height());
             return l;
         },
         false},
        {"drawn lighter than its palette says",
         [](QWidget* parent) {
             auto* l = new QLabel(QStringLiteral("<span style=\"color:#767676\">Herbstfarben</span>"), parent);
             QPalette p = l->palette();
             p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
             p.setColor(QPalette::WindowText, Qt::black);
             l->setPalette(p);
             l->setAutoFillBackground(true);
             return l;
         },
         false},
        {"black on white in a grey frame",
         [](QWidget* parent) {
             auto* l = new QLabel(QStringLiteral("Belichtungsreihe"), parent);
             l->setStyleSheet(QStringLiteral("QLabel { background: white; color: black; border: 2px solid #808080; }"));
             return l;
         },
         true},
        {"black on a light gradient beside an icon",
         [&contrastIcon](QWidget* parent) {
             auto* b = new QPushButton(QIcon(contrastIcon), QStringLiteral("Speichern"), parent);
             b->setStyleSheet(QStringLiteral("QPushButton { color: black; border: 1px solid black; background: "
                                             "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #b0b0b0); }"));
             return b;
         },
         true},
    };
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(aliasedFont());
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setStyleSheet(QStringLiteral("QWidget { background: #808080; }"));
        auto* layout = new QVBoxLayout(&window);
        QWidget* shown = c.make(&window);
        layout->addWidget(shown);
        window.resize(240, 80);
        window.show();
        settle();
        Contrasts contrasts(QString::fromLatin1(c.name));
        const QImage picture = grabWindow(&window, fileName(QStringLiteral("measure_") + QLatin1String(c.name)) +
                                                       QStringLiteral(".png"));
        contrasts.MeasureAll(QStringLiteral("fixture"), &window, picture, &window);
        EXPECT_GE(contrasts.m_iMeasured, 1);
        EXPECT_EQ(contrasts.m_vFailures.isEmpty(), c.reads) << contrasts.m_vFailures.join(QLatin1Char('\n')).toStdString();
        // The measurement gives the widget back as it was.
        settle();
        EXPECT_EQ(window.grab().toImage().convertToFormat(QImage::Format_RGB32), picture);
    }
    QApplication::setFont(applicationFont);
}
