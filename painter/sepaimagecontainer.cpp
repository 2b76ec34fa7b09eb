// The selective painter's composite images (see sepaimagecontainer.h).
#include "painter/sepaimagecontainer.h"

#include <QSettings>
#include <QSize>

// Keeps one record and one pixel buffer per composite slot, and moves them between memory, the
// painter's settings and its buffer files. The buffer objects live as long as the container, while
// their pixel data comes and goes with tCreateImages and DestroyImages; the base class's created
// flag and resolution tell the two states apart. Images have to be created or loaded before tInit
// succeeds. Saving and loading queue the occupied buffers in m_IO and transfer them in one run,
// and the transforms all end in the private tPerformTask, which walks the enabled slots.
const QString CSePa_ImageContainer::ID_COMPOSITE_RESOLUTION = QStringLiteral("CompositeImageResolution");
// Used for file names only; the size is stored under the key above. Both strings are part of the
// saved data, so a changed one no longer finds earlier saves.
const QString CSePa_ImageContainer::ID_COMPOSITE_IMAGE = QStringLiteral("CompositeImage");

CSePa_ImageContainer::CSePa_ImageContainer(ISePa_Window* owner, QObject* parent)
    : QObject(parent), CSePa_BufferContainer<CSePa_ImageBuffer>(owner)
{
    CreateStructures();
    Reset();
}

CSePa_ImageContainer::~CSePa_ImageContainer()
{
    // The pixel data has to go first: DestroyImages works through the buffer objects that
    // DestroyStructures deletes.
    DestroyImages();
    DestroyStructures();
}

bool CSePa_ImageContainer::isEnabled(unsigned index)
{
    return CSePa_MaskDescription::sIsEnabled(CSePa_MaskDescription::eTYPE_COMPOSITE, index);
}

void CSePa_ImageContainer::CreateStructures()
{
    m_pFallbackImage = new CSePa_ImageBuffer(SSePa_ParamBase::ePARAM_NONE, SSePa_ParamBase::uiFALLBACK);
    for (unsigned i = 0; i < uiNUM_IMAGES; ++i)
        m_apCompositeImage[i] = new CSePa_ImageBuffer(SSePa_ParamBase::ePARAM_IMAGE_COMPOSITE, i);
    SePa_Print(QStringLiteral("CSePa_ImageContainer::CreateStructures()"));
}

void CSePa_ImageContainer::DestroyStructures()
{
    for (CSePa_ImageBuffer*& image : m_apCompositeImage)
    {
        delete image;
        image = nullptr;
    }
    delete m_pFallbackImage;
    m_pFallbackImage = nullptr;
    SePa_Print(QStringLiteral("CSePa_ImageContainer::DestroyStructures()"));
}

void CSePa_ImageContainer::tCreateImages(const Helper::CSize& size)
{
    if (IsCreated())
    {
        // One enabled slot without a valid buffer of this size is enough to rebuild all of them;
        // otherwise the call changes nothing and the pictures survive.
        bool keep = true;
        for (unsigned i = 0; i < uiNUM_IMAGES && keep; ++i)
            if (isEnabled(i) && !IsBufferValid(*m_apCompositeImage[i], size))
                keep = false;
        if (keep)
            return;
        DestroyImages();
    }
    // The flag stays down until every buffer exists, so an exception from tCreateBuffer leaves the
    // container marked as not created.
    ClearCreated();
    for (unsigned i = 0; i < uiNUM_IMAGES; ++i)
        if (isEnabled(i))
            tCreateBuffer(*m_apCompositeImage[i], size);
    SetCreated(size);
}

void CSePa_ImageContainer::DestroyImages()
{
    ClearCreated();
    // Covers disabled slots too, and skips null entries, unlike the loops that ask isEnabled.
    for (CSePa_ImageBuffer* image : m_apCompositeImage)
        if (image)
            DestroyBuffer(*image);
    CommitDestroy();
}

void CSePa_ImageContainer::tInit()
{
    Exit();
    Reset();
    if (!IsCreated())
        throw CSePa_ExceptionImagesNotAvailable();
    if (Resolution().Width() < 1 || Resolution().Height() < 1)
        throw Helper::CExceptionInvalidParameter();
    m_bInitialised = true;
}

CSePa_ImageBuffer& CSePa_ImageContainer::AccessCompositeImage(unsigned index)
{
    if (IsCreated() && index < uiNUM_IMAGES)
        return *m_apCompositeImage[index];
    // Emptied on each failed lookup, so nothing a caller left in the shared fallback reaches the
    // next one.
    m_pFallbackImage->Empty();
    return *m_pFallbackImage;
}

QString CSePa_ImageContainer::FilePath(const QString& folder, const QString& name, unsigned index) const
{
    // The index is padded with zeros to two digits: name "CompositeImage" and index 2 give
    // "CompositeImage02.dat".
    return QStringLiteral("%1/%2%3.dat").arg(folder, name).arg(index, 2, 10, QLatin1Char('0'));
}

