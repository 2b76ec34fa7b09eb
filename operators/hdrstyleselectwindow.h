// HDRStyleSelectWindow: the interface style window. The user picks the free
// colour of the interface theme in a painted colour field (a check box
// switches the field to brighter colours) and switches the round design on
// or off. The window is created once by the main window, which calls
// SetData with the stored colour and flag before each exec() and reads
// m_iStyleColor and m_bStyleBorder afterwards: they change only when the
// user applies ("Übernehmen"); discarding, closing or Escape keep them.
// Applying them as the theme is the caller's work. Owns no settings file.
//
// HDRStyleColorLabel: a picture label that reports presses and drags with a
// button held as a position relative to its size, pulled into 0.001..0.999.
#pragma once

#include "widgets/hdrinfodialog.h"

#include <QLabel>

class QCheckBox;
class QPushButton;

class HDRStyleColorLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HDRStyleColorLabel(QWidget* parent = nullptr) : QLabel(parent) {}

Q_SIGNALS:
    void valueSelected(float x, float y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void report(const QPointF& position);
};

class HDRStyleSelectWindow : public HDRInfoDialog
{
    Q_OBJECT

public:
    explicit HDRStyleSelectWindow(QWidget* parent);

    // Current and pending colour (0x00RRGGBB) and round-design flag; ticks
    // the round-design box accordingly.
    void SetData(int color, bool border);
    // Paints the field with the marker at (x, y) (relative 0..1); the colour
    // under the marker becomes the pending colour and fills the swatch.
    void updateColorSelectLabel(float x, float y);

    int m_iStyleColor = 0x5f5f5f;      // applied colour
    bool m_bStyleBorder = true;        // applied round-design flag
    int m_iNewStyleColor = 0x5f5f5f;   // colour under the marker
    bool m_bNewStyleBorder = true;     // state of the round-design box
    float m_fMarkerX = 0.5f;
    float m_fMarkerY = 0.5f;
    HDRStyleColorLabel* m_pColorSelectLabel = nullptr;  // 350 x 150 field
    HDRStyleColorLabel* m_pColorLabel = nullptr;        // 150 x 150 swatch
    QCheckBox* m_pBorderCheckBox = nullptr;             // "rundes Design"
    QCheckBox* m_pBrightCheckBox = nullptr;             // "helles Design"
    QPushButton* m_pDiscardButton = nullptr;            // "Verwerfen"
    QPushButton* m_pConfirmButton = nullptr;            // "Übernehmen"

public Q_SLOTS:
    void styleColorSelected(float x, float y);
    void brightCheckBoxClicked();
    void borderCheckBoxClicked();
    void discardClicked();
    void confirmClicked();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
};
