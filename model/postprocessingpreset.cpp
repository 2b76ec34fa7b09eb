// Post-processing presets: names, the ini file and the geometry helpers.
#include "model/postprocessing.h"
#include "model/optimizerpass1cache.h"

#include "services/options.h"
#include "engine/core/RV_kerneltable.h"
#include "model/ppdockstate.h"
#include "engine/core/RV_diagnostics.h"
#include "services/hdrprogressthread.h"
#include "services/hdrfolders.h"
#include "services/hdrsafefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// Static, so the copy that CPostProcessingRun makes of a preset shares these buffers, sizes and
// the optimiser cache with the original instead of duplicating them. A null pointer goes with the
// size (-1, -1), which QSize treats as invalid: nothing has been set up yet.
unsigned short* CPostProcessing::_s_pusBuffer = nullptr;
QSize CPostProcessing::_s_Size(-1, -1);
unsigned short* CPostProcessing::_s_pusPreviewBuffer = nullptr;
QSize CPostProcessing::_s_PreviewSize(-1, -1);
COptimizerPass1Cache CPostProcessing::_s_OptimizerPass1Cache;

namespace
{
// A kernel is available when the dock's catalogue knows it; while there is no
// dock, when the engine has an operator of that name.
bool kernelAvailable(const QString& kernel)
{
    if (const IPostProcessingDock* dock = PostProcessingDock())
        return dock->IsKernelInWidgetList(kernel);
    const RV_KernelEntry* entry = RV_FindKernel(kernel.toLatin1().constData());
    return entry && entry->function;
}
}  // namespace

// Number of values a parameter of the given kind holds, for example 5 for kind 3 and 0 for kind 6
// or -1. The kind comes straight from an ini file in FromSettings, so the range check is what
// keeps the table lookup in bounds. FromSettings also uses the count as its only limit when
// writing pfValues, so no entry may exceed iMAX_VALUES.
int SParameter::ValueCount(int kind)
{
    static const int counts[6] = {1, 2, 12, 5, 4, 2};
    return (kind >= 0 && kind < 6) ? counts[kind] : 0;
}

CPostProcessing::CPostProcessing() = default;
CPostProcessing::~CPostProcessing() = default;

// The array sizes in the signature are not enforced by the language: the caller must pass at least
// five values and four colours. SameChain compares all of these fields, so setting different ones
// while a run is going on makes Finish leave the change flags alone.
void CPostProcessing::SetStructureData(int type, const float values[5], bool locked, const int colors[4])
{
    m_iStructureType = type;
    std::copy(values, values + 5, m_afStructureValues);
    m_bStructureLocked = locked;
    std::copy(colors, colors + 4, m_aiStructureColors);
}

// Fills the whole slot: what pfValues does not cover becomes 0, so no value of an earlier user of
// the slot remains.
void SParameter::CopyTo(float* slot, int slotSize) const
{
    const int n = std::min(slotSize, iMAX_VALUES);
    std::copy(pfValues, pfValues + n, slot);
    std::fill(slot + n, slot + slotSize, 0.0f);
}

unsigned int CPostProcessing::EncodeValue(float value)
{
    // Rounded to the nearest thousandth (the float nearest to 0.123 lies just
    // below it); a negative value is kept as its two's complement.
    if (std::isnan(value))
        return 0;
    // Worked example: -0.5 gives -500, which is stored as 4294966796, and DecodeValue turns that
    // back into -0.5. The clamp must come before the cast, because converting a double outside the
    // int range is undefined; larger values and infinities end at the int limits. NaN has to leave
    // earlier, since the clamp would let it through. Magnitudes below 0.0005 become 0.
    const double thousandths = std::round((double)value * 1000.0);
    const double clamped = std::clamp(thousandths, (double)INT32_MIN, (double)INT32_MAX);
    return (unsigned int)(int)clamped;
}

float CPostProcessing::DecodeValue(qint64 stored)
{
    // Only the low 32 bits were ever written; read them as signed.
    const int value = (int)(unsigned int)(stored & 0xFFFFFFFF);
    return (float)value * 0.001f;
}

// An absent file counts as readable: QSettings then simply finds no keys, and loading gives an
// empty preset without a message. Only something that exists and is not a file, or is too large,
// is refused.
bool CPostProcessing::IsReadablePresetFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    return info.isFile() && info.size() <= iMAX_FILE_BYTES;
}

