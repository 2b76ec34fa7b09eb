// Writes the user manuals: resources/manual/manual_<locale>.html (one per
// language, each section a page of its own) into <output>/help2_<locale>.pdf
// with Qt's PDF writer, A4 with page numbers. The pictures a manual names
// (<img src="name.png">) are the program's own, taken by hdrexamplegen into
// <pictures folder>/<locale>/; a picture that is missing fails the manual.
// A manual is written to a temporary file first and replaces the earlier one
// only when complete.
//
// Usage: hdrmanualgen <manual source folder> <output folder> <pictures folder>
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

namespace
{
const char* const kLocales[] = {"de_DE", "en_GB", "fr_FR"};

// Lays the document out on A4 pages and paints them one by one with the
// page number at the foot.
bool writePdf(const QString& html, const QString& pictures, const QString& target)
{
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                         QPageLayout::Millimeter));
        writer.setCreator(QStringLiteral("HDR Tessaly 3"));

        QTextDocument document;
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(10.5);
        document.setDefaultFont(font);
        document.setDefaultStyleSheet(QStringLiteral("h1 { font-size: 20pt; color: #1f3f6f; margin-bottom: 12px; }"
                                                     "p { margin-bottom: 8px; } th { background: #dde4ee; }"));
        // The pictures are put in first, so the layout knows their sizes.
        const QRegularExpression source(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
        for (QRegularExpressionMatchIterator it = source.globalMatch(html); it.hasNext();)
        {
            const QString name = it.next().captured(1);
            const QImage picture(QDir(pictures).filePath(name));
            if (picture.isNull())
            {
                std::fprintf(stderr, "missing picture %s\n", qPrintable(QDir(pictures).filePath(name)));
                return false;
            }
            document.addResource(QTextDocument::ImageResource, QUrl(name), picture);
        }
        document.setHtml(html);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));

        const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
        const double footer = writer.resolution() * 0.35;
        // Layout in points so font sizes keep their size on paper.
        const double scale = writer.resolution() / 72.0;
        const QSizeF body(page.width() / scale, (page.height() - footer) / scale);
        document.setPageSize(body);
        const int pages = document.pageCount();

        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        for (int i = 0; i < pages; ++i)
        {
            if (i > 0)
                writer.newPage();
            painter.save();
            painter.scale(scale, scale);
            painter.translate(0, -i * body.height());
            const QRectF clip(0, i * body.height(), body.width(), body.height());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = clip;
            painter.setClipRect(clip);
            document.documentLayout()->draw(&painter, context);
            painter.restore();
            if (i > 0)
            {
                QFont small = font;
                small.setPointSizeF(9.0);
                painter.setFont(small);
                painter.drawText(QRectF(0, page.height() - footer, page.width(), footer), Qt::AlignCenter,
                                 QString::number(i + 1));
            }
        }
        painter.end();
    }
    return file.commit();
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: hdrmanualgen <manual source folder> <output folder> <pictures folder>\n");
        return 2;
    }
    const QDir sources(QString::fromLocal8Bit(argv[1]));
    const QString output = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(output))
    {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    bool ok = true;
    for (const char* locale : kLocales)
    {
        QFile source(sources.filePath(QStringLiteral("manual_%1.html").arg(QLatin1String(locale))));
        if (!source.open(QIODevice::ReadOnly))
        {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(source.fileName()));
            ok = false;
            continue;
        }
        const QString target = QDir(output).filePath(QStringLiteral("help2_%1.pdf").arg(QLatin1String(locale)));
        const QString pictures = QDir(QString::fromLocal8Bit(argv[3])).filePath(QLatin1String(locale));
        if (!writePdf(QString::fromUtf8(source.readAll()), pictures, target))
        {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
            ok = false;
            continue;
        }
        std::printf("%s\n", qPrintable(target));
    }
    return ok ? 0 : 1;
}
