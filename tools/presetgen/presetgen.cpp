// The preset generator; see presetgen.h.
#include "tools/presetgen/presetgen.h"

#include "engine/core/RV_kerneltable.h"
#include "model/postprocessing.h"
#include "operators/hdroperatorcatalogue.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSettings>
#include <QStackedWidget>
#include <QWidget>

#include <memory>
#include <vector>

namespace HDRPresetGen
{
namespace
{
// Built on the first call and shared afterwards. The comparison against it is exact, so "Natural"
// is not accepted for "natural".
const QStringList& categories()
{
    static const QStringList list = {QStringLiteral("natural"),      QStringLiteral("surreal"),
                                     QStringLiteral("landscape"),    QStringLiteral("architecture"),
                                     QStringLiteral("monochrome"),   QStringLiteral("artistic")};
    return list;
}

// One parsed preset waiting to be written. The unique_ptr makes it move-only, so growing the
// vector never copies a CPostProcessing.
struct SPreset
{
    // Becomes part of the file name: "dawn" is written as pp_v2_dawn.ini.
    QString sName;
    std::unique_ptr<CPostProcessing> pPreset;
};
}  // namespace

// Works in two passes: the whole table is parsed into memory first and files are touched only
// afterwards, so a fault in the last line still leaves the folder unchanged.
QStringList Generate(const QString& table, const QString& folder, QString* error)
{
    // These widgets are never shown; they only give the catalogue a parent and a stack for its
    // parameter pages. The declaration order matters, since the catalogue is destroyed first, then
    // the stack, then its parent.
    QWidget pages;
    QStackedWidget stack(&pages);
    HDROperatorCatalogue catalogue(&pages, &stack, nullptr);
    catalogue.AddToStackedWidgetFromDoc(HDROperatorCatalogue::ShippedCatalogue());

    // Returns the empty result itself, so a check can report and leave in one statement. A null
    // error pointer is allowed.
    auto fail = [&](int line, const QString& text) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(line).arg(text);
        return QStringList();
    };

    std::vector<SPreset> presets;
    const QStringList lines = table.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n)
    {
        const QString line = lines[n].trimmed();
        const int number = n + 1;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QLatin1Char('|'));
        for (QString& f : fields)
            f = f.trimmed();
        // The blank belongs to the keyword. A bare "preset" has lost it through trimming and ends
        // as an unknown line.
        if (fields[0].startsWith(QLatin1String("preset ")))
        {
            fields[0] = fields[0].mid(7).trimmed();
            // The search tag in fields[3] may be empty, but its separator must be there to make
            // five fields.
            if (fields.size() != 5 || fields[0].isEmpty() || fields[2].isEmpty())
                return fail(number, QStringLiteral("a preset needs name, category, display name, tag and time stamp"));
            if (!categories().contains(fields[1]))
                return fail(number, QStringLiteral("unknown category \"%1\"").arg(fields[1]));
            bool ok = false;
            const uint stamp = fields[4].toUInt(&ok);
            if (!ok)
                return fail(number, QStringLiteral("the time stamp does not read"));
            SPreset p;
            p.sName = fields[0];
            p.pPreset = std::make_unique<CPostProcessing>();
            p.pPreset->SetDisplayName(fields[2]);
            p.pPreset->SetCategory(fields[1]);
            p.pPreset->m_sSearchTag = fields[3];
            p.pPreset->m_uiTimeStamp = stamp;
            // The operator lines that follow attach to this last element until the next preset
            // line.
            presets.push_back(std::move(p));
        }
        else if (fields[0].startsWith(QLatin1String("op ")))
        {
            if (presets.empty())
                return fail(number, QStringLiteral("an operator before the first preset"));
            const QString kernel = fields[0].mid(3).trimmed();
            // This index is also used for m_CatalogueOperators, DefaultParameters and
            // m_ParameterSets below, so these have to run in the same order as m_KernelList.
            const int index = catalogue.m_KernelList.indexOf(kernel);
            if (index < 0)
                return fail(number, QStringLiteral("the catalogue does not offer \"%1\"").arg(kernel));
            // Being in the catalogue is not enough: the engine may lack the entry, or have one
            // without a function.
            const RV_KernelEntry* entry = RV_FindKernel(kernel.toLatin1().constData());
            if (!entry || !entry->function)
                return fail(number, QStringLiteral("the engine has no operator \"%1\" yet").arg(kernel));
            if (fields.size() > 2)
                return fail(number, QStringLiteral("too many fields"));
            // Works on a copy, so the same kernel can appear again with other values without
            // touching the catalogue.
            SOperator op = catalogue.m_CatalogueOperators[index];
            op.bActive = true;
            const QVector<SParameter> defaults = catalogue.DefaultParameters(index);
            op.vParameters.clear();
            for (const SParameter& parameter : defaults)
                op.vParameters.append(parameter);
            const int sliders = catalogue.m_ParameterSets[index].vSliders.size();
            if (fields.size() == 2)
            {
                const QStringList values = fields[1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // Fewer values than sliders are fine; the remaining sliders keep their defaults.
                if (values.size() > sliders)
                    return fail(number, QStringLiteral("\"%1\" has %2 sliders").arg(kernel).arg(sliders));
                for (int i = 0; i < values.size(); ++i)
                {
                    // With "0.5 - 0.2", slots 0 and 2 are set and slot 1 keeps its default,
                    // because i still advances.
                    if (values[i] == QLatin1String("-"))
                        continue;
                    bool ok = false;
                    const float v = values[i].toFloat(&ok);
                    if (!ok || v < 0.0f || v > 1.0f)
                        return fail(number, QStringLiteral("slider value \"%1\" is no fraction 0..1").arg(values[i]));
                    // Relies on the sliders being the first parameters, so that slider i is
                    // parameter i.
                    op.vParameters[i].pfValues[0] = v;
                }
            }
            presets.back().pPreset->m_vOperators.push_back(op);
        }
        else
            return fail(number, QStringLiteral("unknown line"));
    }

    QStringList written;
    for (const SPreset& p : presets)
    {
        const QString path = QDir(folder).filePath(QStringLiteral("pp_v2_%1.ini").arg(p.sName));
        // Removes an earlier preset of this name, so none of its keys can survive in the new file.
        QFile::remove(path);
        if (!p.pPreset->ToSettings(path, false))
            return fail(0, QStringLiteral("cannot write %1").arg(path));
        written << path;
    }
    return written;
}

QList<QPair<QString, QString>> PresetTexts(const QStringList& paths)
{
    QList<QPair<QString, QString>> texts;
    // Drops blank texts and repeated pairs. The context is part of the comparison, so one text can
    // appear once under each context.
    auto add = [&texts](const char* context, const QString& text) {
        const QPair<QString, QString> entry(QLatin1String(context), text);
        if (!text.trimmed().isEmpty() && !texts.contains(entry))
            texts.append(entry);
    };
    for (const QString& path : paths)
    {
        // A path that does not exist reads as empty values, which add() drops.
        const QSettings file(path, QSettings::IniFormat);
        const QString category = file.value(QStringLiteral("Category")).toString();
        if (category == QLatin1String("user"))
            continue;
        add("PPPreset", file.value(QStringLiteral("DisplayName")).toString());
        // Category and tag share a context, so a tag spelled like a category gives a single
        // message.
        add("PPPresetCategory", category);
        add("PPPresetCategory", file.value(QStringLiteral("SearchTag")).toString());
    }
    return texts;
}
}  // namespace HDRPresetGen