// Loads m_sSettingsPath into this preset. With m_bAppendOnLoad set, the operators are added behind
// the present ones and the name, category, time stamp and search tag stay. False means that the
// file was refused, an operator was skipped or the limit was reached; operators loaded up to then
// remain in the chain.
bool CPostProcessing::FromSettings()
{
    if (!IsReadablePresetFile(m_sSettingsPath))
    {
        // A refused file leaves an empty chain on a plain load, as an empty file would, but an
        // append keeps the operators it was to extend.
        if (!m_bAppendOnLoad)
            m_vOperators.clear();
        HDRProgressThread::AddMessage(
            0,
            QCoreApplication::translate("CPostProcessing",
                                        "Die Voreinstellung %1 ist keine Datei oder größer als %2 MB und wurde nicht geladen")
                .arg(QFileInfo(m_sSettingsPath).fileName())
                .arg(iMAX_FILE_BYTES >> 20),
            1);
        return false;
    }
    QSettings file(m_sSettingsPath, QSettings::IniFormat);
    if (!m_bAppendOnLoad)
    {
        m_vOperators.clear();
        m_uiTimeStamp = (unsigned int)file.value(QStringLiteral("TimeStamp")).toLongLong();
        m_sDisplayName = file.value(QStringLiteral("DisplayName")).toString();
        m_sCategory = file.value(QStringLiteral("Category")).toString();
        if (file.contains(QStringLiteral("SearchTag")))
        {
            m_sSearchTag = file.value(QStringLiteral("SearchTag")).toString();
            m_sSearchTagTranslated =
                QCoreApplication::translate("PPPresetCategory", m_sSearchTag.toUtf8().constData());
        }
        else
        {
            // Both are reset so that a tag from an earlier load into the same object does not
            // survive.
            m_sSearchTag = QString();
            m_sSearchTagTranslated = QString();
        }
    }

    bool result = true;
    QStringList groups = file.childGroups();
    // The six-digit zero padding in the group names makes the text order equal to the numeric
    // order, which the comparison with i below relies on.
    std::sort(groups.begin(), groups.end());
    for (int i = 0; i < groups.size(); ++i)
    {
        // The limit applies to the chain and not to the file, so on an append the operators
        // already present count too.
        if (m_vOperators.size() >= (size_t)iMAX_OPERATORS)
        {
            HDRProgressThread::AddMessage(
                0,
                QCoreApplication::translate("CPostProcessing",
                                            "Die Voreinstellung enthält zu viele Operatoren; die ersten %1 wurden geladen")
                    .arg(iMAX_OPERATORS),
                1);
            result = false;
            break;
        }
        // Numbering must run without gaps from 0: with Operator_000000 and Operator_000002, only
        // the first is loaded. Ending here does not change the result.
        if (groups[i] != QString::asprintf("Operator_%06i", i))
            break;
        file.beginGroup(groups[i]);
        SOperator op;
        op.Kernel = file.value(QStringLiteral("Kernel")).toString();
        if (!kernelAvailable(op.Kernel))
        {
            RV_Diag(RV_DIAG_WARNING, "Missing Effect: %s\n", op.Kernel.toLocal8Bit().constData());
            std::fflush(stdout);
            result = false;
            // Each beginGroup needs its endGroup, on this early way out as well; otherwise the
            // next operator would be looked up inside this one. The remaining operators are still
            // loaded.
            file.endGroup();
            continue;
        }
        // ToSettings does not write the id; it is derived again from the kernel name on every
        // load.
        op.uiID = (unsigned int)qHash(op.Kernel);
        op.eType = file.value(QStringLiteral("eType")).toInt();
        op.bActive = file.value(QStringLiteral("bActive")).toBool();
        op.iprecalcSmooth = file.value(QStringLiteral("iprecalcSmooth")).toInt();
        op.bReadBWPoint = file.value(QStringLiteral("bReadBWPoint")).toBool();
        op.bCalcBW = file.value(QStringLiteral("bCalcBW")).toBool();
        op.bCalcGradation = file.value(QStringLiteral("bCalcGradation")).toBool();

        QStringList parameters = file.childGroups();
        std::sort(parameters.begin(), parameters.end());
        // An operator has at most one parameter per slot.
        const int count = std::min<int>((int)parameters.size(), iMAX_PARAMETERS);
        for (int j = 0; j < count; ++j)
        {
            if (parameters[j] != QStringLiteral("Parameter_%1").arg(j))
                break;
            file.beginGroup(parameters[j]);
            SParameter parameter;
            parameter.eType = file.value(QStringLiteral("eType")).toInt();
            const int values = SParameter::ValueCount(parameter.eType);
            if (values > 0)
            {
                const int declared = file.beginReadArray(QStringLiteral("pfValues"));
                // The size in the file is not relied on: a kind 3 parameter that declares 20
                // values has 5 read, and a negative size reads none.
                const int n = std::clamp(declared, 0, values);
                for (int k = 0; k < n; ++k)
                {
                    file.setArrayIndex(k);
                    // ToSettings leaves out zero values, so a missing entry is normal and the slot
                    // keeps its initial value.
                    if (file.contains(QStringLiteral("uiValue")))
                        parameter.pfValues[k] = DecodeValue(file.value(QStringLiteral("uiValue")).toLongLong());
                }
                file.endArray();
                op.vParameters.append(parameter);
            }
            file.endGroup();
        }
        m_vOperators.push_back(op);
        file.endGroup();
    }
    return result;
}