void CSePa_ImageContainer::tSave(QSettings& settings, const QString& folder) const
{
    SePa_Print(QStringLiteral("CSePa_ImageContainer::Save()"));
    if (!IsCreated())
    {
        SePa_Print(QStringLiteral("CSePa_ImageContainer::Save() -> There is nothing to save..."));
        return;
    }
    m_IO.ClrIOBuffer();
    m_IO.ClrIOParams();
    settings.setValue(ID_COMPOSITE_RESOLUTION, QSize(Resolution().Width(), Resolution().Height()));
    for (unsigned i = 0; i < uiNUM_IMAGES; ++i)
    {
        if (!isEnabled(i))
            continue;
        CSePa_ImageBuffer* image = m_apCompositeImage[i];
        // The record is written even for an unoccupied image, because tLoad decides by its flag,
        // not by the presence of a file, whether to read pixels.
        image->Param().Save(settings);
        if (image->Param().bOccupied)
            m_IO.AddIOParam(FilePath(folder, ID_COMPOSITE_IMAGE, i), image);
        else
            SePa_Print(QStringLiteral("CSePa_ImageContainer::tSave() -> Image isn't occupied -> Skipping save of "
                                      "buffer data."));
    }
    if (m_IO.IOParamCount() > 0)
    {
        m_IO.tSetUpIOBuffer();
        m_IO.tSaveIOBuffer();
    }
}

void CSePa_ImageContainer::tLoad(QSettings& settings, const QString& folder)
{
    SePa_Print(QStringLiteral("CSePa_ImageContainer::tLoad()"));
    // Runs before the stored size is read, so settings without a usable size leave the container
    // empty instead of keeping the previous pictures.
    DestroyImages();
    const QSize stored = settings.value(ID_COMPOSITE_RESOLUTION, QSize(0, 0)).toSize();
    if (stored.width() < 1 || stored.height() < 1)
    {
        SePa_Print(QStringLiteral("CSePa_ImageContainer::tLoad() -> There is nothing to load..."));
        return;
    }
    // Has to precede tCreateImages, since the size comes from a settings file and decides how much
    // memory is requested.
    tCheckStoredSize(stored.width(), stored.height());
    tCreateImages(Helper::CSize(stored.width(), stored.height()));
    if (!IsCreated())
        throw CSePa_ExceptionImagesNotAvailable();
    m_IO.ClrIOBuffer();
    m_IO.ClrIOParams();
    for (unsigned i = 0; i < uiNUM_IMAGES; ++i)
    {
        if (!isEnabled(i))
            continue;
        CSePa_ImageBuffer* image = m_apCompositeImage[i];
        // The buffers were just created, so the occupied flag must come from the settings before
        // it is tested below.
        image->Param().Load(settings);
        if (image->Param().bOccupied)
            m_IO.AddIOParam(FilePath(folder, ID_COMPOSITE_IMAGE, i), image);
        else
            SePa_Print(QStringLiteral("CSePa_ImageContainer::tLoad() -> Image isn't occupied -> Skipping load of "
                                      "buffer data."));
    }
    if (m_IO.IOParamCount() > 0)
    {
        m_IO.tSetUpIOBuffer();
        m_IO.tLoadIOBuffer();
    }
}

// Hides the base class's method of the same name, hence the qualified call below. One scratch
// buffer serves the enabled images in turn.
void CSePa_ImageContainer::tPerformTask(ETask task, const Helper::CRect& rect, CSePa_ImageBuffer& scratch)
{
    for (unsigned i = 0; i < uiNUM_IMAGES; ++i)
        if (isEnabled(i))
            CSePa_BufferContainer<CSePa_ImageBuffer>::tPerformTask(task, rect, scratch, *m_apCompositeImage[i]);
}

namespace
{
// The rectangle the four non-crop tasks pass and do not read.
const Helper::CRect kNoRect(QPoint(0, 0), QPoint(-1, -1));
}  // namespace

void CSePa_ImageContainer::tPerformCrop(const Helper::CRect& rect, CSePa_ImageBuffer& scratch)
{
    SePa_Print(QStringLiteral("CSePa_ImageContainer::tPerformCrop()"));
    tPerformTask(eTASK_CROP, rect, scratch);
}

void CSePa_ImageContainer::tPerformMirror(CSePa_ImageBuffer& scratch)
{
    SePa_Print(QStringLiteral("CSePa_ImageContainer::tPerformMirror()"));
    tPerformTask(eTASK_MIRROR, kNoRect, scratch);
}

void CSePa_ImageContainer::tPerformFlip(CSePa_ImageBuffer& scratch)
{
    SePa_Print(QStringLiteral("CSePa_ImageContainer::tPerformFlip()"));
    tPerformTask(eTASK_FLIP, kNoRect, scratch);
}

void CSePa_ImageContainer::tPerformRotateLeft(CSePa_ImageBuffer& scratch)
{
    SePa_Print(QStringLiteral("CSePa_ImageContainer::tPerformRotateLeft()"));
    tPerformTask(eTASK_ROTATE_LEFT, kNoRect, scratch);
}

void CSePa_ImageContainer::tPerformRotateRight(CSePa_ImageBuffer& scratch)
{
    SePa_Print(QStringLiteral("CSePa_ImageContainer::tPerformRotateRight()"));
    tPerformTask(eTASK_ROTATE_RIGHT, kNoRect, scratch);
}
