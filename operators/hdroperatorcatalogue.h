// HDROperatorCatalogue: the post-processing catalogue of the post-processing
// dock, read from catalogue documents (":/operators/PPOperators.xml" and the
// add-on catalogues) into list entries, catalogue operator records and one
// parameter page per offered operator with its controls.
//
// Format: an "operators" document of "operator" elements; an operator is
// offered when its visible is "1" and its version at most 2 (iMAX_VERSION).
// Each offered operator gets, index-aligned over every document read so far:
// a list entry (m_OperatorItems: display text, catalogue id in Qt::UserRole,
// the category tint as background), a record (m_CatalogueOperators, no
// parameters), a page (a QGroupBox on the page stack) and its widget set
// (m_ParameterSets). A kernel already read (ignoring letter case), or one whose
// catalogue id (qHash of the name) another kernel carries, is skipped.
// Controls are built kind by kind: blend combo and opacity box (hidden, not in
// the layout), the geometry picker and its four buttons (hidden), sliders,
// line, position, spline and colour pickers. A control whose visible is not
// "1" or whose version is 3 or more is built hidden and disabled and keeps its
// parameter slot. An operator with more than ten control elements is left out
// with a console warning: the engine's parameter block has ten slots. After
// each document one translated console line counts and names (the first ten)
// the offered operators it could not add, whatever the reason. Add-on
// catalogues share a smaller budget of pages and controls than the shipped one.
//
// Parameter slots follow the kinds: sliders, positions, lines, splines,
// colours, blend combo, geometry, each in document order (SParameter::eType
// 0, 1, 4, 2, 3, 5, 6).
//
// Every control is connected to the receiver given at construction (the
// dock) by slot name: parameterValueChanged() (sliders, pickers, combos),
// opactiySpinBoxValueChanged(), textureButtonPressed(), sliderButtonPressed()
// and geometryButtonPressed(). Without a receiver nothing is connected.
//
// Catalogue texts are translated in the context "PPOperators.xml" (for
// add-on catalogues too); the fixed texts (blend modes, button tooltips, "keine
// Parameter verfügbar") in the context "HDRPostProcessingDockWidget".
// GUI thread only.
#pragma once

#include "model/cataloguedocument.h"
#include "model/postprocessing.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

class HDRPositionPicker;
class HDRSlider;
class QComboBox;
class QDomDocument;
class QDomElement;
class QDoubleSpinBox;
class QGroupBox;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

// The controls of one operator page, thirteen index-aligned lists of plain
// pointers (the widgets belong to their Qt parents).
struct HDROperatorParameterSet
{
    QVarLengthArray<QComboBox*, 256> vBlendCombos;             // 0
    QVarLengthArray<QDoubleSpinBox*, 256> vOpacitySpinBoxes;   // 1, same index as its combo
    QVarLengthArray<HDRSlider*, 256> vSliders;                 // 2
    QVarLengthArray<QPushButton*, 256> vSliderButtons;         // 3, texture or preview button of slider i
    QVarLengthArray<HDRPositionPicker*, 256> vPositionPickers; // 4
    QVarLengthArray<HDRPositionPicker*, 256> vLinePickers;     // 5
    QVarLengthArray<HDRPositionPicker*, 256> vColorPickers;    // 6
    QVarLengthArray<HDRPositionPicker*, 256> vSplinePickers;   // 7
    QVarLengthArray<HDRPositionPicker*, 256> vGeometryPickers; // 8
    QVarLengthArray<QPushButton*, 256> vGeometryEditButtons;   // 9
    QVarLengthArray<QPushButton*, 256> vGeometryCopyButtons;   // 10
    QVarLengthArray<QPushButton*, 256> vGeometryPasteButtons;  // 11
    QVarLengthArray<QPushButton*, 256> vGeometryDeleteButtons; // 12
};

