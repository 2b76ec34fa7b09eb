// HDRHistoryView: the "History Viewer" dialog. It browses the history store
// (model/historystore.h) as an animated row of preview pictures on a dark
// floor: the entries of one list (images or projects) side by side, the
// current one large in the middle, its neighbours smaller, fainter and
// pushed outwards, each with a faint mirror image. The user switches between
// the two lists, limits them to the last day, week, month, three months,
// year or all, scrolls by dragging, by pressing on the position bar or by
// paging keys, lets an automatic mode swing through the list, reads the
// details of the entry under the mouse, deletes the whole history or picks
// an entry by double click.
//
// Frames are drawn on the GUI thread by a timer whose interval is measured
// at each showing and snapped to 16, 33, 50, 66 or 100 ms; every motion step
// is scaled by interval / 30. Preview pictures are kept in a 500-slot cache.
//
// Nothing in this version opens the view; it is complete and tested.
#pragma once

#include "model/historystore.h"
#include "widgets/hdrinfodialog.h"

#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QSize>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;
class QPushButton;
class QShortcut;
class QTimer;

class historyviewQScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit historyviewQScrollArea(QWidget* parent = nullptr) : QScrollArea(parent) {}
    QPoint m_CurrentPos;
    QPoint m_PreviousPos;
    bool m_bButtonHeld = false;

Q_SIGNALS:
    void doubleClick();
    void wheelZoom(qint32 iDelta);
    void cursorDrag(qint32 iDeltaX, qint32 iDeltaY);
    void mousePressed(qint32 iPosX, qint32 iPosY);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

class historyviewQLabel : public QLabel
{
    Q_OBJECT

public:
    explicit historyviewQLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    float m_fFrameDuration = 1000.0f;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class HDRHistoryView : public HDRInfoDialog
{
    Q_OBJECT

public:
    static constexpr int iCACHE_SLOTS = 500;

    // The store read (the user data folder's unless given) and the screen
    // size (the primary screen's when empty).
    explicit HDRHistoryView(QWidget* parent, QSize screen = QSize(), const QString& historyFolder = QString());

    void CloseControlled();
    // The settings window's "Sicherheitsabfragen immer anzeigen"; without it
    // the view asks before deleting.
    void SetSafetyPrompts(std::function<bool()> fn) { m_fnSafetyPrompts = std::move(fn); }
    void SetPixmap(const QPixmap& pixmap);
    void ResetPosition(bool project);
    // The six paging shortcuts ("previousPage", "nextPage", "toStart",
    // "toEnd", "toPrev", "toNext" of the category "HistoryViewer"), each made
    // by `create` for this view and connected to the slot of its name.
    void CreateShortcuts(const std::function<QShortcut*(QWidget*, const QString&)>& create);
    int GetImageCacheIndex(const QString& path) const;
    int AddImageToCache(const QString& path);
    void ClearImageCache();
    void resetData();
    void filterEntryLists(int daysBack);

    // The view size for a screen (two to one, at most 85 % of its width).
    static QSize ViewSizeForScreen(QSize screen);
    // The measured frame interval snapped to a display rate.
    static float SnapInterval(float interval);
    // The preview picture of an entry file.
    static QString PicturePath(const QString& entryPath) { return CHistoryStore::ThumbnailPath(entryPath); }

    QSize ViewSize() const { return QSize(m_iViewWidth, m_iViewHeight); }
    bool IsImageList() const;
    float Position() const { return IsImageList() ? m_fImagePos : m_fProjectPos; }
    float Target() const { return IsImageList() ? m_fImageTarget : m_fProjectTarget; }
    void SetTarget(float target);
    void SetPosition(float position);
    const QStringList& ShownImages() const { return m_vImages; }
    const QStringList& ShownProjects() const { return m_vProjects; }
    const QString& HoveredEntry() const { return m_sHovered; }
    const QString& PickedEntry() const { return m_sPicked; }
    float FrameInterval() const { return m_fInterval; }
    QTimer* Timer() const { return m_pTimer; }
    historyviewQScrollArea* ScrollArea() const { return m_pScrollArea; }
    historyviewQLabel* PictureLabel() const { return m_pLabel; }
    QPushButton* ImagesButton() const { return m_pImagesButton; }
    QPushButton* ProjectsButton() const { return m_pProjectsButton; }
    QPushButton* AutoButton() const { return m_pAutoButton; }
    QComboBox* DaysBackBox() const { return m_pDaysBack; }
    CHistoryStore& Store() { return m_Store; }

public Q_SLOTS:
    void calcView();
    void imageButtonClicked();
    void projectButtonClicked();
    void daysBackIndexChanged();
    void clearClicked();
    void exitClicked();
    void previousPage();
    void nextPage();
    void toStart();
    void toEnd();
    void toPrev();
    void toNext();
    void doubleClick();
    void wheelZoom(qint32 iDelta);
    void cursorDrag(qint32 iDeltaX, qint32 iDeltaY);
    void mousePressed(qint32 iPosX, qint32 iPosY);
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void clampTargets();
    float& target();
    float& position();
    float maximum() const;
    const QStringList& currentList() const;

    historyviewQScrollArea* m_pScrollArea = nullptr;
    historyviewQLabel* m_pLabel = nullptr;
    QPushButton* m_pImagesButton = nullptr;
    QPushButton* m_pProjectsButton = nullptr;
    QComboBox* m_pDaysBack = nullptr;
    QPushButton* m_pDeleteButton = nullptr;
    QPushButton* m_pAutoButton = nullptr;
    QPushButton* m_pExitButton = nullptr;
    QStringList m_vImages, m_vProjects, m_vAllImages, m_vAllProjects;
    std::vector<QImage> m_vCache;
    QStringList m_vCacheKeys;
    int m_iNextSlot = 0;
    QString m_sHovered;
    QString m_sPicked;
    QString m_sLastTitle;
    float m_fTitleFade = 0.0f;
    float m_fAutoPhase = 0.01f;
    QTimer* m_pTimer = nullptr;
    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
    float m_fImagePos = -1.0f, m_fProjectPos = -1.0f;
    float m_fImageMax = -1.0f, m_fProjectMax = -1.0f;
    float m_fImageTarget = 0.0f, m_fProjectTarget = 0.0f;
    int m_iBarLeft = 2147483647, m_iBarTop = 2147483647, m_iBarRight = 0, m_iBarBottom = 0;
    float m_fInterval = 1.0f;
    QShortcut* m_pShortcuts[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    CHistoryStore m_Store;
    std::vector<unsigned int> m_Canvas;
    std::function<bool()> m_fnSafetyPrompts;
};