// Appends another preset's operators to this one. The path and the append flag are changed only
// for the call; with the path put back, a later save still goes to this preset's own file.
void CPostProcessing::FromSettings(const QString& path)
{
    const QString own = m_sSettingsPath;
    m_sSettingsPath = path;
    m_bAppendOnLoad = true;
    FromSettings();
    m_bAppendOnLoad = false;
    m_sSettingsPath = own;
}

HDRSafeFile::SResult CPostProcessing::ToSettings(bool bExport)
{
    // Written whole (services/hdrsettingsfile.h): the earlier preset stays as
    // it was when the new one cannot be written. A user preset of the data
    // folder is written at the target of a link there; an export, or a
    // preset elsewhere (an add-on's), never through a link.
    const bool own =
        !bExport && QFileInfo(m_sSettingsPath).absolutePath() == QDir(HDRFolders::UserDataFolder()).absolutePath();
    HDRSafeFile::CSettingsFile settingsFile(m_sSettingsPath, iMAX_FILE_BYTES,
                                            own ? HDRSafeFile::ELinks::Follow : HDRSafeFile::ELinks::Refuse);
    QSettings& file = *settingsFile;
    // Removes whatever the settings object holds, so a chain that has become shorter leaves no
    // operator groups of a longer one behind.
    file.clear();
    // An exported preset of another category becomes a user preset with a fresh time stamp, while
    // a user preset keeps its stamp. HDRPresetImport::Check recognises presets by time stamp, name
    // and category, so an exported user preset is still matched with its original. The members
    // themselves are not changed.
    const bool exportAsUser = bExport && m_sCategory != QLatin1String("user");
    file.setValue(QStringLiteral("TimeStamp"),
                  exportAsUser ? (uint)QDateTime::currentDateTimeUtc().toSecsSinceEpoch() : m_uiTimeStamp);
    file.setValue(QStringLiteral("DisplayName"), m_sDisplayName);
    file.setValue(QStringLiteral("Category"), exportAsUser ? QStringLiteral("user") : m_sCategory);
    file.setValue(QStringLiteral("SearchTag"), m_sSearchTag);
    // Check reads these four numbers on import. The family must stay 0 and the combined version
    // must not exceed kNewestPresetVersion, or presets written here are refused as too new.
    file.setValue(QStringLiteral("VersionMajor"), 3);
    file.setValue(QStringLiteral("VersionMinor"), 34);
    file.setValue(QStringLiteral("VersionBuild"), 2375);
    file.setValue(QStringLiteral("VersionFamily"), 0);

    for (size_t i = 0; i < m_vOperators.size(); ++i)
    {
        const SOperator& op = m_vOperators[i];
        file.beginGroup(QString::asprintf("Operator_%06i", (int)i));
        file.setValue(QStringLiteral("Kernel"), op.Kernel);
        file.setValue(QStringLiteral("eType"), op.eType);
        file.setValue(QStringLiteral("bActive"), op.bActive);
        file.setValue(QStringLiteral("iprecalcSmooth"), op.iprecalcSmooth);
        file.setValue(QStringLiteral("bReadBWPoint"), op.bReadBWPoint);
        file.setValue(QStringLiteral("bCalcBW"), op.bCalcBW);
        file.setValue(QStringLiteral("bCalcGradation"), op.bCalcGradation);
        for (int j = 0; j < op.vParameters.size(); ++j)
        {
            const SParameter& parameter = op.vParameters[j];
            file.beginGroup(QStringLiteral("Parameter_%1").arg(j));
            file.setValue(QStringLiteral("eType"), parameter.eType);
            // Trailing zeros are cut off and zeros in between are skipped. For 0.5, 0, 0.25
            // followed by zeros, n is 3 and only the entries for k = 0 and k = 2 are written; the
            // array size is still stored as 3, so the loader reaches the last one.
            int n = SParameter::iMAX_VALUES;
            while (n > 0 && parameter.pfValues[n - 1] == 0.0f)
                --n;
            file.beginWriteArray(QStringLiteral("pfValues"), n);
            for (int k = 0; k < n; ++k)
            {
                if (parameter.pfValues[k] == 0.0f)
                    continue;
                file.setArrayIndex(k);
                file.setValue(QStringLiteral("uiValue"), EncodeValue(parameter.pfValues[k]));
            }
            file.endArray();
            file.endGroup();
        }
        file.endGroup();
    }
    return settingsFile.Commit();
}

