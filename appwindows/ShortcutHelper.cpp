/*
 * Turns entries of an INI file into key sequences and QShortcut objects. SetCategory selects the
 * section and must come first, because without a category each lookup gives an empty sequence.
 * GetShortcut accepts three notations for a value: "QKeySequence::" with a standard action, "Qt::"
 * with a key from a small table, or portable text such as "Ctrl+O". CreateShortcut builds on it
 * and treats an empty sequence as no shortcut.
 */
#include "appwindows/ShortcutHelper.h"

#include <QSettings>
#include <QShortcut>
#include <QWidget>

namespace
{
// The standard actions in their enumeration order; the value of each is its
// position (1..65), which equals the toolkit's enumerator.
const char* const kStandardKeys[] = {
    "HelpContents", "WhatsThis", "Open", "Close", "Save", "New", "Delete", "Cut", "Copy", "Paste",
    "Undo", "Redo", "Back", "Forward", "Refresh", "ZoomIn", "ZoomOut", "Print", "AddTab",
    "NextChild", "PreviousChild", "Find", "FindNext", "FindPrevious", "Replace", "SelectAll",
    "Bold", "Italic", "Underline", "MoveToNextChar", "MoveToPreviousChar", "MoveToNextWord",
    "MoveToPreviousWord", "MoveToNextLine", "MoveToPreviousLine", "MoveToNextPage",
    "MoveToPreviousPage", "MoveToStartOfLine", "MoveToEndOfLine", "MoveToStartOfBlock",
    "MoveToEndOfBlock", "MoveToStartOfDocument", "MoveToEndOfDocument", "SelectNextChar",
    "SelectPreviousChar", "SelectNextWord", "SelectPreviousWord", "SelectNextLine",
    "SelectPreviousLine", "SelectNextPage", "SelectPreviousPage", "SelectStartOfLine",
    "SelectEndOfLine", "SelectStartOfBlock", "SelectEndOfBlock", "SelectStartOfDocument",
    "SelectEndOfDocument", "DeleteStartOfWord", "DeleteEndOfWord", "DeleteEndOfLine",
    "InsertParagraphSeparator", "InsertLineSeparator", "SaveAs", "Preferences", "Quit"};

// TranslateStandardKey relies on this count as its loop bound and on position plus one as the
// enumerator. The checks cover the length and the two ends; the order in between has to be kept by
// hand.
static_assert(sizeof(kStandardKeys) / sizeof(kStandardKeys[0]) == 65, "65 standard actions");
static_assert(QKeySequence::Quit == 65 && QKeySequence::HelpContents == 1,
              "standard-key values must keep their positions");

struct SNamedKey
{
    const char* name;
    int code;
};

// The only names understood after "Qt::"; a new one needs an entry here.
const SNamedKey kKeys[] = {
    {"Key_Left", Qt::Key_Left},   {"Key_Right", Qt::Key_Right}, {"Key_Up", Qt::Key_Up},
    {"Key_Down", Qt::Key_Down},   {"Key_Plus", Qt::Key_Plus},   {"Key_Minus", Qt::Key_Minus},
    {"Key_Space", Qt::Key_Space}, {"Key_Enter", Qt::Key_Enter},
};
}  // namespace

CShortcutHelper::CShortcutHelper(const QString& iniPath)
    : m_pSettings(new QSettings(iniPath, QSettings::IniFormat))
{
}

CShortcutHelper::~CShortcutHelper()
{
    // The settings object was created without a parent, so it is deleted here.
    delete m_pSettings;
}

void CShortcutHelper::SetCategory(const QString& category)
{
    m_sCategory = category;
}

int CShortcutHelper::TranslateStandardKey(const QString& name)
{
    for (int i = 0; i < 65; ++i)
        if (name == QLatin1String(kStandardKeys[i]))
            return i + 1;
    // Enumerators start at 1 here, which leaves 0 free to mean an unknown name.
    return 0;
}

int CShortcutHelper::TranslateKey(const QString& name)
{
    for (const SNamedKey& k : kKeys)
        if (name == QLatin1String(k.name))
            return k.code;
    return 0;
}

QKeySequence CShortcutHelper::GetShortcut(const QString& name, EModifier modifier) const
{
    if (m_sCategory.isEmpty())
        return QKeySequence();
    // QSettings reads the part before the slash as the INI section and the rest as the key.
    const QString key = QStringLiteral("%1/%2").arg(m_sCategory, name);
    if (!m_pSettings->contains(key))
        return QKeySequence();
    const QString value = m_pSettings->value(key).toString();
    if (value.isEmpty())
        return QKeySequence();

    static const QString standardPrefix = QStringLiteral("QKeySequence::");
    static const QString keyPrefix = QStringLiteral("Qt::");
    if (value.startsWith(standardPrefix, Qt::CaseSensitive))
    {
        const int standard = TranslateStandardKey(value.mid(standardPrefix.size()));
        if (standard == 0)
            return QKeySequence();
        // Returned before the modifier is looked at: a standard action brings the platform's own
        // key combination.
        return QKeySequence(static_cast<QKeySequence::StandardKey>(standard));
    }
    int code = 0;
    if (value.startsWith(keyPrefix, Qt::CaseSensitive))
    {
        code = TranslateKey(value.mid(keyPrefix.size()));
    }
    else
    {
        const QKeySequence parsed(value, QKeySequence::PortableText);
        // Only the first chord counts: "Ctrl+K, Ctrl+C" is reduced to Ctrl+K.
        code = parsed.isEmpty() ? 0 : parsed[0].toCombined();
    }
    // The modifier is added to the numeric key code, so one stored key can serve several
    // modifiers. A sum of 0 gives the empty sequence.
    const int combined = code + (int)modifier;
    return combined == 0 ? QKeySequence() : QKeySequence(combined);
}

QShortcut* CShortcutHelper::CreateShortcut(QWidget* parent, const QString& name, EModifier modifier) const
{
    const QKeySequence sequence = GetShortcut(name, modifier);
    // Callers must expect null when the entry is absent, empty or names an unknown standard
    // action.
    if (sequence.isEmpty())
        return nullptr;
    // The parent widget owns the shortcut and deletes it.
    auto* shortcut = new QShortcut(sequence, parent);
    // It fires while the parent's window is active, even if another widget in it has the focus.
    shortcut->setContext(Qt::WindowShortcut);
    return shortcut;
}
