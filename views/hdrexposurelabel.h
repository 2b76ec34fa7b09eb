// HDRExposureLabel: the framed 104 x 60 thumbnail label (exposure pictures
// and weight maps of the exposure group boxes, timeline points, preset
// tiles, batch thumbnails). A click checks or unchecks it; the checked
// state shows as a thicker border (m_iBorderWidth + 2 pixels) in the
// theme's selection colour. clicked() is sent before the state changes, so
// a slot reading m_bChecked sees the state before the click. Double clicks
// and the mouse entering and leaving are reported too.
//
// The owners set the public fields after construction:
//   m_bCheckable     SetChecked and clicks change the state only when set
//   m_bKeepChecked   a click on a checked label leaves it checked
//   m_bIgnoreClicks  presses are neither reported nor toggle
//   m_iBorderWidth   checked border width minus 2
// A new label has no style sheet until SetChecked or UpdateStyle; its frame
// is then the plain box frame.
//
// A picture given with SetPicture is shown whole: fitted into the label's
// contents (in proportion) and fitted again when the frame changes, so the
// wider border of a checked label never cuts it.
//
// HDRExposureLabelWeightColor: the 24 x 60 weight-colour swatch, which only
// reports clicks and never changes its own state or look.
#pragma once

#include <QLabel>

class HDRExposureLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HDRExposureLabel(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());

    void SetChecked(bool checked);
    void UpdateStyle(bool checked);
    void SetFixedSize(int w, int h);
    void SetPicture(const QPixmap& picture);

    bool m_bChecked = false;
    bool m_bCheckable = true;
    bool m_bKeepChecked = false;
    bool m_bIgnoreClicks = false;
    int m_iBorderWidth = 2;

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void FitPicture();
    QPixmap m_Picture;
};

class HDRExposureLabelWeightColor : public HDRExposureLabel
{
    Q_OBJECT

public:
    explicit HDRExposureLabelWeightColor(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());

protected:
    void mousePressEvent(QMouseEvent* e) override;
};
