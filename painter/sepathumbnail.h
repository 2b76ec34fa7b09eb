// The selective painter's thumbnails and texture selector.
//
// - CSePa_Thumbnail: an icon button showing an engine texture (with a red
//   selection frame when selected), a 16-bit RGB picture fitted into the
//   icon, a checkerboard or nothing. The icon is drawn lazily: only when the
//   content or the size changed (m_eIconShown against m_eIcon). The buttons
//   are at least 20 x 20 pixels, their icons 10 pixels smaller per side; an
//   icon of 9 pixels or less on a side draws nothing. A texture slot without
//   data keeps the button's previous icon; a picture too thin to fit one icon
//   pixel on an axis keeps it too.
// - CSePa_Selector: the grid of 8 x 8 texture thumbnails of the engine slots
//   800..863 that stands in for the painting view while the user picks a
//   texture. Every click on a thumbnail closes it (SigClose); a click on a
//   thumbnail of the grid also reports the slot (SigTextureSelected).
//
// GUI thread only.
#pragma once

#include "services/TW_Helper.h"

#include <QPushButton>
#include <QVarLengthArray>
#include <QWidget>

class CSePa_Thumbnail : public QPushButton
{
    Q_OBJECT

public:
    enum EIcon : int
    {
        eICON_NONE = 0,
        eICON_EMPTY = 1,
        eICON_CHECKERBOARD = 2,
        eICON_IMAGE = 3,
        eICON_TEXTURE = 4
    };

    // What a thumbnail shows.
    struct SIconParam
    {
        SIconParam() { Clear(); }
        SIconParam(int textureIdx, bool selected)
        {
            Clear();
            iTextureIdx = textureIdx;
            bSelected = selected;
        }
        explicit SIconParam(const Helper::SImageMetric& image)
        {
            Clear();
            Image = image;
        }
        void Clear()
        {
            bSelected = false;
            iTextureIdx = -1;
            Image.Reset();
        }
        // The picture is compared by reference (pointer and size), not by
        // its pixels.
        bool operator==(const SIconParam& o) const
        {
            return bSelected == o.bSelected && iTextureIdx == o.iTextureIdx && Image == o.Image;
        }
        bool operator!=(const SIconParam& o) const { return !(*this == o); }

        bool bSelected;
        int iTextureIdx;
        Helper::SImageMetric Image;
    };

    // `checkerboard`: an empty thumbnail shows a checkerboard.
    CSePa_Thumbnail(bool checkerboard, QWidget* parent);

    // Ignored unless both sides are at least 1; the button becomes the size
    // raised to 20 x 20, the icon 10 pixels smaller per side, and is drawn
    // again.
    void SetFixedSize(const Helper::CSize& size);
    // A negative slot clears.
    void Set(int textureIdx, bool selected);
    // An invalid reference clears. New pixels in the same buffer need a
    // Clear() first.
    void Set(const Helper::SImageMetric& image);
    void Clear();

    int IconShown() const { return m_eIconShown; }
    int IconWanted() const { return m_eIcon; }
    const SIconParam& Content() const { return m_IconParam; }

private:
    void SetIcon();
    void SetCheckerboard();
    void SetTexture();
    void SetImage();

    bool m_bCheckerboard;
    int m_eIconShown = eICON_NONE;
    int m_eIcon = eICON_NONE;
    SIconParam m_IconParam;
};

class CSePa_Selector : public QWidget
{
    Q_OBJECT

public:
    static constexpr int iFIRST_SLOT = 800;
    static constexpr int iSLOT_END = 864;  // first slot after the offered ones

    explicit CSePa_Selector(QWidget* parent);

    // Every thumbnail shows its slot (800 + its index), the given slot with
    // the selection frame.
    void Init(int selectedTextureIdx);
    // Thumbnails of side min(w / columns, h / rows) - 18 of the contents.
    void ResizeGrid();

    int Count() const { return (int)m_Thumbnails.size(); }
    CSePa_Thumbnail* Thumbnail(int index) const { return m_Thumbnails.value(index); }

public slots:
    void OnThumbnailSelected(int iIdx);

signals:
    void SigTextureSelected(int iTextureIdx);
    void SigClose();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void CreateGrid();

    int m_iRows = 8;
    int m_iColumns = 8;
    QVarLengthArray<CSePa_Thumbnail*, 256> m_Thumbnails;
};
