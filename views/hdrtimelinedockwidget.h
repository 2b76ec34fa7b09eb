// HDRTimelineDockWidget: the undo points of the current work as a scrolling
// row of 160 x 120 thumbnails, each with its caption, a tooltip naming the
// large picture, a load button and a delete button. Item i belongs to the
// folder "temp<i>" of the user data folder; the numbers are dense (0 .. last
// index). Deleting a point removes its folder and renames the later folders
// one number down; restoring, saving and the undo level belong to the main
// window, which the dock reaches through STimelineHost.
//
// The title counts the points and shows their disk use and the free disk
// space; GetAutoDeleteAmount and AutoDeleteCheck thin out the oldest points
// when there are more than a maximum count or the disk is too full.
// Settings read: the safety-prompt switch of the settings window (through the
// host). Files read: "undo.png" (or "undo.jpg") of each point, for the tooltip.
#pragma once

#include <QDockWidget>
#include <QString>
#include <QVector>

#include <functional>

class HDRExposureLabel;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QScrollArea;

// What the dock asks of the main window; an empty call does nothing.
struct STimelineHost
{
    std::function<QString()> fnUserDataFolder;            // with a trailing "/"
    std::function<bool(const QString&)> fnRemoveDir;      // removes a folder tree
    std::function<int()> fnUndoLevel;                     // the window's undo level
    std::function<void(int)> fnSetUndoLevel;              // sets it (and the get-undo action)
    std::function<int()> fnChangeCount;                   // changes since the last point
    std::function<void()> fnSaveUndo;                     // saves a new point
    std::function<void(int)> fnRestoreTimeline;           // restores point i
    std::function<void()> fnWorkChanged;                  // the user deleted a point: the work changed
    std::function<bool()> fnSafetyPrompts;                // "Sicherheitsabfragen immer anzeigen"
    std::function<QSize()> fnTimeLineImageSize;           // the large picture's size
    std::function<QRect()> fnMainWindowGeometry;
};

class HDRTimelineDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    HDRTimelineDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    void SetHost(const STimelineHost& host) { m_sHost = host; }

    // Adds the item of point `index`: an RGB16 picture of width x height, the
    // caption, and whether to update the title.
    void AddItem(const unsigned short* picture, int width, int height, int index, const QString& caption,
                 bool updateTitle);
    // Removes point n with its folder and renames the later folders one
    // number down; false (nothing more changed) when the removal or a
    // rename fails.
    bool DeleteItem(int n);
    // Removes all items (the folders stay); while restoring only the last
    // index is cleared and the items stay.
    void Reset();
    void SetTitle();
    // A point's caption as the timeline shows it: the creation time that
    // "datetime.ini" keeps (Qt's text date and time) in the program's
    // language; any other text as it is.
    static QString ShownCaption(const QString& stored);
    void SetAllUnselected();
    void SetSelectedByIndex(int index);
    // Disk use of all points in GiB; negative without points.
    double GetUsedHDDMemoryInGB() const;
    // How many of the oldest points must go for at most maxCount points and
    // at least minFreeGB free; -1 for none.
    int GetAutoDeleteAmount(int maxCount, double minFreeGB) const;
    // Deletes the oldest points while a limit is exceeded.
    void AutoDeleteCheck(int maxCount, double minFreeGB, int expected);
    void SetDefaultSizing(bool on);

    int LastIndex() const { return m_iLastIndex; }
    int ItemCount() const { return (int)m_vLabels.size(); }
    bool IsRestoring() const { return m_bRestoring; }
    void SetRestoring(bool restoring) { m_bRestoring = restoring; }
    // Put back by the main window after a restore.
    void SetLastIndex(int index) { m_iLastIndex = index; }
    // Test access to the items' widgets.
    QString ItemCaption(int i) const;
    bool IsItemChecked(int i) const;
    QString ItemToolTip(int i) const;
    QPushButton* LoadButton(int i) const { return m_vLoadButtons.value(i); }
    QPushButton* DeleteButton(int i) const { return m_vDeleteButtons.value(i); }

    // Free disk space in GiB at the user data folder, -1 when unknown. Tests
    // may replace it (null: the real query).
    using FreeSpaceQuery = std::function<double(const QString&)>;
    static void SetFreeSpaceQuery(FreeSpaceQuery query);

Q_SIGNALS:
    void SigClosed();

public Q_SLOTS:
    void labelEntered();
    void labelLeft();
    void loadButtonClicked();
    void deleteButtonClicked();
    void labelClicked();
    void labelDoubleClicked();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QString userDataFolder() const;
    double freeSpaceGB() const;
    void restore(int i);

    QString m_sBaseTitle;
    int m_iLastIndex = -1;
    bool m_bRestoring = false;
    QHBoxLayout* m_pRowLayout = nullptr;
    QScrollArea* m_pScrollArea = nullptr;
    QWidget* m_pRow = nullptr;
    QVector<HDRExposureLabel*> m_vLabels;
    QVector<QPushButton*> m_vLoadButtons;
    QVector<QPushButton*> m_vDeleteButtons;
    QVector<QGroupBox*> m_vGroupBoxes;
    QVector<QString> m_vToolTips;
    STimelineHost m_sHost;
};
