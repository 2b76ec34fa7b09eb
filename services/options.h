// Run-time options: the preview-mode and real-time-mode switches, the
// interface locale and the translator that carries the interface texts.
//
// The switches are plain fields that the rest of the program reads and writes
// directly through getInstance(); there is no change notification. init()
// chooses the locale (stored choice, else the mapped system locale), loads
// its translation and stores the choice in "language.ini" in the user data
// folder; main installs m_Translator into the application, together with
// m_QtTranslator, which carries Qt's own texts (dialog buttons, the file and
// print dialogs, dock and tab-bar buttons) in the chosen language.
#pragma once

#include <QString>
#include <QTranslator>

#include <atomic>

class COptions
{
public:
    // Supported locales, in the order in which a replacement is looked for.
    static constexpr int iLOCALE_COUNT = 6;
    static const char* const LOCALES[iLOCALE_COUNT];

    static COptions* getInstance();     // created on first use
    static COptions* getInstancePtr();  // null while none exists; never creates
    static void destroy();              // deletes the instance (and takes its translator out of the application)

    // Both switches on, locale chosen, translation loaded, choice stored;
    // the chosen language's QLocale becomes the default (dates, numbers).
    void init();
    // The same with the given name in place of Qt's system locale name.
    void init(const QString& systemLocaleName);

    // True when the text is one of LOCALES exactly (letter case included).
    static bool CheckValidLocale(const QString& locale);
    // Regional system locales mapped to a supported one (every occurrence of
    // a regional text, in any letter case, replaced in table order).
    static QString MapSystemLocale(const QString& systemLocaleName);
    // True when the locale's translation file loads and translates
    // "VERSION_NAME" in the context "Program" to a non-empty text.
    bool IsLocaleAvailable(const QString& locale) const;
    // Stores a supported locale as `locale` in "language.ini" and in
    // m_sLocale; an unsupported text changes nothing. Takes effect at the
    // next start.
    void SetLocale(const QString& locale);

    // The file of the stored locale choice.
    static QString LanguageIniPath();
    // The translation folder: the application base folder's "translations".
    static QString TranslationFolder();

    // Work on preview-size buffers; full size only when saving. Atomic: a
    // merge on its worker thread switches it for its preview and full-size
    // passes while the windows read it.
    std::atomic<bool> m_bPreviewMode;
    bool m_bRealTimeMode;   // recompute at once on every change
    QString m_sLocale;      // the interface locale as stored by SetLocale
    QTranslator m_Translator;
    QTranslator m_QtTranslator;  // Qt's own texts; empty for English (Qt's source language)

    // Loads Qt's own translation ("qtbase_<language>.qm") for the locale: from
    // Qt's translation folder, else from the program's translation folder.
    // False (translator left empty) when neither holds one.
    static bool LoadQtTranslation(QTranslator& translator, const QString& locale);

private:
    COptions();
    ~COptions();
    COptions(const COptions&) = delete;
    COptions& operator=(const COptions&) = delete;

    static bool loadTranslation(QTranslator& translator, const QString& locale);
    static bool translatesVersionName(const QTranslator& translator);

    static COptions* m_pInstance;
};
