// Operators of the dispatch table that are not built yet answer with
// RV_ERR_NO_KERNEL and leave their destination as it was. Features that run
// such operators (the merge's noise reduction and focus-stack sharpening,
// parts of the exposure preparation, the film-type, emotion and optimiser
// passes, operators of a preset) would otherwise skip them with nothing but a
// console line. The kernel manager notes every kernel that answered so, and
// a CMissingOperatorReport held for one run of a feature posts one warning
// naming them through the progress display when the run ends.
//
// Reports nest: only the outermost one collects and posts, so a feature that
// runs inside another (an exposure prepared while a series is added) adds its
// kernels to the outer run's warning. Job threads of the run may note kernels.
#pragma once

#include <QString>
#include <QStringList>

class CMissingOperatorReport
{
public:
    // category: the progress category the warning goes to; post false for a
    // run that shows nothing (a preview), whose kernels are then dropped.
    explicit CMissingOperatorReport(unsigned int category, bool post = true);
    ~CMissingOperatorReport();
    CMissingOperatorReport(const CMissingOperatorReport&) = delete;
    CMissingOperatorReport& operator=(const CMissingOperatorReport&) = delete;

    // Called by the kernel manager for a kernel without an implementation;
    // ignored while no report is open.
    static void Note(const char* kernel);
    // The kernels noted since the outermost report opened, sorted, each once.
    static QStringList Noted();
    // The warning for these kernels.
    static QString WarningText(const QStringList& kernels);
};
