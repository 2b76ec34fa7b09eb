// HDRHistogramDockWidget: the small histogram of the picture of the current
// stage, with five switches that choose what it draws (luminance, red,
// green, blue, cumulative). The dock only holds the controls and the
// picture: the main window renders the histogram (through the exposure or
// the post-processing preset) with the switches' states, in the order
// luminance, red, green, blue, cumulative, at the picture label's size
// (270 x 160), and puts it in with SetPixmap. A press on the picture asks the
// main window to show the same histogram large in the central preview.
//
// Signals: updateHistogram() after every toggle of a switch, showHistogram()
// for a press on the picture, closeClicked() before the dock closes. The
// switches are not stored in any settings file; they keep their states for
// the whole run. The dock's height is fixed to its content plus the title
// bar, so it does not grow when it floats.
#pragma once

#include "widgets/hdrdockwidget.h"

#include <QLabel>
#include <QPixmap>
#include <QString>

class QCheckBox;
class QCloseEvent;
class QMouseEvent;

// A picture label that reports presses of any mouse button.
class HDRClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HDRClickableLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class HDRHistogramDockWidget : public HDRDockWidget
{
    Q_OBJECT

public:
    // The switches, in the order the histogram rendering takes them.
    enum ESwitch
    {
        eLuminance = 0,
        eRed,
        eGreen,
        eBlue,
        eCumulative,
        eSwitchCount
    };
    static constexpr int kPictureWidth = 270;
    static constexpr int kPictureHeight = 160;
    // Room for the title bar above the content.
    static constexpr int kTitleHeight = 25;

    HDRHistogramDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRHistogramDockWidget() override;

    // The dock has no help text: text stays as it is.
    void GetInfoText(QString& text) override;

    void SetPixmap(QPixmap const& pixmap);
    QPixmap Pixmap() const;

    // The checked states of the five switches, in ESwitch order.
    void GetSwitchStates(bool (&abStates)[eSwitchCount]) const;
    QCheckBox* Switch(int i) const;
    HDRClickableLabel* PictureLabel() const { return m_pPictureLabel; }

Q_SIGNALS:
    void updateHistogram();
    void showHistogram();
    void closeClicked();

protected:
    void closeEvent(QCloseEvent* e) override;
    // A new theme gives the colour switches their colours again.
    void changeEvent(QEvent* e) override;

private Q_SLOTS:
    void checkBoxToggled();
    void labelClicked();

private:
    // The red, green and blue switches in their colours, lightened or
    // darkened until they read on the theme's background.
    void applySwitchColours();

    QCheckBox* m_apSwitch[eSwitchCount] = {};
    HDRClickableLabel* m_pPictureLabel = nullptr;
};