class HDROperatorCatalogue
{
public:
    // The highest catalogue version this build offers.
    static constexpr int iMAX_VERSION = 2;
    // A document holds at most this many operator elements (the limits of
    // the document reader, model/cataloguedocument.h).
    static constexpr int iMAX_OPERATORS = HDRCatalogueDocument::kMaxOperators;
    // Pages plus controls that all documents read by one catalogue build
    // together (the shipped catalogue builds a few hundred, all of its
    // operators together about 1 490): each is a set of widgets, so a huge
    // add-on catalogue stays within a memory budget.
    static constexpr int iMAX_PAGE_CONTROLS = 1500;
    // Of these, what the add-on catalogues together may add after the
    // documents read before the first of them. Pages with their style
    // sheets are the dearest part of reading a catalogue (136 pages of ten
    // sliders took seconds and most of a gigabyte): an add-on that names
    // hundreds of operators is cut early, with the console line below.
    static constexpr int iMAX_ADDON_PAGE_CONTROLS = 300;
    // Control elements an operator may have: one per engine parameter slot.
    static constexpr int iMAX_CONTROLS = CPostProcessing::iMAX_PARAMETERS;
    // Blend-mode entries: 32 modes and 6 separators.
    static constexpr int iBLEND_MODES = 32;
    // The category tints (alpha 28): tonemapping, enhance, geometry,
    // exposure, color, smooth, artwork, and the panorama filter's grey.
    static const QColor s_PPOperatorColors[8];
    // The category texts in index order.
    static const QStringList& CategoryTypes();
    // The category index of a type text (exact); 0 for any other text.
    static int CategoryIndex(const QString& type);
    // The blend modes in display order: number and translation key; a
    // number of -1 stands for a separator line.
    struct SBlendMode
    {
        int iMode;
        const char* pcText;
    };
    static const SBlendMode s_aBlendModes[iBLEND_MODES + 6];
    // Whether `name` may name an add-on catalogue file: not empty, no path
    // separator, no "..".
    static bool IsSafeCatalogueName(const QString& name);
    // A catalogue document from its text. On a parse error *error (when
    // given) gets "<message> at line L column C" and the document keeps every
    // node read before the error, open elements included, so the reader
    // still gets the operators before it; without an error *error is empty.
    // A document beyond the reader's limits is cut at the first element that
    // exceeds one (an error too). The text comes from outside (an add-on's
    // catalogue): one with a document type or an entity is not read at all
    // (model/cataloguedocument.h).
    static QDomDocument ParseCatalogue(const QByteArray& data, QString* error = nullptr);
    // The same for the shipped catalogue's text, which has a document type.
    static QDomDocument ParseShippedCatalogue(const QByteArray& data, QString* error = nullptr);
    // The shipped catalogue, parsed (":/operators/PPOperators.xml").
    static QDomDocument ShippedCatalogue();

    // Pages become children of `pageParent` and go onto `stack`; controls
    // are connected to `receiver` (may be null).
    HDROperatorCatalogue(QWidget* pageParent, QStackedWidget* stack, QObject* receiver);
    ~HDROperatorCatalogue();
    HDROperatorCatalogue(const HDROperatorCatalogue&) = delete;
    HDROperatorCatalogue& operator=(const HDROperatorCatalogue&) = delete;

    // Reads every operator element below the document element, in document
    // order, and appends what it offers. A document whose parsing failed
    // gives what the parser built before the error.
    void AddToStackedWidgetFromDoc(QDomDocument doc);
    // The same for an add-on catalogue, within iMAX_ADDON_PAGE_CONTROLS.
    void AddAddonToStackedWidgetFromDoc(QDomDocument doc);

    // Whether the kernel belongs to the catalogue (ignoring letter case).
    bool IsKernelInWidgetList(const QString& kernel) const;
    // The parameters of a newly added operator `index`, in slot order, from
    // its page's defaults: slider centres as fractions of their range,
    // picker defaults (all 256 values), blend mode 0 with opacity 100.
    QVector<SParameter> DefaultParameters(int index) const;

    QStringList m_KernelList;
    QStringList m_CategoryList;
    QMap<QString, QList<QListWidgetItem*>> m_CategoryItems;
    QVarLengthArray<QListWidgetItem*, 256> m_OperatorItems;
    QVector<SOperator> m_CatalogueOperators;
    QStackedWidget* m_pParameterStack = nullptr;
    QVarLengthArray<HDROperatorParameterSet, 256> m_ParameterSets;

private:
    void BuildBlendControls(const QDomElement& op, QGroupBox* page, HDROperatorParameterSet& set);
    void BuildGeometry(const QDomElement& op, QGroupBox* page, QVBoxLayout* layout, HDROperatorParameterSet& set);
    void BuildSliders(const QDomElement& op, QGroupBox* page, QVBoxLayout* layout, HDROperatorParameterSet& set);
    void BuildPickers(const QDomElement& op, QGroupBox* page, QVBoxLayout* layout, HDROperatorParameterSet& set);

    // Reads the document; pages and controls stop at `budget` in all.
    void AddDocument(const QDomDocument& doc, int budget);

    QPointer<QWidget> m_pPageParent;
    QObject* m_pReceiver = nullptr;
    int m_iPageControls = 0;
    // The budget of all documents once the first add-on was read; -1 before.
    int m_iAddonBudget = -1;
};
