/*
 * Picks the interface language at start and loads the texts for it, in a single instance created
 * on demand. A candidate locale comes from the stored choice or the system, is checked against the
 * supported list, and is replaced if its translation turns out unusable. Only the final result
 * reaches the Qt translator, the default QLocale and the ini file, so these agree with the loaded
 * texts.
 */
#include "services/options.h"
#include "services/hdrsafefile.h"

#include "services/hdrfolders.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>

#include <iostream>

const char* const COptions::LOCALES[COptions::iLOCALE_COUNT] = {
    "de_DE", "en_GB", "en_US", "fr_FR", "it_IT", "es_ES"};

namespace
{
const char* const pcLANGUAGE_INI = "language.ini";
const char* const pcLOCALE_KEY = "locale";
const char* const pcTRANSLATION_PREFIX = "hdrtessaly_";
const char* const pcFALLBACK_LOCALE = "en_GB";

// No supported name in the table is also a regional one, so the result of one replacement is never
// changed by a later entry.
struct SLocaleMapping
{
    const char* regional;
    const char* supported;
};

// Applied to the system locale only, one after another in this order.
const SLocaleMapping REGIONAL_LOCALES[] = {
    {"de_AT", "de_DE"}, {"de_CH", "de_DE"}, {"de_LU", "de_DE"}, {"de_LI", "de_DE"},
    {"en_AU", "en_GB"}, {"en_BZ", "en_GB"}, {"en_CA", "en_GB"}, {"en_CB", "en_GB"},
    {"en_IN", "en_GB"}, {"en_IE", "en_GB"}, {"en_JM", "en_GB"}, {"en_NZ", "en_GB"},
    {"en_PH", "en_GB"}, {"en_ZA", "en_GB"}, {"en_TT", "en_GB"},
    {"fr_BE", "fr_FR"}, {"fr_CA", "fr_FR"}, {"fr_LU", "fr_FR"}, {"fr_CH", "fr_FR"}};
}  // namespace

COptions* COptions::m_pInstance = nullptr;

COptions::COptions() : m_bPreviewMode(true), m_bRealTimeMode(true) {}

COptions::~COptions() = default;

COptions* COptions::getInstance()
{
    if (!m_pInstance)
        m_pInstance = new COptions();
    return m_pInstance;
}

COptions* COptions::getInstancePtr()
{
    return m_pInstance;
}

void COptions::destroy()
{
    // Pointers obtained earlier dangle after this. Resetting the member lets getInstance() build a
    // fresh instance, and a second destroy() deletes null, which does nothing.
    delete m_pInstance;
    m_pInstance = nullptr;
}

QString COptions::LanguageIniPath()
{
    // No separator is added here, unlike in TranslationFolder(), so the folder text has to end
    // with one.
    return HDRFolders::UserDataFolder() + pcLANGUAGE_INI;
}

QString COptions::TranslationFolder()
{
    return HDRFolders::ApplicationBaseFolder() + "/translations";
}

bool COptions::CheckValidLocale(const QString& locale)
{
    for (const char* supported : LOCALES)
        if (locale == QLatin1String(supported))
            return true;
    return false;
}

QString COptions::MapSystemLocale(const QString& systemLocaleName)
{
    QString locale = systemLocaleName;
    // "de_AT" becomes "de_DE", while "nl_NL" matches no entry, passes unchanged and ends as
    // "en_GB" in init().
    for (const SLocaleMapping& mapping : REGIONAL_LOCALES)
        locale.replace(QLatin1String(mapping.regional), QLatin1String(mapping.supported),
                       Qt::CaseInsensitive);
    return locale;
}

bool COptions::loadTranslation(QTranslator& translator, const QString& locale)
{
    // A missing file leaves the translator empty; Qt also tries the names cut
    // at "_" ("hdrtessaly_en" for "hdrtessaly_en_GB").
    return translator.load(pcTRANSLATION_PREFIX + locale, TranslationFolder());
}

bool COptions::LoadQtTranslation(QTranslator& translator, const QString& locale)
{
    // "qtbase_fr" for "fr_FR": Qt ships one file per language.
    const QString name = QStringLiteral("qtbase_") + locale.section(QLatin1Char('_'), 0, 0);
    for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath), TranslationFolder()})
        if (translator.load(name, folder))
            return true;
    return false;
}

bool COptions::translatesVersionName(const QTranslator& translator)
{
    // QTranslator::translate() returns an empty text for an unknown entry, not the source text,
    // which makes this a test of whether the loaded file really carries the program's texts.
    return !translator.translate("Program", "VERSION_NAME").isEmpty();
}

bool COptions::IsLocaleAvailable(const QString& locale) const
{
    // A translator of its own, so that trying out locales does not disturb the texts held in
    // m_Translator.
    QTranslator translator;
    loadTranslation(translator, locale);
    return !translator.isEmpty() && translatesVersionName(translator);
}

void COptions::SetLocale(const QString& locale)
{
    if (!CheckValidLocale(locale))
        return;
    HDRSafeFile::EditSettings(LanguageIniPath(),
                              [&locale](QSettings& settings) { settings.setValue(pcLOCALE_KEY, locale); });
    m_sLocale = locale;
}

void COptions::init()
{
    init(QLocale::system().name());
}

void COptions::init(const QString& systemLocaleName)
{
    // Calling init() again therefore also turns both switches back on.
    m_bPreviewMode = true;
    m_bRealTimeMode = true;

    QString candidate;
    // An existing file decides alone: if its key is missing or unsupported, the fallback applies
    // and the system locale is not consulted. Regional names are not mapped here, so a stored
    // "de_AT" gives "en_GB".
    if (QFileInfo::exists(LanguageIniPath()))
    {
        QSettings settings(LanguageIniPath(), QSettings::IniFormat);
        candidate = settings.value(pcLOCALE_KEY).toString();
    }
    else
    {
        candidate = MapSystemLocale(systemLocaleName);
    }
    if (!CheckValidLocale(candidate))
        candidate = pcFALLBACK_LOCALE;

    loadTranslation(m_Translator, candidate);
    if (!translatesVersionName(m_Translator))
    {
        // Searched in the order of LOCALES, so with "it_IT" unusable, "de_DE" is taken first if it
        // is available. If none is, the candidate stays and the interface has no translated texts.
        for (const char* locale : LOCALES)
        {
            if (IsLocaleAvailable(locale))
            {
                candidate = locale;
                loadTranslation(m_Translator, candidate);
                break;
            }
        }
    }

    std::cout << "Selected Locale: " << candidate.toStdString() << std::endl;
    LoadQtTranslation(m_QtTranslator, candidate);
    // Dates and numbers in the program's language, not the system's: every
    // QLocale made afterwards (the widgets' among them) is this one.
    QLocale::setDefault(QLocale(candidate));
    // Stored last so that a replacement found above is what gets written; the next start reads it
    // from the file instead of asking the system.
    SetLocale(candidate);
}
