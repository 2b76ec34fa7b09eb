/*
 * Collects kernel names in one static record that all threads share under its mutex. The first
 * report to open clears the record, Note fills it, and the last one to close empties it and posts
 * the warning.
 */
#include "model/missingoperators.h"

#include "services/hdrprogressthread.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

#include <set>

namespace
{
struct SReportState
{
    QMutex mutex;
    int depth = 0;
    unsigned int category = 0;
    bool post = false;
    std::set<QString> kernels;
};

SReportState& state()
{
    static SReportState s;
    return s;
}
}  // namespace

CMissingOperatorReport::CMissingOperatorReport(unsigned int category, bool post)
{
    SReportState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.depth++ == 0)
    {
        // The first report's category and post hold until depth is back at 0; those of nested
        // reports are ignored.
        s.category = category;
        s.post = post;
        s.kernels.clear();
    }
}

CMissingOperatorReport::~CMissingOperatorReport()
{
    SReportState& s = state();
    // Filled under the lock but posted after its release, so AddMessage never runs with the mutex
    // held.
    QStringList kernels;
    unsigned int category = 0;
    {
        QMutexLocker lock(&s.mutex);
        if (--s.depth > 0)
            return;
        // With post false the list stays empty, which suppresses the message below.
        if (s.post)
            for (const QString& k : s.kernels)
                kernels << k;
        category = s.category;
        s.kernels.clear();
    }
    if (!kernels.isEmpty())
        HDRProgressThread::AddMessage(category, WarningText(kernels), 1);
}

void CMissingOperatorReport::Note(const char* kernel)
{
    SReportState& s = state();
    QMutexLocker lock(&s.mutex);
    // Names noted at depth 0 are dropped, as are null and empty ones.
    if (s.depth > 0 && kernel && *kernel)
        s.kernels.insert(QString::fromLatin1(kernel));
}

QStringList CMissingOperatorReport::Noted()
{
    SReportState& s = state();
    QMutexLocker lock(&s.mutex);
    QStringList out;
    for (const QString& k : s.kernels)
        out << k;
    return out;
}

QString CMissingOperatorReport::WarningText(const QStringList& kernels)
{
    return QCoreApplication::translate("CMissingOperatorReport",
                                       "Noch nicht verfügbare Operatoren wurden ausgelassen: %1")
        .arg(kernels.join(QStringLiteral(", ")));
}
