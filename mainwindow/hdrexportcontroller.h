// CExportController: the main window's saving of the result and sending it
// to other programs. It saves the result picture (the save dialog in the
// settings' results folder, the remembered folder or the series' folder,
// the remembered format, the question whether to replace the file written,
// the preview-mode question), prints it, and sends it to the external
// editors of the settings and to the product family's programs: the
// picture is saved into a private folder of the user data folder (or
// beside the original when the settings ask for it) and the program is
// started with an argument list through the platform launcher, only after
// the save succeeded.
//
// Private state: the family's installed programs (display names and
// application identifiers, read once at start) and whether the last start
// of an external program succeeded (a picture written for a program that
// did not start is removed). The window's slots of these commands stay and
// forward here.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CRecomputeController;
class HDRMainWindow;
class QPrinter;

class CExportController
{
public:
    CExportController(HDRMainWindow& window, CRecomputeController& recompute) : m_w(window), m_recompute(recompute)
    {
    }
    CExportController(const CExportController&) = delete;
    CExportController& operator=(const CExportController&) = delete;

    // The private per-user folder the send-to commands save into.
    QString SendToFolder() const;
    // The series' merged name for a saved file, "MyImage" without one.
    QString MergedNameOrDefault() const;
    // The folder of the series' pictures (the first exposure with a file in
    // an existing folder, else the master's); empty when there is none.
    QString SeriesFolder() const;
    // The save dialog of the result and its exports: it opens in the
    // settings' results folder (else the last dialog folder; when that is
    // not set or gone, the series' folder) on the merged name plus
    // nameSuffix; without a results folder the chosen folder is remembered
    // when rememberFolder is set. A typed name that ends in one of
    // knownEndings keeps it; other names get the chosen filter's ending. The
    // question whether to replace a file names writtenAs of the chosen name
    // (null: the name). chosenFilter, when given, receives the filter the
    // dialog was closed with. Empty when cancelled.
    QString AskResultSavePath(const QString& caption, const QString& filter, const QString& selectedFilter,
                              const QString& nameSuffix, bool rememberFolder,
                              const QStringList& knownEndings = {},
                              const std::function<QString(const QString&)>& writtenAs = nullptr,
                              QString* chosenFilter = nullptr);

    // The commands (the window's functions of the same names forward here).
    void SaveResultImage(const QString& path, bool sendTo);
    void SaveResultImageAndSendTo(const QString& program, bool useOriginalPath, const QString& format);
    void StartExternalProgram(const QString& program, const QStringList& files, bool writtenForIt);
    void WarnExternalProgramFailed(const QString& program);
    bool PrintResultImageOn(QPrinter& printer);
    void PrintResultImage();
    // Sends to the external editor the settings select (index 0 to 3 first
    // selects that one; -1 keeps the selection).
    void SendResultImageTo(int index);
    void SendResultImageToFamilyProgram();
    void SendToImportApplication();

    // The product family's programs: read from the family folder; the tool
    // bar's choice is kept in "selectedexternal.ini" of the user data folder.
    void LoadFamilyPrograms();
    const QStringList& FamilyNames() const { return m_vFamilyNames; }
    void RestoreSelectedFamilyProgram();
    void StoreSelectedFamilyProgram();

private:
    HDRMainWindow& m_w;
    CRecomputeController& m_recompute;
    QStringList m_vFamilyNames;
    QStringList m_vFamilyApplications;
    bool m_bLastLaunchStarted = false;
};