// Saves to another place without making it the preset's own: the path is restored whether or not
// the write succeeded.
HDRSafeFile::SResult CPostProcessing::ToSettings(const QString& path, bool bExport)
{
    const QString own = m_sSettingsPath;
    m_sSettingsPath = path;
    const HDRSafeFile::SResult result = ToSettings(bExport);
    m_sSettingsPath = own;
    return result;
}

// The stored name doubles as the translation key. User presets and the de_DE locale get it
// unchanged; otherwise it is translated, and Qt returns the key itself when it has no translation.
QString CPostProcessing::GetDisplayName() const
{
    if (m_sCategory == QLatin1String("user"))
        return m_sDisplayName;
    const COptions* options = COptions::getInstancePtr();
    if (options && options->m_sLocale == QLatin1String("de_DE"))
        return m_sDisplayName;
    return QCoreApplication::translate("PPPreset", m_sDisplayName.toUtf8().constData());
}

QString CPostProcessing::GetDisplayNameWithCategory() const
{
    if (m_sCategory.isEmpty())
        return GetDisplayName();
    return QCoreApplication::translate("PPPresetCategory", m_sCategory.toUtf8().constData()) +
           QLatin1Char(' ') + GetDisplayName();
}

// Searches backwards, so the last parameter of kind 5 decides. Its first value is cut to an
// integer: 0.9 gives icon 0 and 1.0 gives icon 1. Without such a parameter, or with an index
// outside the chain, the result is 4.
int CPostProcessing::GetLayerIconIndex(int operatorIndex) const
{
    if (operatorIndex < 0 || operatorIndex >= (int)m_vOperators.size())
        return 4;
    const SOperator& op = m_vOperators[operatorIndex];
    for (int j = op.vParameters.size() - 1; j >= 0; --j)
        if (op.vParameters[j].eType == 5)
            return (int)op.vParameters[j].pfValues[0] != 0 ? 1 : 0;
    return 4;
}

// Writes only the first eight entries of the slot and leaves any others as they were, which is why
// SetGeometryModeToParams clears the slot first.
void CPostProcessing::SetGeometryToParams(RV_Params* params, int slot, const float values[8])
{
    if (!params || slot < 0 || slot >= RV_PARAM_SLOTS)
        return;
    std::copy(values, values + 8, params->p[slot]);
}

void CPostProcessing::SetGeometryModeToParams(RV_Params* params, int slot, int mode, float a)
{
    if (!params || slot < 0 || slot >= RV_PARAM_SLOTS)
        return;
    std::fill(params->p[slot], params->p[slot] + RV_PARAM_SLOT_SIZE, 0.0f);
    // One row per mode, from 1 to 7. The factor a scales the second and third entries in modes 1
    // to 3, only the third in mode 6 and only the second in the others. Mode 1 with a = 1.5 gives
    // 1, 0.57, 0.57, 1, 0, 1, 0.5, 0.5.
    const float sets[7][8] = {
        {1, 0.38f * a, 0.38f * a, 1, 0, 1, 0.5f, 0.5f},   {1, 0.3f * a, 0.3f * a, 1, 0.5f, 1, 0.5f, 0.5f},
        {1, 0.25f * a, 0.25f * a, 1, 1, 1, 0.5f, 0.5f},   {1, 0.5f * a, 0.75f, 1, 1, 1, 0, 0.5f},
        {1, 0.5f * a, 0.75f, 1, 1, 1, 1, 0.5f},           {1, 0.75f, 0.25f * a, 1, 1, 1, 0.5f, 0.5f},
        {1, 0.25f * a, 0.75f, 1, 1, 1, 0.5f, 0.5f},
    };
    // For other modes, such as 0, the slot stays all zero.
    if (mode >= 1 && mode <= 7)
        SetGeometryToParams(params, slot, sets[mode - 1]);
}
